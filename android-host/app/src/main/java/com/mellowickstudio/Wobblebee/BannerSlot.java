package com.mellowickstudio.Wobblebee;

/**
 * The banner, whatever the ad network. The game asks for it, then hides and shows it; it
 * learns the banner's height once per request, in the banner-size report. A network that
 * refreshes its banner reports nothing new (the game answers every report with "hideAd").
 */
public final class BannerSlot {
    /** The network's banner view. */
    public interface View {
        /** Start loading; the adapter then calls {@link #onLoaded} or {@link #onFailed}. */
        void load();

        void setVisible(boolean on);
    }

    private final View view;
    private final Replies replies;
    private final HostLog log;
    private boolean loading;
    private boolean loaded;
    private boolean reportWanted;
    private boolean hidden;
    private int heightPx;

    public BannerSlot(View view, Replies replies, HostLog log) {
        this.view = view;
        this.replies = replies;
        this.log = log;
    }

    public synchronized void load() {
        reportWanted = true;
        hidden = false;
        if (loaded) {
            view.setVisible(true);
            report();
        } else if (!loading) {
            loading = true;
            view.load();
        }
    }

    public synchronized void hide() {
        hidden = true;
        view.setVisible(false);
    }

    public synchronized void show() {
        hidden = false;
        view.setVisible(loaded);
    }

    public synchronized void onLoaded(int heightPx) {
        loading = false;
        if (heightPx <= 0) {
            log.warn("banner loaded with no height; not reported");
            return;
        }
        loaded = true;
        this.heightPx = heightPx;
        view.setVisible(!hidden);
        report();
    }

    public synchronized void onFailed(String why) {
        loading = false;
        log.warn("banner failed to load: " + why);
    }

    private void report() {
        if (!reportWanted) return;
        reportWanted = false;
        replies.bannerLoaded(heightPx);
    }
}
