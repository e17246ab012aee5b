/*
 * Checks addresses, prepares libcurl handles, moves transfers on and ties their polling to the
 * director's frame loop. fetchableUrl runs the character test first and the scheme test second,
 * while applySafeOptions puts the limits on a handle. A transfer list registers itself on
 * construction, so waitForNetwork can find it and wait on it outside the frame loop. The registry
 * and the user agent are process-wide and have no lock, so they must not be touched from several
 * threads at once.
 */
#include "net_common.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <chrono>
#include <mutex>
#include <vector>

#include "engine/director.h"
#include "engine/http.h"

namespace engine::net {

namespace {
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Never freed: transfer lists owned by other statics unregister during exit.
std::vector<Waitable*>& waitables() {
    static auto* all = new std::vector<Waitable*>();
    return *all;
}

// Set once at start-up, before any transfer; curl copies it into each handle.
std::string& userAgent() {
    static auto* agent = new std::string();
    return *agent;
}
}  // namespace

}  // namespace engine::net

namespace engine {
void setUserAgent(const std::string& agent) { net::userAgent() = agent; }
}  // namespace engine

namespace engine::net {

void performAndCollect(CURLM* multi, const std::function<void(CURL*, CURLcode)>& finished) {
    int running = 0;
    // Transfers end inside this call and queue their messages there, so it has to come before the
    // read loop.
    curl_multi_perform(multi, &running);
    int left = 0;
    // Reading takes one message off the queue and gives null once it is empty. A message does not
    // survive the removal of its handle, so handle and result are passed by value and m is not
    // touched after the callback.
    while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE) finished(m->easy_handle, m->data.result);
}

void waitPerformAndCollect(CURLM* multi, int milliseconds, const std::function<void(CURL*, CURLcode)>& finished) {
    // Unlike curl_multi_wait, this sleeps out the time even when curl has no socket to watch yet,
    // so a caller's loop does not spin.
    curl_multi_poll(multi, nullptr, 0, milliseconds, nullptr);
    performAndCollect(multi, finished);
}

Waitable::Waitable() { waitables().push_back(this); }
Waitable::~Waitable() {
    auto& all = waitables();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool urlCharactersOk(const std::string& url, std::string* why) {
    static const char* kAllowed = "-._~:/?#[]@!$&()*+,;=%";
    if (url.empty()) {
        if (why) *why = "empty address";
        return false;
    }
    if (url.size() > 8192) {
        if (why) *why = "address longer than 8192 characters";
        return false;
    }
    for (size_t i = 0; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // strchr also matches the terminating zero, so c != 0 is tested before it, or a zero byte
        // inside the string would pass.
        const bool ok = c < 128 && (std::isalnum(c) || (c != 0 && std::strchr(kAllowed, c)));
        if (!ok) {
            if (why) {
                char buf[64];
                snprintf(buf, sizeof buf, "character 0x%02x at %zu does not belong in an address", c, i);
                *why = buf;
            }
            return false;
        }
        // The length test must come first. In "a%4" the escape is at 1 and 1 + 2 >= 3, so it is
        // refused before url[3] is looked at; "a%41" has both digits and passes.
        if (c == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) {
            if (why) *why = "broken %-escape at " + std::to_string(i);
            return false;
        }
    }
    return true;
}

std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string s;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
        s += static_cast<char>(std::tolower(c));
    }
    return s;
}

bool fetchableUrl(const std::string& url, std::string* why) {
    if (!urlCharactersOk(url, why)) return false;
    const std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") {
        if (why) *why = scheme.empty() ? "no scheme in address" : "scheme '" + scheme + "' is not fetched (http/https only)";
        return false;
    }
    if (url.compare(scheme.size(), 3, "://") != 0 || url.size() <= scheme.size() + 3) {
        if (why) *why = "no host in address";
        return false;
    }
    return true;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void applySafeOptions(CURL* easy, const Limits& limits, char* errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With no redirects allowed, a 3xx answer is itself the result. A negative count, which curl
    // would read as unlimited, switches following off as well.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // Rounds to whole milliseconds, so 2.5 gives 2500. Zero or less gives 0, which curl takes as
    // its own default for connecting and as no limit for the whole transfer.
    const auto ms = [](double s) { return s > 0 ? static_cast<long>(s * 1000.0 + 0.5) : 0L; };
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms(limits.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms(limits.totalTimeout));
    if (limits.stallTimeout > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // curl takes whole seconds and reads 0 as off, hence the floor of 1: 0.3 becomes 1 and 2.6
        // becomes 3.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(limits.stallTimeout + 0.5)));
    }
    // curl refuses at once when Content-Length announces more; bodies without a
    // length are counted in the write callbacks.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    if (!userAgent().empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent().c_str());
    // curl keeps this pointer, so the buffer needs CURL_ERROR_SIZE bytes and must stay alive while
    // the handle uses it. It starts empty because describe takes an empty buffer as no detail.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    errorBuffer[0] = '\0';
}

std::string describe(CURLcode code, const char* errorBuffer) {
    std::string s = curl_easy_strerror(code);
    if (errorBuffer && errorBuffer[0]) {
        s += ": ";
        s += errorBuffer;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    }
    return s;
}

FrameHook::Token::~Token() {
    // The owner is null after detach, so lost() runs just when the hook went away without being
    // asked to.
    if (owner) owner->lost();
}

void FrameHook::lost() {
    // State is cleared before the callback, so attached() is already false inside gone_.
    token_ = nullptr;
    id_ = 0;
    if (gone_) gone_();
}

void FrameHook::attach(std::function<void()> tick) {
    if (token_) return;
    auto token = std::make_shared<Token>();
    token->owner = this;
    token_ = token.get();
    // The hook owns the token; the director's end ends it and reports back.
    id_ = Director::getInstance()->scheduler().addFrameHook(
        [token, tick = std::move(tick)](double) {
            // Copies of the lambda share one token, which ends with the last of them. A call that
            // still arrives after detach finds no owner and does nothing.
            if (token->owner) tick();
        });
}

void FrameHook::detach() {
    if (!token_) return;
    // Cleared before the removal, as the token may end during it and would otherwise report a loss
    // to gone_.
    token_->owner = nullptr;
    token_ = nullptr;
    // The token still lives, so the director that holds the hook does too.
    Director::getInstance()->scheduler().removeFrameHook(id_);
    id_ = 0;
}

}  // namespace engine::net

namespace engine {

void waitForNetwork(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        // Collected anew each round, since a wait can finish a list's last transfer.
        std::vector<net::Waitable*> busy;
        for (net::Waitable* w : net::waitables())
            if (w->onTheWire()) busy.push_back(w);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (busy.empty() || left <= 0) return;
        // Short slices, so that one quiet list does not keep another's answer waiting.
        const int slice = static_cast<int>(std::max<long long>(1, std::min<long long>(left, 5) / static_cast<long long>(busy.size())));
        // With 12 ms left and two busy lists each gets 5 / 2 = 2 ms. With ten lists 5 / 10 = 0 is
        // raised to 1, so a round may run a few milliseconds past the deadline.
        for (net::Waitable* w : busy) w->waitOnTheWire(slice);
    }
}

}  // namespace engine
