package com.mellowickstudio.Wobblebee;

import android.content.Context;
import android.content.res.AssetManager;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The game's engine reads its assets as plain files, so the APK's assets/ folder is copied
 * into the app's own storage: once per install (a stamp file holds the version code and the
 * install time), into a fresh folder that replaces the old one only when it is complete.
 */
final class AssetUnpacker {
    private static final String[] FOLDERS = {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};

    private AssetUnpacker() {}

    static File unpack(Context context, HostLog log) {
        File target = new File(context.getFilesDir(), "assets");
        File stamp = new File(target, ".version");
        String version = BuildConfig.VERSION_CODE + "-" + installTime(context);
        if (version.equals(readStamp(stamp))) return target;

        File fresh = new File(context.getFilesDir(), "assets.new");
        deleteTree(fresh);
        AssetManager am = context.getAssets();
        try {
            for (String folder : FOLDERS) copyTree(am, folder, new File(fresh, folder));
            writeStamp(new File(fresh, ".version"), version);
        } catch (IOException e) {
            log.warn("cannot unpack the assets: " + e);
            return target;  // whatever is there from before
        }
        deleteTree(target);
        if (!fresh.renameTo(target)) log.warn("cannot move the unpacked assets to " + target);
        log.info("assets unpacked for version " + version);
        return target;
    }

    // Changes with every install, also of a build with the same version code.
    private static long installTime(Context context) {
        try {
            return context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime;
        } catch (android.content.pm.PackageManager.NameNotFoundException e) {
            return 0;
        }
    }

    private static void copyTree(AssetManager am, String path, File to) throws IOException {
        String[] children = am.list(path);
        if (children == null || children.length == 0) {
            // A file (or an empty folder, which open() refuses: then nothing is copied).
            try (InputStream in = am.open(path)) {
                File parent = to.getParentFile();
                if (parent != null && !parent.isDirectory() && !parent.mkdirs()) throw new IOException("mkdirs " + parent);
                try (OutputStream out = new FileOutputStream(to)) {
                    byte[] buf = new byte[64 * 1024];
                    for (int n = in.read(buf); n >= 0; n = in.read(buf)) out.write(buf, 0, n);
                }
            } catch (java.io.FileNotFoundException emptyFolder) {
                if (!to.isDirectory() && !to.mkdirs()) throw new IOException("mkdirs " + to);
            }
            return;
        }
        if (!to.isDirectory() && !to.mkdirs()) throw new IOException("mkdirs " + to);
        for (String child : children) copyTree(am, path + "/" + child, new File(to, child));
    }

    private static String readStamp(File stamp) {
        try (InputStream in = new java.io.FileInputStream(stamp)) {
            byte[] b = new byte[64];
            int n = in.read(b);
            return n > 0 ? new String(b, 0, n, "UTF-8") : null;
        } catch (IOException e) {
            return null;
        }
    }

    private static void writeStamp(File stamp, String version) throws IOException {
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(version.getBytes("UTF-8"));
        }
    }

    private static void deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null) for (File c : children) deleteTree(c);
        if (f.exists() && !f.delete()) f.deleteOnExit();
    }
}
