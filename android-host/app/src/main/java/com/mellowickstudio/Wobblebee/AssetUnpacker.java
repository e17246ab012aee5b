package com.mellowickstudio.Wobblebee;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;

/**
 * The APK's assets as plain files in the app's own storage, brought up to date after every
 * install (only the files that changed). Slow work: never on the UI thread.
 */
final class AssetUnpacker {
    /** The folder of the app's files the assets go to. */
    static final String FOLDER = "assets";

    private AssetUnpacker() {}

    static File unpack(Context context, HostLog log) {
        File target = new File(context.getFilesDir(), FOLDER);
        final AssetManager am = context.getAssets();
        AssetCopy.Source source = new AssetCopy.Source() {
            @Override
            public String[] list(String path) throws IOException {
                return am.list(path);
            }

            @Override
            public InputStream open(String path) throws IOException {
                return am.open(path);
            }
        };
        AssetCopy.unpack(source, target, BuildConfig.VERSION_CODE + "-" + installTime(context), log);
        return target;
    }

    // Changes with every install, also of a build with the same version code.
    private static long installTime(Context context) {
        try {
            return context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return 0;
        }
    }
}
