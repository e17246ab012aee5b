#pragma once
// Opening a link outside the game: store pages ("market://details?id=...") and web
// pages (http, https). Every accepted link is written to the trace as "url" {url}.
// Where it goes:
//   - to the link handler when one is set (the Android host bridge sets one);
//   - else, on the desktop, to the system's opener (SDL_OpenURL) when the
//     environment has WB_OPEN_LINKS=1;
//   - else it is only logged, so tests and headless runs never start a browser.
// A link with characters that do not belong in an address, or of another scheme,
// is refused with a log line and not traced.
#include <functional>
#include <string>

namespace engine {

// The handler says whether the platform took the link.
using LinkHandler = std::function<bool(const std::string& url)>;
void setLinkHandler(LinkHandler handler);  // empty: back to the desktop behaviour

// True when the link was handed on (to the handler or the system's opener).
bool openURL(const std::string& url);

// Whether openURL would accept the link; *why says what is wrong with it.
bool isOpenableLink(const std::string& url, std::string* why = nullptr);

}  // namespace engine
