package com.mellowickstudio.Wobblebee;

/**
 * The advertising half of the host. Called on the game's thread; an implementation answers
 * through {@link Replies} whenever it likes, from any thread.
 */
public interface Ads {
    void hideBanner();

    void showBanner();

    /** Load and show a banner; answer with {@link Replies#bannerLoaded} once it is on screen. */
    void loadBanner();

    /** Start loading an interstitial (it may answer {@link Replies#interstitialReady}). */
    void requestInterstitial();

    /**
     * Show the interstitial. Always answers {@link Replies#interstitialClosed}, also when none
     * could be loaded or shown, since the game's loading overlay waits for that answer.
     */
    void showInterstitial();
}
