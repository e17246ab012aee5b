package com.mellowickstudio.Wobblebee;

import android.Manifest;
import android.app.Activity;
import android.content.pm.PackageManager;
import android.os.Build;

/**
 * The write permission for the gallery, which only Android 6 to 9 ask for at run time
 * (older ones grant it at install, newer ones need none for the media store). The answer
 * comes to the activity's onRequestPermissionsResult, which hands it to {@link #answer}.
 */
final class StoragePermission implements PermittedPhotos.Permission {
    /** Ours alone: SDL's activity gets every other request code. */
    static final int REQUEST_CODE = 0x5742;

    private final Activity activity;
    private PermittedPhotos.Answer waiting;  // on the UI thread only

    StoragePermission(Activity activity) {
        this.activity = activity;
    }

    @Override
    public boolean granted() {
        if (Build.VERSION.SDK_INT < 23 || Build.VERSION.SDK_INT > 28) return true;
        return activity.checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
                == PackageManager.PERMISSION_GRANTED;
    }

    @Override
    public void request(PermittedPhotos.Answer answer) {
        activity.runOnUiThread(() -> {
            if (Build.VERSION.SDK_INT < 23) {
                answer.answered(true);
                return;
            }
            waiting = answer;
            activity.requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE}, REQUEST_CODE);
        });
    }

    /** The system's answer; false when the request was not ours. */
    boolean answer(int requestCode, int[] grantResults) {
        if (requestCode != REQUEST_CODE) return false;
        PermittedPhotos.Answer a = waiting;
        waiting = null;
        // An empty result is a cancelled question: no permission.
        boolean granted = grantResults.length > 0 && grantResults[0] == PackageManager.PERMISSION_GRANTED;
        if (a != null) a.answered(granted);
        return true;
    }
}
