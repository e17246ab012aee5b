import com.mellowickstudio.Wobblebee.AndroidNDKHelper;

import java.util.ArrayList;
import java.util.List;

/** Drives the game's native bridge from a real JVM, as the Android host does. */
public class BridgeCheck {
    public static void main(String[] args) {
        System.load(args[0]);
        List<String> got = new ArrayList<>();
        AndroidNDKHelper.setReceiver(got::add);
        // The banner-size report, whatever its name: stored, and answered with hideAd.
        AndroidNDKHelper.CPPNativeCallHandler(
            "{\"calling_method_name\":\"bannerSize\",\"calling_method_params\":{\"bundleid\":\"90\"}}");
        // Not JSON: the game prints the parser's line and calls nothing.
        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\n oops");
        // A reply nobody registered for: nothing happens.
        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"onCloseReturn\"}");
        for (String s : got) System.out.println("received " + s);
        System.out.println("done");
    }
}
