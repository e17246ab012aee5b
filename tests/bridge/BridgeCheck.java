import com.mellowickstudio.Wobblebee.Ads;
import com.mellowickstudio.Wobblebee.AndroidNDKHelper;
import com.mellowickstudio.Wobblebee.HostLog;
import com.mellowickstudio.Wobblebee.HostRouter;

/** Drives the game's shipped native library from a real JVM, as the Android host does. */
public class BridgeCheck {
    public static void main(String[] args) {
        System.load(args[0]);
        // Every call the game's messages lead to, printed.
        Ads ads = new Ads() {
            public void hideBanner() { System.out.println("hideBanner"); }
            public void showBanner() { System.out.println("showBanner"); }
            public void loadBanner() { System.out.println("loadBanner"); }
            public void requestInterstitial() { System.out.println("requestInterstitial"); }
            public void showInterstitial() { System.out.println("showInterstitial"); }
        };
        AndroidNDKHelper.install(new HostRouter(ads, () -> System.out.println("savePhoto"), HostLog.STDERR));
        // The banner-size report, whatever its name: stored, and answered with hideAd.
        AndroidNDKHelper.CPPNativeCallHandler(
            "{\"calling_method_name\":\"bannerSize\",\"calling_method_params\":{\"bundleid\":\"90\"}}");
        // Not JSON: the game prints the parser's line and calls nothing.
        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\n oops");
        // A reply nobody registered for: nothing happens.
        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"onCloseReturn\"}");
        // Replies queued by an adapter go through the same native call when the game collects them.
        AndroidNDKHelper.replies().bannerLoaded(80);
        AndroidNDKHelper.deliverPendingReplies();
        System.out.println("done");
    }
}
