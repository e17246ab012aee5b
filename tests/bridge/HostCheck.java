import com.mellowickstudio.Wobblebee.Ads;
import com.mellowickstudio.Wobblebee.AssetCopy;
import com.mellowickstudio.Wobblebee.AndroidNDKHelper;
import com.mellowickstudio.Wobblebee.BannerSlot;
import com.mellowickstudio.Wobblebee.HostLog;
import com.mellowickstudio.Wobblebee.HostRouter;
import com.mellowickstudio.Wobblebee.InterstitialSlot;
import com.mellowickstudio.Wobblebee.NoAds;
import com.mellowickstudio.Wobblebee.PermittedPhotos;
import com.mellowickstudio.Wobblebee.PhotoSaver;
import com.mellowickstudio.Wobblebee.Photos;
import com.mellowickstudio.Wobblebee.Replies;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.InputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The Java host's routing and adapters against the real game in a JVM: the game's screens
 * send their messages through the JNI bridge, stand-ins of the ad network answer, and the
 * answers come back through the reply pump on the game's frame. Prints one "key=value" a
 * line for the test to check.
 */
public class HostCheck {
    static native void bootEmpty();
    static native void bootActivity();
    static native void advance(double seconds);
    static native boolean hasNode(String name);
    static native int storeInt(String key, int fallback);
    static native boolean storeBool(String key, boolean fallback);
    static native void send(String name, boolean withBundle);
    static native void shutdown();
    static native void bootActivityOnPhone(int width, int height);
    static native String view();
    static native int screenX(String name);

    static final double FRAME = 1.0 / 30;

    /** Log lines kept for the output. */
    static final class Lines implements HostLog {
        final List<String> lines = new ArrayList<>();

        @Override
        public void info(String text) {
            lines.add("I " + text);
        }

        @Override
        public void warn(String text) {
            lines.add("W " + text);
        }

        String joined() {
            return String.join(" | ", lines);
        }
    }

    /** Records each call it gets; answers nothing. */
    static class RecordingAds implements Ads, Photos {
        final List<String> calls = new ArrayList<>();

        public void hideBanner() { calls.add("hideBanner"); }
        public void showBanner() { calls.add("showBanner"); }
        public void loadBanner() { calls.add("loadBanner"); }
        public void requestInterstitial() { calls.add("requestInterstitial"); }
        public void showInterstitial() { calls.add("showInterstitial"); }
        public void savePhoto() { calls.add("savePhoto"); }
    }

    /** The adapters' shape with the network swapped for a stand-in (GoogleAds minus the UI thread). */
    static final class SlotAds implements Ads {
        final BannerSlot banner;
        final InterstitialSlot<String> interstitial;
        final List<String> calls = new ArrayList<>();

        SlotAds(BannerSlot.View view, InterstitialSlot.Network<String> network, Replies replies, HostLog log) {
            banner = new BannerSlot(view, replies, log);
            interstitial = new InterstitialSlot<>(network, replies, log);
        }

        public void hideBanner() { calls.add("hideBanner"); banner.hide(); }
        public void showBanner() { calls.add("showBanner"); banner.show(); }
        public void loadBanner() { calls.add("loadBanner"); banner.load(); }
        public void requestInterstitial() { calls.add("requestInterstitial"); interstitial.request(); }
        public void showInterstitial() { calls.add("showInterstitial"); interstitial.show(); }
    }

    /** An interstitial network stand-in that behaves as told. */
    static final class Network implements InterstitialSlot.Network<String> {
        final String behaviour;
        final List<String> calls = new ArrayList<>();

        Network(String behaviour) {
            this.behaviour = behaviour;
        }

        public void load(InterstitialSlot.Loaded<String> done) {
            calls.add("load");
            if (behaviour.equals("load-fails")) done.failed("no fill");
            else if (!behaviour.equals("never-answers")) done.loaded("advert");
        }

        public void present(String ad, InterstitialSlot.Presented done) {
            calls.add("present");
            if (behaviour.equals("show-fails")) done.failedToShow("activity gone");
            else if (behaviour.equals("throws")) throw new IllegalStateException("broken network");
            else done.dismissed();
        }
    }

    static final BannerSlot.View NO_BANNER = new BannerSlot.View() {
        public void load() {}
        public void setVisible(boolean on) {}
    };

