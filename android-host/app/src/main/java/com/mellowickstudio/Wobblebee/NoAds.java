package com.mellowickstudio.Wobblebee;

/**
 * The host of the build without any ad network: it answers as if no advert was ever available.
 * No banner is reported, so the game never makes room for one; an interstitial is closed at once.
 */
public final class NoAds implements Ads {
    private final Replies replies;

    public NoAds(Replies replies) {
        this.replies = replies;
    }

    @Override
    public void hideBanner() {}

    @Override
    public void showBanner() {}

    @Override
    public void loadBanner() {}

    @Override
    public void requestInterstitial() {}

    @Override
    public void showInterstitial() {
        replies.interstitialClosed();
    }
}
