package com.mellowickstudio.Wobblebee;

/**
 * The Java end of the message bridge. The game sends JSON texts to
 * {@link #RecieveCppMessage}; the host answers through {@link #CPPNativeCallHandler}
 * (on the rendering thread, as the game expects).
 *
 * Plain Java on purpose: the activity plugs in a {@link Receiver} that talks to the
 * ad network, and tests can drive the bridge in a bare JVM.
 */
public final class AndroidNDKHelper {
    /** Gets every message the game sends, as the JSON text it was sent as. */
    public interface Receiver {
        void onMessage(String json);
    }

    private static volatile Receiver receiver;

    private AndroidNDKHelper() {}

    public static void setReceiver(Receiver r) {
        receiver = r;
    }

    /** Called by the game (the name is fixed on the native side). */
    public static void RecieveCppMessage(String json) {
        Receiver r = receiver;
        if (r != null) r.onMessage(json);
    }

    /** A reply to the game: {"calling_method_name": ..., "calling_method_params": ...}. */
    public static native void CPPNativeCallHandler(String json);

    /** The grown-ups' gate before every way out of the game: on unless switched off here. */
    public static native void setParentalGate(boolean on);
}