    static final Photos NO_PHOTOS = () -> {};

    static void out(String key, Object value) {
        System.out.println(key + "=" + value);
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        File scratch = new File(args[1]);
        routing();
        banner();
        for (String behaviour : Arrays.asList("load-fails", "show-fails", "throws", "closes", "never-answers", "noads", "silent"))
            interstitial(behaviour);
        photos(scratch);
        for (String answer : Arrays.asList("held", "allows", "refuses", "unanswered")) permission(answer, scratch);
        assets(new File(args[2]), scratch);
        keepShapes();
        shutdown();
        System.out.println("done");
    }

    static void routing() {
        bootEmpty();
        RecordingAds rec = new RecordingAds();
        Lines log = new Lines();
        AndroidNDKHelper.install(new HostRouter(rec, rec, log));
        String[][] messages = {
            {"hideAd", "0"}, {"showAd", "0"}, {"loadAdMobBanner", "1"}, {"requestAdMobInterstitial", "1"},
            {"loadAdMobInterstitial", "1"}, {"savePhoto", "0"}, {"noSuchMessage", "0"},
        };
        for (String[] m : messages) {
            rec.calls.clear();
            log.lines.clear();
            send(m[0], m[1].equals("1"));
            out("route." + m[0], String.join(",", rec.calls));
            out("route." + m[0] + ".log", log.joined());
        }
        // Texts the router cannot read: the name missing, not a string, or no JSON at all.
        String[] unreadable = {"{\"calling_method_params\":{}}", "{\"calling_method_name\":3}", "{oops", ""};
        for (int i = 0; i < unreadable.length; ++i) {
            rec.calls.clear();
            log.lines.clear();
            AndroidNDKHelper.RecieveCppMessage(unreadable[i]);
            out("unreadable." + i, String.join(",", rec.calls) + "/" + log.lines.size());
        }
        // A name behind other members, with escapes on the way.
        rec.calls.clear();
        AndroidNDKHelper.RecieveCppMessage(
            "{\"calling_method_params\":{\"a\":[1,{\"b\":\"x\\\"}\"}],\"n\":-2.5e3,\"t\":true},\"calling_method_name\":\"show\\u0041d\"}");
        out("route.late", String.join(",", rec.calls));
        // An adapter that throws is logged; the game's frame goes on.
        log.lines.clear();
        AndroidNDKHelper.install(new HostRouter(new RecordingAds() {
            @Override
            public void hideBanner() {
                throw new IllegalStateException("adapter broke");
            }
        }, NO_PHOTOS, log));
        send("hideAd", false);
        advance(FRAME);
        out("route.throws.log", log.joined());
        AndroidNDKHelper.install(null);
    }

    static void banner() {
        bootEmpty();
        Lines log = new Lines();
        List<Boolean> visible = new ArrayList<>();
        SlotAds[] ads = new SlotAds[1];
        // A banner network that has a 90-pixel banner at once.
        BannerSlot.View view = new BannerSlot.View() {
            public void load() { ads[0].banner.onLoaded(90); }
            public void setVisible(boolean on) { visible.add(on); }
        };
        ads[0] = new SlotAds(view, new Network("closes"), AndroidNDKHelper.replies(), log);
        AndroidNDKHelper.install(new HostRouter(ads[0], NO_PHOTOS, log));
        send("loadAdMobBanner", true);
        out("banner.beforeFrame.adData", storeInt("adData", -1));
        advance(2 * FRAME);
        out("banner.adData", storeInt("adData", -1));
        out("banner.scaleY", storeBool("scaleY", false));
        out("banner.calls", String.join(",", ads[0].calls));
        out("banner.visible", visible.isEmpty() ? "none" : visible.get(visible.size() - 1));
        // The network refreshes its banner: no new report, so the game is not told to hide it.
        ads[0].calls.clear();
        ads[0].banner.onLoaded(90);
        advance(2 * FRAME);
        out("banner.refresh.calls", String.join(",", ads[0].calls));
        AndroidNDKHelper.install(null);
    }

