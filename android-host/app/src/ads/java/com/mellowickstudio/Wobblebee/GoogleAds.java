package com.mellowickstudio.Wobblebee;

import android.app.Activity;
import android.os.Bundle;
import android.view.Gravity;
import android.view.View;
import android.view.ViewGroup;
import android.widget.FrameLayout;

import androidx.annotation.NonNull;

import com.google.ads.mediation.admob.AdMobAdapter;
import com.google.android.gms.ads.AdListener;
import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.AdSize;
import com.google.android.gms.ads.AdView;
import com.google.android.gms.ads.AdError;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.RequestConfiguration;
import com.google.android.gms.ads.interstitial.InterstitialAd;
import com.google.android.gms.ads.interstitial.InterstitialAdLoadCallback;

/**
 * Adverts from Google's Mobile Ads SDK, set up for a children's app: every request is tagged
 * child-directed and under the age of consent, rated G at most, and asks for non-personalised
 * adverts. The ad unit ids are build settings (BuildConfig); the defaults are Google's test units.
 *
 * The game calls in on its own thread; all SDK work is moved to the UI thread (but its start,
 * which runs on a thread of its own), and the answers go back through {@link Replies}, which
 * the game collects on its thread.
 */
final class GoogleAds implements Ads {
    private final Activity activity;
    private final HostLog log;
    private final InterstitialSlot<InterstitialAd> interstitial;
    private final BannerSlot banner;
    private AdView bannerView;

    GoogleAds(Activity activity, Replies replies, HostLog log) {
        this.activity = activity;
        this.log = log;
        RequestConfiguration config = MobileAds.getRequestConfiguration().toBuilder()
                .setTagForChildDirectedTreatment(RequestConfiguration.TAG_FOR_CHILD_DIRECTED_TREATMENT_TRUE)
                .setTagForUnderAgeOfConsent(RequestConfiguration.TAG_FOR_UNDER_AGE_OF_CONSENT_TRUE)
                .setMaxAdContentRating(RequestConfiguration.MAX_AD_CONTENT_RATING_G)
                .build();
        MobileAds.setRequestConfiguration(config);
        // Off the UI thread, as Google's guidance asks since July 2024: on the calling thread
        // it did enough work to risk "not responding" at start.
        Thread init = new Thread(() -> MobileAds.initialize(activity, status -> log.info("Mobile Ads ready")),
                "WobblebeeAdsInit");
        init.start();

        interstitial = new InterstitialSlot<>(new InterstitialSlot.Network<InterstitialAd>() {
            @Override
            public void load(InterstitialSlot.Loaded<InterstitialAd> done) {
                InterstitialAd.load(activity, BuildConfig.ADMOB_INTERSTITIAL_ID, request(),
                        new InterstitialAdLoadCallback() {
                            @Override
                            public void onAdLoaded(@NonNull InterstitialAd ad) {
                                done.loaded(ad);
                            }

                            @Override
                            public void onAdFailedToLoad(@NonNull LoadAdError error) {
                                done.failed(error.getCode() + " " + error.getMessage());
                            }
                        });
            }

            @Override
            public void present(InterstitialAd ad, InterstitialSlot.Presented done) {
                ad.setFullScreenContentCallback(new FullScreenContentCallback() {
                    @Override
                    public void onAdDismissedFullScreenContent() {
                        done.dismissed();
                    }

                    @Override
                    public void onAdFailedToShowFullScreenContent(@NonNull AdError error) {
                        done.failedToShow(error.getCode() + " " + error.getMessage());
                    }
                });
                ad.show(activity);
            }
        }, replies, log);

        banner = new BannerSlot(new BannerSlot.View() {
            @Override
            public void load() {
                bannerView().loadAd(request());
            }

            @Override
            public void setVisible(boolean on) {
                if (bannerView != null) bannerView.setVisibility(on ? View.VISIBLE : View.GONE);
            }
        }, replies, log);
    }

    private static AdRequest request() {
        Bundle extras = new Bundle();
        extras.putString("npa", "1");  // non-personalised
        return new AdRequest.Builder().addNetworkExtrasBundle(AdMobAdapter.class, extras).build();
    }

    // Made on first use, on top of the game's view: the game squeezes its scene below it.
    private AdView bannerView() {
        if (bannerView != null) return bannerView;
        AdView view = new AdView(activity);
        view.setAdUnitId(BuildConfig.ADMOB_BANNER_ID);
        view.setAdSize(AdSize.BANNER);
        view.setAdListener(new AdListener() {
            @Override
            public void onAdLoaded() {
                banner.onLoaded(view.getAdSize() == null ? 0 : view.getAdSize().getHeightInPixels(activity));
            }

            @Override
            public void onAdFailedToLoad(@NonNull LoadAdError error) {
                banner.onFailed(error.getCode() + " " + error.getMessage());
            }
        });
        FrameLayout.LayoutParams params = new FrameLayout.LayoutParams(
                ViewGroup.LayoutParams.WRAP_CONTENT, ViewGroup.LayoutParams.WRAP_CONTENT,
                Gravity.TOP | Gravity.CENTER_HORIZONTAL);
        activity.addContentView(view, params);
        bannerView = view;
        return view;
    }

    private void onUi(Runnable r) {
        activity.runOnUiThread(() -> {
            try {
                r.run();
            } catch (RuntimeException e) {
                log.warn("advert call failed: " + e);
            }
        });
    }

    @Override
    public void hideBanner() {
        onUi(banner::hide);
    }

    @Override
    public void showBanner() {
        onUi(banner::show);
    }

    @Override
    public void loadBanner() {
        onUi(banner::load);
    }

    @Override
    public void requestInterstitial() {
        onUi(interstitial::request);
    }

    @Override
    public void showInterstitial() {
        onUi(interstitial::show);
    }
}
