package com.mellowickstudio.Wobblebee;

/**
 * One interstitial at a time, whatever the ad network: loaded when asked, shown when asked,
 * and answered with "onCloseReturn" exactly once for every show the game asks for: when it
 * is closed, when it fails to show, and at once when none is ready (not loaded yet, or its
 * load failed). The game's loading overlay is never left waiting for the network.
 *
 * @param <A> the network's loaded advert
 */
public final class InterstitialSlot<A> {
    /** The network's side: load one advert, present one. Each calls back exactly once. */
    public interface Network<A> {
        void load(Loaded<A> done);

        void present(A ad, Presented done);
    }

    public interface Loaded<A> {
        void loaded(A ad);

        void failed(String why);
    }

    public interface Presented {
        void dismissed();

        void failedToShow(String why);
    }

    private final Network<A> network;
    private final Replies replies;
    private final HostLog log;
    private A ready;
    private boolean loading;
    private boolean showing;

    public InterstitialSlot(Network<A> network, Replies replies, HostLog log) {
        this.network = network;
        this.replies = replies;
        this.log = log;
    }

    public synchronized void request() {
        if (ready != null || loading) return;
        loading = true;
        try {
            network.load(new Loaded<A>() {
                @Override
                public void loaded(A ad) {
                    onLoaded(ad);
                }

                @Override
                public void failed(String why) {
                    onLoadFailed(why);
                }
            });
        } catch (RuntimeException e) {
            onLoadFailed(e.toString());
        }
    }

    public synchronized void show() {
        if (showing) {
            log.warn("an interstitial is already on screen; this request is answered as closed");
            replies.interstitialClosed();
            return;
        }
        if (ready == null) {
            log.info("no interstitial ready; answered as closed");
            replies.interstitialClosed();
            request();  // for the next time the game asks
            return;
        }
        A ad = ready;
        ready = null;
        showing = true;
        try {
            network.present(ad, new Presented() {
                @Override
                public void dismissed() {
                    onShowEnded(null);
                }

                @Override
                public void failedToShow(String why) {
                    onShowEnded(why);
                }
            });
        } catch (RuntimeException e) {
            onShowEnded(e.toString());
        }
    }

    private synchronized void onLoaded(A ad) {
        loading = false;
        ready = ad;
        replies.interstitialReady();
    }

    private synchronized void onLoadFailed(String why) {
        loading = false;
        log.warn("interstitial failed to load: " + why);
    }

    private synchronized void onShowEnded(String failure) {
        if (!showing) return;  // a network that reports twice
        showing = false;
        if (failure != null) log.warn("interstitial failed to show: " + failure);
        replies.interstitialClosed();
        request();
    }
}