    static void interstitial(String behaviour) {
        Lines log = new Lines();
        Network network = new Network(behaviour);
        Ads ads = behaviour.equals("noads")    ? new NoAds(AndroidNDKHelper.replies())
                  : behaviour.equals("silent") ? new RecordingAds()
                                               : new SlotAds(NO_BANNER, network, AndroidNDKHelper.replies(), log);
        // In place before the activity starts: it asks for an interstitial at once.
        AndroidNDKHelper.install(new HostRouter(ads, NO_PHOTOS, log));
        bootActivity();
        String key = "interstitial." + behaviour;
        advance(1.0);
        out(key + ".overlayAt1", hasNode("adLoadingBg"));
        advance(2.0);
        out(key + ".overlayAt3", hasNode("adLoadingBg"));
        out(key + ".loadingAt3", storeBool("isOnLoading", false));
        out(key + ".network", String.join(",", network.calls));
        out(key + ".log", log.joined());
        AndroidNDKHelper.install(null);
    }

    /** A gallery in a folder. */
    static final class FolderGallery implements PhotoSaver.Gallery {
        final File dir;
        final boolean refuses;
        File current;
        int published, discarded;

        FolderGallery(File dir, boolean refuses) {
            this.dir = dir;
            this.refuses = refuses;
        }

        public OutputStream create(String displayName) throws IOException {
            if (refuses) throw new IOException("gallery full");
            current = new File(dir, displayName);
            return new FileOutputStream(current);
        }

        public void publish() { ++published; }

        public void discard() { ++discarded; }
    }

    /** The repository's assets folder, seen the way Android's asset manager shows the APK's. */
    static final class FolderSource implements AssetCopy.Source {
        final File root;
        int opens;
        int failAfter = Integer.MAX_VALUE;
        String failOn;  // a path whose reading fails

        FolderSource(File root) {
            this.root = root;
        }

        public String[] list(String path) {
            String[] names = new File(root, path).list();
            if (names == null) return new String[0];
            Arrays.sort(names);
            return names;
        }

        public InputStream open(String path) throws IOException {
            File f = new File(root, path);
            if (!f.isFile()) throw new FileNotFoundException(path);
            if (++opens > failAfter) throw new IOException("storage full");
            if (path.equals(failOn)) throw new IOException("unreadable " + path);
            return new FileInputStream(f);
        }
    }

    /** Relative path -> bytes of every file under dir (names starting with '.' left out). */
    static java.util.TreeMap<String, byte[]> tree(File dir) throws IOException {
        java.util.TreeMap<String, byte[]> out = new java.util.TreeMap<>();
        java.nio.file.Path base = dir.toPath();
        if (!dir.isDirectory()) return out;
        try (java.util.stream.Stream<java.nio.file.Path> walk = Files.walk(base)) {
            for (java.nio.file.Path p : (Iterable<java.nio.file.Path>) walk::iterator) {
                if (!Files.isRegularFile(p) || p.getFileName().toString().startsWith(".")) continue;
                out.put(base.relativize(p).toString(), Files.readAllBytes(p));
            }
        }
        return out;
    }

    static boolean sameTrees(java.util.TreeMap<String, byte[]> a, java.util.TreeMap<String, byte[]> b) {
        if (!a.keySet().equals(b.keySet())) return false;
        for (String k : a.keySet()) if (!Arrays.equals(a.get(k), b.get(k))) return false;
        return true;
    }

