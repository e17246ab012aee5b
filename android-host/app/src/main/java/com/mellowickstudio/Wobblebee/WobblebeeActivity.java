package com.mellowickstudio.Wobblebee;

import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.WindowManager;

import java.io.File;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.FutureTask;

import org.libsdl.app.SDLActivity;

/**
 * The launcher activity: SDL's activity running the game's library, with the host side of
 * the message bridge plugged in before the game's thread starts.
 *
 * Step by step at start: the assets are brought up to date on a thread of their own while
 * SDL loads its libraries and makes its surface; SDL's own thread asks for the game's
 * arguments (getArguments) before it runs the game, and waits there for the assets, so the
 * UI thread never does. It does not show anything of its own meanwhile: SDL's surface is
 * black until the game's first frame.
 */
public class WobblebeeActivity extends SDLActivity {
    /** The game's shared library (its CMake target). */
    static final String GAME_LIBRARY = "wobblebee";
    /** The game's writable folder among the app's files: its store, photo and downloads. */
    static final String DATA_FOLDER = "data";

    private final ExecutorService photoThread = Executors.newSingleThreadExecutor();
    private final HostLog log = new AndroidLog();
    private FutureTask<File> assets;
    private File dataDir;
    private StoragePermission storage;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // The engine reads plain files: the packaged assets are unpacked after each install.
        assets = new FutureTask<>(() -> AssetUnpacker.unpack(this, log));
        Thread unpacking = new Thread(assets, "WobblebeeAssets");
        unpacking.start();
        dataDir = new File(getFilesDir(), DATA_FOLDER);
        if (!dataDir.isDirectory() && !dataDir.mkdirs()) log.warn("cannot make " + dataDir);

        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);

        Replies replies = AndroidNDKHelper.replies();
        Ads ads = AdsFactory.create(this, replies, log);
        PhotoSaver saver = new PhotoSaver(dataDir, new MediaStoreGallery(this), log, "Wobblebee");
        storage = new StoragePermission(this);
        Photos photos = new PermittedPhotos(() -> photoThread.execute(saver::savePhoto), storage, log);
        AndroidNDKHelper.install(new HostRouter(ads, photos, log));
    }

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {
        if (storage != null && storage.answer(requestCode, grantResults)) return;
        super.onRequestPermissionsResult(requestCode, permissions, grantResults);
    }

    @Override
    protected void onDestroy() {
        AndroidNDKHelper.install(null);
        photoThread.shutdown();
        super.onDestroy();
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", GAME_LIBRARY};
    }

    /** Called on SDL's thread, just before it runs the game: waits there for the assets. */
    @Override
    protected String[] getArguments() {
        java.util.List<String> args = new java.util.ArrayList<>();
        args.add("--assets");
        args.add(unpackedAssets().getAbsolutePath());
        args.add("--data");
        args.add(dataDir.getAbsolutePath());
        if (!BuildConfig.PROMO_URL.isEmpty()) {
            args.add("--promo-url");
            args.add(BuildConfig.PROMO_URL);
        }
        if (!BuildConfig.PRIVACY_URL.isEmpty()) {
            args.add("--privacy-url");
            args.add(BuildConfig.PRIVACY_URL);
        }
        return args.toArray(new String[0]);
    }

    private File unpackedAssets() {
        try {
            return assets.get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            log.warn("interrupted while the assets were unpacked");
        } catch (ExecutionException e) {
            log.warn("the assets could not be unpacked: " + e.getCause());
        }
        // Whatever the folder holds: the engine says so clearly if it has no game in it.
        return new File(getFilesDir(), AssetUnpacker.FOLDER);
    }

    /**
     * SDL hands a back key that reaches the views to the game; one that comes to the
     * activity instead (no view took it) is handed over the same way, never used to close.
     */
    @Override
    public void onBackPressed() {
        SDLActivity.onNativeKeyDown(KeyEvent.KEYCODE_BACK);
        SDLActivity.onNativeKeyUp(KeyEvent.KEYCODE_BACK);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    @SuppressWarnings("deprecation")
    private void hideSystemBars() {
        View decor = getWindow().getDecorView();
        decor.setSystemUiVisibility(View.SYSTEM_UI_FLAG_LAYOUT_STABLE
                | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY);
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attrs = getWindow().getAttributes();
            attrs.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attrs);
        }
    }
}
