package com.mellowickstudio.Wobblebee;

/**
 * Routes each message of the game, by its "calling_method_name", to the ads or the photos.
 * A message it cannot read or does not know is logged and ignored; an adapter that throws is
 * logged too, so nothing the host does can unwind into the game's frame.
 */
public final class HostRouter {
    private final Ads ads;
    private final Photos photos;
    private final HostLog log;

    public HostRouter(Ads ads, Photos photos, HostLog log) {
        this.ads = ads;
        this.photos = photos;
        this.log = log;
    }

    public void route(String json) {
        String name = json == null ? null : nameOf(json);
        if (name == null) {
            log.warn("host message without a readable name ignored: " + json);
            return;
        }
        try {
            switch (name) {
                case "hideAd": ads.hideBanner(); break;
                case "showAd": ads.showBanner(); break;
                case "loadAdMobBanner": ads.loadBanner(); break;
                case "requestAdMobInterstitial": ads.requestInterstitial(); break;
                case "loadAdMobInterstitial": ads.showInterstitial(); break;
                case "savePhoto": photos.savePhoto(); break;
                default: log.warn("unknown host message \"" + name + "\" ignored"); break;
            }
        } catch (RuntimeException e) {
            log.warn("host message \"" + name + "\" failed: " + e);
        }
    }

    /** The string value of the top-level "calling_method_name", or null. */
    static String nameOf(String json) {
        try {
            Reader r = new Reader(json);
            r.skipSpace();
            r.expect('{');
            r.skipSpace();
            if (r.peek() == '}') return null;
            while (true) {
                r.skipSpace();
                String key = r.string();
                r.skipSpace();
                r.expect(':');
                r.skipSpace();
                if (key.equals("calling_method_name")) return r.peek() == '"' ? r.string() : null;
                r.skipValue();
                r.skipSpace();
                if (r.peek() == ',') {
                    r.next();
                    continue;
                }
                r.expect('}');
                return null;
            }
        } catch (IllegalArgumentException e) {
            return null;
        }
    }

    /** Just enough JSON for the message's name; Android's org.json is not there in a bare JVM. */
    private static final class Reader {
        private final String s;
        private int at;

        Reader(String s) {
            this.s = s;
        }

        char peek() {
            if (at >= s.length()) throw new IllegalArgumentException("end of text");
            return s.charAt(at);
        }

        char next() {
            char c = peek();
            ++at;
            return c;
        }

        void expect(char c) {
            if (next() != c) throw new IllegalArgumentException("expected " + c);
        }

        void skipSpace() {
            while (at < s.length() && " \t\r\n".indexOf(s.charAt(at)) >= 0) ++at;
        }

        String string() {
            expect('"');
            StringBuilder b = new StringBuilder();
            while (true) {
                char c = next();
                if (c == '"') return b.toString();
                if (c < 0x20) throw new IllegalArgumentException("control character in string");
                if (c != '\\') {
                    b.append(c);
                    continue;
                }
                char e = next();
                switch (e) {
                    case '"': case '\\': case '/': b.append(e); break;
                    case 'b': b.append('\b'); break;
                    case 'f': b.append('\f'); break;
                    case 'n': b.append('\n'); break;
                    case 'r': b.append('\r'); break;
                    case 't': b.append('\t'); break;
                    case 'u':
                        if (at + 4 > s.length()) throw new IllegalArgumentException("short escape");
                        try {
                            b.append((char) Integer.parseInt(s.substring(at, at + 4), 16));
                        } catch (NumberFormatException x) {
                            throw new IllegalArgumentException("bad escape");
                        }
                        at += 4;
                        break;
                    default: throw new IllegalArgumentException("bad escape");
                }
            }
        }

        void skipValue() {
            char c = peek();
            if (c == '"') {
                string();
            } else if (c == '{' || c == '[') {
                char close = c == '{' ? '}' : ']';
                next();
                skipSpace();
                if (peek() == close) {
                    next();
                    return;
                }
                while (true) {
                    skipSpace();
                    if (close == '}') {
                        string();
                        skipSpace();
                        expect(':');
                        skipSpace();
                    }
                    skipValue();
                    skipSpace();
                    char d = next();
                    if (d == close) return;
                    if (d != ',') throw new IllegalArgumentException("expected , or " + close);
                }
            } else {
                int start = at;
                while (at < s.length() && "-+.0123456789eEtruefalsn".indexOf(s.charAt(at)) >= 0) ++at;
                if (at == start) throw new IllegalArgumentException("no value");
            }
        }
    }
}
