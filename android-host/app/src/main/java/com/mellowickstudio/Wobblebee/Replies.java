package com.mellowickstudio.Wobblebee;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The host's answers to the game, queued from whatever thread the ad network calls back on
 * and collected by the game on its own thread ({@link AndroidNDKHelper#deliverPendingReplies}).
 */
public final class Replies {
    private final ConcurrentLinkedQueue<String> pending = new ConcurrentLinkedQueue<>();

    /** A banner is on screen: the banner-size report, its height in physical pixels. */
    public void bannerLoaded(int heightPx) {
        post("returnFromBanner", "{\"bundleid\":\"" + heightPx + "\"}");
    }

    /** An interstitial has been loaded and can be shown. */
    public void interstitialReady() {
        post("returnFromAD", null);
    }

    /** The interstitial the game asked for is over: closed, or never shown at all. */
    public void interstitialClosed() {
        post("onCloseReturn", null);
    }

    /** The next answer, or null when none waits. */
    public String take() {
        return pending.poll();
    }

    private void post(String name, String paramsJson) {
        StringBuilder b = new StringBuilder("{\"calling_method_name\":\"").append(name).append('"');
        if (paramsJson != null) b.append(",\"calling_method_params\":").append(paramsJson);
        pending.add(b.append('}').toString());
    }
}
