package com.mellowickstudio.Wobblebee;

import android.app.Activity;

/** The build with Google's Mobile Ads SDK. */
final class AdsFactory {
    private AdsFactory() {}

    static Ads create(Activity activity, Replies replies, HostLog log) {
        return new GoogleAds(activity, replies, log);
    }
}
