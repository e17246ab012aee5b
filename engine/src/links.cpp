/*
 * Checks a link and passes it to the installed handler or, without one, to the system's opener. A
 * link that passes is traced before the opening is tried, so the trace also holds links that were
 * not opened in the end. openURL() returns true only if the handler or SDL reports success.
 */
#include "engine/links.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "net_common.h"

namespace engine {

namespace {
LinkHandler& handler() {
    static LinkHandler h;
    return h;
}

// Only the exact value "1" switches the desktop opener on.
bool desktopOpenerAllowed() {
    const char* v = std::getenv("WB_OPEN_LINKS");
    return v && std::strcmp(v, "1") == 0;
}
}  // namespace

void setLinkHandler(LinkHandler h) { handler() = std::move(h); }

bool isOpenableLink(const std::string& url, std::string* why) {
    if (!net::urlCharactersOk(url, why)) return false;
    const std::string scheme = net::schemeOf(url);
    // Store pages and web pages only: a file: or intent: link from a rule file must
    // not reach the system's opener.
    if (scheme != "market" && scheme != "http" && scheme != "https") {
        if (why) *why = scheme.empty() ? "no scheme in link" : "links of scheme '" + scheme + "' are not opened";
        return false;
    }
    // "market:" is 7 characters, the 6 of its scheme plus the colon, so it is refused as empty.
    // Web links also need "://", which refuses "http:x".
    if (url.size() == scheme.size() + 1 || (scheme != "market" && url.compare(scheme.size(), 3, "://") != 0)) {
        if (why) *why = "nothing after the scheme";
        return false;
    }
    return true;
}

bool openURL(const std::string& url) {
    std::string why;
    if (!isOpenableLink(url, &why)) {
        // Printed escaped: the refused text may hold controls or broken UTF-8.
        std::string shown;
        // Read as unsigned char, so bytes from 0x80 up print as two hex digits; a newline shows as
        // \x0a. Only the first 200 bytes are logged.
        for (unsigned char c : url.substr(0, 200)) {
            if (c >= 0x20 && c < 0x7f) {
                shown += static_cast<char>(c);
            } else {
                char buf[8];
                snprintf(buf, sizeof buf, "\\x%02x", c);
                shown += buf;
            }
        }
        WB_LOGW("links", "link refused (%s): %s", why.c_str(), shown.c_str());
        return false;
    }
    Json f = Json::object();
    f.set("url", url);
    Trace::get().emit("url", f);

    LinkHandler h = handler();  // a copy: the handler may replace itself
    if (h) {
        const bool taken = h(url);
        if (!taken) WB_LOGW("links", "the platform did not open %s", url.c_str());
        return taken;
    }
    // With no handler and no opt-in, the link is only logged and the caller gets false.
    if (!desktopOpenerAllowed()) {
        WB_LOGI("links", "would open %s (set WB_OPEN_LINKS=1 to open links)", url.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        WB_LOGW("links", "the system could not open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
