package com.mellowickstudio.Wobblebee;

/**
 * The Java end of the message bridge. The game hands each message, as JSON text, to
 * {@link #RecieveCppMessage} on its own thread; the host's answers wait in {@link #replies()}
 * until the game collects them once a frame through {@link #deliverPendingReplies}, which
 * passes each to {@link #CPPNativeCallHandler} on the game's thread, as the game expects.
 *
 * Plain Java on purpose (no Android types), so that it runs in a bare JVM too.
 */
public final class AndroidNDKHelper {
    private static final Replies replies = new Replies();
    private static volatile HostRouter router;

    private AndroidNDKHelper() {}

    /** Where the adapters post their answers; shared by every router. */
    public static Replies replies() {
        return replies;
    }

    /** The router that takes the game's messages from now on (null: they are dropped). */
    public static void install(HostRouter r) {
        router = r;
    }

    /** Called by the game (the name is fixed on the native side). */
    public static void RecieveCppMessage(String json) {
        HostRouter r = router;
        if (r != null) r.route(json);
    }

    /** Called by the game once a frame, on its own thread. */
    public static void deliverPendingReplies() {
        for (String text = replies.take(); text != null; text = replies.take()) CPPNativeCallHandler(text);
    }

    /** A reply to the game: {"calling_method_name": ..., "calling_method_params": ...}. */
    public static native void CPPNativeCallHandler(String json);

    /** The grown-ups' gate before every way out of the game: on unless switched off here. */
    public static native void setParentalGate(boolean on);

    /** The view: drawings keep their shapes on every screen (the default), or false for the
     *  design area stretched to the screen. */
    public static native void setKeepShapes(boolean on);
}
