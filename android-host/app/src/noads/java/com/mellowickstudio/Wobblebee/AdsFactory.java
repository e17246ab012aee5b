package com.mellowickstudio.Wobblebee;

import android.app.Activity;

/** The build without an ad network: no advert is ever available. */
final class AdsFactory {
    private AdsFactory() {}

    static Ads create(Activity activity, Replies replies, HostLog log) {
        log.info("built without adverts");
        return new NoAds(replies);
    }
}