    static void assets(File repoAssets, File scratch) throws IOException {
        Lines log = new Lines();
        FolderSource source = new FolderSource(repoAssets);
        File target = new File(scratch, "files/assets");
        target.getParentFile().mkdirs();
        java.util.TreeMap<String, byte[]> packaged = tree(repoAssets);

        out("assets.first", AssetCopy.unpack(source, target, "1-100", log));
        java.util.TreeMap<String, byte[]> unpacked = tree(target);
        out("assets.files", unpacked.size());
        out("assets.packaged", packaged.size());
        out("assets.same", sameTrees(packaged, unpacked));

        int opened = source.opens;
        out("assets.again", AssetCopy.unpack(source, target, "1-100", log));
        out("assets.again.opens", source.opens - opened);

        // A new install whose unpacking fails half-way keeps the old folder whole.
        source.opens = 0;
        source.failAfter = 10;
        out("assets.failed", AssetCopy.unpack(source, target, "1-200", log));
        out("assets.failed.kept", sameTrees(packaged, tree(target)));
        out("assets.failed.leftover", new File(scratch, "files/assets.new").exists());
        out("assets.failed.log", log.joined().contains("storage full"));

        source.failAfter = Integer.MAX_VALUE;
        new File(target, "misc/stale-from-old-version.png").createNewFile();
        out("assets.second", AssetCopy.unpack(source, target, "1-200", log));
        out("assets.second.same", sameTrees(packaged, tree(target)));

        // An update that changes a few files: only those are written, by size or by checksum.
        File next = new File(scratch, "next-assets");
        copyTree(repoAssets, next);
        FolderSource update = new FolderSource(next);
        String sameSize = firstFile(next, "scenes"), otherSize = firstFile(next, "sounds");
        String gone = firstFile(next, "misc"), added = "misc/added-in-this-version.png";
        flipFirstByte(new File(next, sameSize));
        Files.write(new File(next, otherSize).toPath(), "a shorter sound".getBytes("UTF-8"));
        Files.delete(new File(next, gone).toPath());
        Files.write(new File(next, added).toPath(), "not really a picture".getBytes("UTF-8"));
        ageAll(target);
        log.lines.clear();
        out("assets.update", AssetCopy.unpack(update, target, "2-300", log));
        out("assets.update.same", sameTrees(tree(next), tree(target)));
        out("assets.update.written", String.join(",", written(target)));
        out("assets.update.expected", String.join(",", new java.util.TreeSet<>(Arrays.asList(sameSize, otherSize, added))));
        out("assets.update.log", log.joined());

        // A failure half-way through the changed files keeps the folder as it was, byte for
        // byte, and the next start copies them all.
        java.util.TreeMap<String, byte[]> before = tree(target);
        String[] changed = {firstFile(next, "Armatures"), firstFile(next, "scenes"), firstFile(next, "sounds")};
        for (String c : changed) flipFirstByte(new File(next, c));
        update.failOn = changed[2];
        log.lines.clear();
        out("assets.midway", AssetCopy.unpack(update, target, "2-400", log));
        out("assets.midway.kept", sameTrees(before, tree(target)));
        out("assets.midway.leftover", new File(scratch, "files/assets" + AssetCopy.STAGING_SUFFIX).exists());
        out("assets.midway.log", log.joined());
        update.failOn = null;
        log.lines.clear();
        out("assets.retry", AssetCopy.unpack(update, target, "2-400", log));
        out("assets.retry.same", sameTrees(tree(next), tree(target)));
        out("assets.retry.log", log.joined());
    }

    static void copyTree(File from, File to) throws IOException {
        java.nio.file.Path base = from.toPath();
        try (java.util.stream.Stream<java.nio.file.Path> walk = Files.walk(base)) {
            for (java.nio.file.Path p : (Iterable<java.nio.file.Path>) walk::iterator) {
                java.nio.file.Path dest = to.toPath().resolve(base.relativize(p).toString());
                if (Files.isDirectory(p)) Files.createDirectories(dest);
                else Files.copy(p, dest);
            }
        }
    }

    /** The first file (by name, depth first) under folder, as a path from root. */
    static String firstFile(File root, String folder) {
        File f = new File(root, folder);
        String path = folder;
        while (f.isDirectory()) {
            String[] names = f.list();
            if (names == null || names.length == 0) return null;
            Arrays.sort(names);
            String pick = null;
            for (String n : names) if (new File(f, n).isFile()) { pick = n; break; }
            if (pick == null) pick = names[0];
            f = new File(f, pick);
            path = path + "/" + pick;
        }
        return path;
    }

    static void flipFirstByte(File f) throws IOException {
        byte[] b = Files.readAllBytes(f.toPath());
        b[0] ^= 0x5a;
        Files.write(f.toPath(), b);
    }

    static final long OLD = 1_000_000_000L;

    static void ageAll(File dir) throws IOException {
        try (java.util.stream.Stream<java.nio.file.Path> walk = Files.walk(dir.toPath())) {
            for (java.nio.file.Path p : (Iterable<java.nio.file.Path>) walk::iterator)
                if (Files.isRegularFile(p)) p.toFile().setLastModified(OLD);
        }
    }

