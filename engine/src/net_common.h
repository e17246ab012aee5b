#pragma once
// Pieces shared by the HTTP client, the downloader and link opening: what an
// address may contain, the limits every transfer gets, and the tie between a
// transfer list and the director's frame loop. Private to the engine.
#include <curl/curl.h>

#include <functional>
#include <memory>
#include <string>

namespace engine::net {

// Every character is one that may stand in a URL as written (RFC 3986 letters,
// digits, unreserved, reserved and well-formed %XX escapes), minus quotes: a link
// carrying spaces, controls, quotes, backslashes or bytes above 127 was put
// together wrongly somewhere and is refused rather than "fixed".
bool urlCharactersOk(const std::string& url, std::string* why);

// The scheme before the first ':' in lower case, or "" when there is none.
std::string schemeOf(const std::string& url);

// Only plain http and https are fetched; anything else (file, ftp, ...) is refused
// before libcurl sees it.
bool fetchableUrl(const std::string& url, std::string* why);

struct Limits {
    double connectTimeout = 10;   // seconds to get a connection
    double totalTimeout = 30;     // seconds for the whole transfer
    double stallTimeout = 0;      // seconds below 1 byte/s before giving up (0: none)
    long maxRedirects = 3;
    size_t maxBytes = 1 << 20;
};

// curl_global_init once, never undone: handles may outlive static destruction.
void globalInit();

// Options every easy handle gets: only http/https (also through redirects), few
// redirects, both time-outs, no signals, size cap when the length is announced.
void applySafeOptions(CURL* easy, const Limits& limits, char* errorBuffer);

// A readable reason for a failed transfer.
std::string describe(CURLcode code, const char* errorBuffer);

// Moves the list's transfers on and hands each one that has ended to `finished`.
void performAndCollect(CURLM* multi, const std::function<void(CURL*, CURLcode)>& finished);
// The same after waiting up to `milliseconds` for activity on the list's sockets.
void waitPerformAndCollect(CURLM* multi, int milliseconds, const std::function<void(CURL*, CURLcode)>& finished);

// What a headless frame may wait for: a transfer list says whether any of its
// transfers is on the wire, and waits on them for a while, finishing those that
// end (their callbacks still run at the next frame hook, never in the wait).
class Waitable {
public:
    virtual bool onTheWire() const = 0;
    virtual void waitOnTheWire(int milliseconds) = 0;

protected:
    Waitable();
    virtual ~Waitable();
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;
};

// Polling through a director frame hook. The hook holds only a token; when the
// director is destroyed with the hook still in place the token's end tells us, so
// nothing ever calls into a dead director, and `gone` lets the owner drop its work.
class FrameHook {
public:
    explicit FrameHook(std::function<void()> gone) : gone_(std::move(gone)) {}
    ~FrameHook() { detach(); }
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // Installs tick on the current director unless already installed.
    void attach(std::function<void()> tick);
    // Removes the hook (safe from inside tick).
    void detach();
    bool attached() const { return token_ != nullptr; }

private:
    struct Token {
        FrameHook* owner = nullptr;
        ~Token();
    };
    void lost();
    Token* token_ = nullptr;  // owned by the hook, not by us
    int id_ = 0;
    std::function<void()> gone_;
};

}  // namespace engine::net
