package com.mellowickstudio.Wobblebee;

import android.util.Log;

/** The host's log lines in logcat, under one tag. */
final class AndroidLog implements HostLog {
    private static final String TAG = "WobblebeeHost";

    @Override
    public void info(String text) {
        Log.i(TAG, text);
    }

    @Override
    public void warn(String text) {
        Log.w(TAG, text);
    }
}