    /** The files under dir written since ageAll (names starting with '.' left out). */
    static java.util.TreeSet<String> written(File dir) throws IOException {
        java.util.TreeSet<String> out = new java.util.TreeSet<>();
        java.nio.file.Path base = dir.toPath();
        try (java.util.stream.Stream<java.nio.file.Path> walk = Files.walk(base)) {
            for (java.nio.file.Path p : (Iterable<java.nio.file.Path>) walk::iterator)
                if (Files.isRegularFile(p) && !p.getFileName().toString().startsWith(".") && p.toFile().lastModified() != OLD)
                    out.add(base.relativize(p).toString());
        }
        return out;
    }

    /** The system's permission question, answered as told (a grown-up at the dialog). */
    static final class AskingSystem implements PermittedPhotos.Permission {
        final String answer;
        boolean held;
        int questions;

        AskingSystem(String answer) {
            this.answer = answer;
            held = answer.equals("held");
        }

        public boolean granted() { return held; }

        public void request(PermittedPhotos.Answer a) {
            ++questions;
            if (answer.equals("allows")) {
                held = true;
                a.answered(true);
            } else if (answer.equals("refuses")) {
                a.answered(false);
            }
        }
    }

    /** Two "savePhoto" from the game where the gallery needs a permission first. */
    static void permission(String answer, File scratch) throws IOException {
        bootEmpty();
        File writable = new File(scratch, "permission-" + answer + "-data");
        File pictures = new File(scratch, "permission-" + answer + "-pictures");
        writable.mkdirs();
        pictures.mkdirs();
        Files.write(new File(writable, "GalleryImageName.png").toPath(), new byte[] {1, 2, 3});
        Lines log = new Lines();
        FolderGallery gallery = new FolderGallery(pictures, false);
        AskingSystem system = new AskingSystem(answer);
        Photos photos = new PermittedPhotos(new PhotoSaver(writable, gallery, log, "Wobblebee"), system, log);
        AndroidNDKHelper.install(new HostRouter(new NoAds(AndroidNDKHelper.replies()), photos, log));
        send("savePhoto", false);
        send("savePhoto", false);
        AndroidNDKHelper.install(null);
        out("permission." + answer + ".questions", system.questions);
        out("permission." + answer + ".kept", gallery.published);
        out("permission." + answer + ".log", log.joined());
    }

    static void photos(File scratch) throws IOException {
        bootEmpty();
        byte[] picture = new byte[200000];
        for (int i = 0; i < picture.length; ++i) picture[i] = (byte) (i * 31 + 7);
        String[] cases = {"present", "missing", "refused"};
        for (String c : cases) {
            File writable = new File(scratch, c + "-data");
            File pictures = new File(scratch, c + "-pictures");
            writable.mkdirs();
            pictures.mkdirs();
            if (!c.equals("missing")) Files.write(new File(writable, "GalleryImageName.png").toPath(), picture);
            Lines log = new Lines();
            FolderGallery gallery = new FolderGallery(pictures, c.equals("refused"));
            AndroidNDKHelper.install(new HostRouter(new NoAds(AndroidNDKHelper.replies()),
                                                    new PhotoSaver(writable, gallery, log, "Wobblebee"), log));
            send("savePhoto", false);
            File[] kept = pictures.listFiles();
            boolean same = kept != null && kept.length == 1 && Arrays.equals(Files.readAllBytes(kept[0].toPath()), picture);
            out("photo." + c + ".kept", kept == null ? 0 : kept.length);
            out("photo." + c + ".same", same);
            out("photo." + c + ".published", gallery.published);
            out("photo." + c + ".log", log.joined());
        }
        AndroidNDKHelper.install(null);
    }

    /**
     * The host's switch for the view, thrown from a thread of its own as the activity's UI
     * thread would: shapes kept from the library's load, the exact fit from the game's next
     * frame once switched off, and back.
     */
    static void keepShapes() throws InterruptedException {
        bootActivityOnPhone(2400, 1080);
        advance(9);
        out("view.loaded", view());
        out("view.loaded.homeX", screenX("homeBtn"));
        out("view.loaded.nextX", screenX("nextBtn"));
        for (boolean on : new boolean[] {false, true}) {
            Thread host = new Thread(() -> AndroidNDKHelper.setKeepShapes(on));
            host.start();
            host.join();
            String k = "view." + (on ? "on" : "off");
            out(k + ".beforeFrame", view());
            advance(FRAME);
            out(k, view());
            out(k + ".homeX", screenX("homeBtn"));
            out(k + ".nextX", screenX("nextBtn"));
        }
        shutdown();
    }
}
