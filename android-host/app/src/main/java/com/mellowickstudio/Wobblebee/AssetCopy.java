package com.mellowickstudio.Wobblebee;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Copies the packaged assets out as plain files, since the game's engine reads plain files:
 * into a fresh folder that replaces the old one only once it is complete, and only when the
 * stamp (what was installed) differs from the one the old folder was made for. Plain Java:
 * the source is the APK's asset manager on a phone, a folder in a test.
 */
public final class AssetCopy {
    /** Read side, shaped like Android's AssetManager: list() of a file is empty, open() of a folder fails. */
    public interface Source {
        String[] list(String path) throws IOException;

        InputStream open(String path) throws IOException;
    }

    /** The folders of the assets, the engine's search paths. */
    public static final String[] FOLDERS = {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};

    private static final String STAMP = ".installed";

    private AssetCopy() {}

    /** Makes target hold the assets for stamp; returns false (and leaves target as it was) on a failure. */
    public static boolean unpack(Source source, File target, String stamp, HostLog log) {
        if (stamp.equals(readStamp(new File(target, STAMP)))) return true;
        File fresh = new File(target.getParentFile(), target.getName() + ".new");
        deleteTree(fresh);
        try {
            for (String folder : FOLDERS) copyTree(source, folder, new File(fresh, folder));
            try (OutputStream out = new FileOutputStream(new File(fresh, STAMP))) {
                out.write(stamp.getBytes(StandardCharsets.UTF_8));
            }
        } catch (IOException e) {
            log.warn("cannot unpack the assets: " + e);
            deleteTree(fresh);
            return false;
        }
        deleteTree(target);
        if (!fresh.renameTo(target)) {
            log.warn("cannot move the unpacked assets to " + target);
            return false;
        }
        log.info("assets unpacked for " + stamp);
        return true;
    }

    private static void copyTree(Source source, String path, File to) throws IOException {
        String[] children = source.list(path);
        if (children != null && children.length > 0) {
            if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
            for (String child : children) copyTree(source, path + "/" + child, new File(to, child));
            return;
        }
        InputStream in;
        try {
            in = source.open(path);
        } catch (FileNotFoundException emptyOrMissingFolder) {
            if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
            return;
        }
        try (InputStream i = in; OutputStream out = new FileOutputStream(to)) {
            byte[] buf = new byte[64 * 1024];
            for (int n = i.read(buf); n >= 0; n = i.read(buf)) out.write(buf, 0, n);
        }
    }

    private static String readStamp(File stamp) {
        try (InputStream in = new FileInputStream(stamp)) {
            byte[] b = new byte[256];
            int n = in.read(b);
            return n > 0 ? new String(b, 0, n, StandardCharsets.UTF_8) : null;
        } catch (IOException e) {
            return null;
        }
    }

    private static void deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null) for (File c : children) deleteTree(c);
        if (f.exists() && !f.delete()) f.deleteOnExit();
    }
}
