/*
 * Runs HTTP GET requests side by side on a libcurl multi handle and answers them from a frame
 * hook. start() puts a transfer in live, poll() lets curl work, finish() moves completed transfers
 * to ready, and poll() then calls back from ready. Requests that fail at the start go straight to
 * ready, so get() does not call back before it returns. The hook is attached while there is work
 * and detached when both containers are empty. Cancelled requests are traced but not called back.
 */
#include "engine/http.h"

#include <curl/curl.h>

#include <deque>
#include <map>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "net_common.h"

namespace engine {

namespace {
HttpClient* g_client = nullptr;

void traceOutcome(const HttpResponse& r) {
    Json f = Json::object();
    // Status -1 in the trace means no HTTP answer came; the error is added only then.
    f.set("url", r.url).set("tag", r.tag).set("status", static_cast<int>(r.responded ? r.status : -1));
    if (!r.responded) f.set("error", r.error);
    Trace::get().emit("http", f);
}
}  // namespace

// Shared ownership lets poll() hold this object while a callback destroys the client.
struct HttpClient::Impl : std::enable_shared_from_this<HttpClient::Impl>, net::Waitable {
    struct Transfer {
        int id = 0;
        HttpRequest req;
        // Not released by Transfer itself: whoever takes a transfer out of live must remove the
        // handle from multi and clean it up.
        CURL* easy = nullptr;
        std::string body;
        bool overSize = false;
        char error[CURL_ERROR_SIZE] = {};
    };
    struct Ready {
        int id = 0;
        Callback onDone;
        HttpResponse response;
    };

    CURLM* multi = nullptr;
    std::map<int, std::unique_ptr<Transfer>> live;  // handed to curl
    std::deque<Ready> ready;                        // finished, not yet answered
    int nextId = 1;
    bool dead = false;
    net::FrameHook hook{[this] { directorGone(); }};

    ~Impl() { shutdown(); }

    static size_t onWrite(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t len = size * n;
        // With a limit of 100 bytes and 90 stored, a block of 10 is kept and a block of 11 ends
        // the transfer. The flag lets finish() report the size instead of a general write error.
        if (t->body.size() + len > t->req.maxBodyBytes) {
            t->overSize = true;
            return 0;  // curl stops with a write error
        }
        t->body.append(data, len);
        return len;
    }

    void ensureHook() {
        if (hook.attached()) return;
        // The hook holds only a weak reference, so it does not keep this object alive.
        std::weak_ptr<Impl> weak = shared_from_this();
        hook.attach([weak] {
            // A strong hold for the whole poll: a callback may destroy the client.
            if (auto self = weak.lock()) self->poll();
        });
    }

    // Returns an id even when the request is refused; the caller then learns the reason through
    // onDone on a later poll.
    int start(HttpRequest req) {
        const int id = nextId++;
        std::string why;
        if (!net::fetchableUrl(req.url, &why)) {
            WB_LOGW("http", "GET %s refused: %s", req.url.c_str(), why.c_str());
            failLater(id, std::move(req), "refused: " + why);
            return id;
        }
        net::globalInit();
        if (!multi) multi = curl_multi_init();
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->req = std::move(req);
        t->easy = curl_easy_init();
        if (!multi || !t->easy) {
            // Either handle may be the one that failed, so the easy handle is released only if it
            // was made.
            if (t->easy) curl_easy_cleanup(t->easy);
            WB_LOGE("http", "GET %s: libcurl could not make a transfer", t->req.url.c_str());
            failLater(id, std::move(t->req), "libcurl could not make a transfer");
            return id;
        }
        net::Limits limits;
        limits.connectTimeout = t->req.connectTimeout;
        limits.totalTimeout = t->req.totalTimeout;
        limits.maxRedirects = t->req.maxRedirects;
        limits.maxBytes = t->req.maxBodyBytes;
        net::applySafeOptions(t->easy, limits, t->error);
        curl_easy_setopt(t->easy, CURLOPT_URL, t->req.url.c_str());
        curl_easy_setopt(t->easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
        // Curl keeps this raw pointer. It stays valid when the unique_ptr moves into live, because
        // the Transfer itself does not move on the heap.
        curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            curl_easy_cleanup(t->easy);
            WB_LOGE("http", "GET %s: libcurl would not take the transfer", t->req.url.c_str());
            failLater(id, std::move(t->req), "libcurl would not take the transfer");
            return id;
        }
        live.emplace(id, std::move(t));
        ensureHook();
        return id;
    }

    // Queues the failure instead of calling back at once, so the caller has its id before onDone
    // runs.
    void failLater(int id, HttpRequest req, std::string error) {
        Ready r;
        r.id = id;
        r.onDone = std::move(req.onDone);
        r.response.url = std::move(req.url);
        r.response.tag = std::move(req.tag);
        r.response.error = std::move(error);
        ready.push_back(std::move(r));
        ensureHook();
    }

    void finish(CURL* easy, CURLcode code) {
        Transfer* raw = nullptr;
        // Reads back the Transfer pointer stored with CURLOPT_PRIVATE in start().
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
        auto it = raw ? live.find(raw->id) : live.end();
        // The handle must leave the multi handle before it is cleaned up.
        curl_multi_remove_handle(multi, easy);
        if (it == live.end()) {
            curl_easy_cleanup(easy);
            return;
        }
        std::unique_ptr<Transfer> t = std::move(it->second);
        live.erase(it);

        Ready r;
        r.id = t->id;
        r.onDone = std::move(t->req.onDone);
        // The url is copied, not moved, because the log lines below still need it.
        r.response.url = t->req.url;
        r.response.tag = t->req.tag;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // Any HTTP status counts as an answer: a 404 has responded set and its body filled in,
            // and only adds a warning.
            r.response.responded = true;
            r.response.status = status;
            r.response.body = std::move(t->body);
            if (status < 200 || status >= 300)
                WB_LOGW("http", "GET %s answered %ld", t->req.url.c_str(), status);
        } else {
            if (t->overSize || code == CURLE_FILESIZE_EXCEEDED)
                r.response.error = "body larger than " + std::to_string(t->req.maxBodyBytes) + " bytes";
            else
                r.response.error = net::describe(code, t->error);
            WB_LOGW("http", "GET %s failed: %s", t->req.url.c_str(), r.response.error.c_str());
        }
        curl_easy_cleanup(easy);
        ready.push_back(std::move(r));
    }

    // Only live transfers count; answers waiting in ready need no network.
    bool onTheWire() const override { return !dead && multi && !live.empty(); }
    void waitOnTheWire(int ms) override {
        if (onTheWire()) net::waitPerformAndCollect(multi, ms, [this](CURL* e, CURLcode c) { finish(e, c); });
    }

    void poll() {
        if (dead) return;
        if (multi && !live.empty()) net::performAndCollect(multi, [this](CURL* e, CURLcode c) { finish(e, c); });
        // Only the answers known now; ones a callback causes wait for the next frame.
        for (size_t n = ready.size(); n > 0 && !ready.empty() && !dead; --n) {
            // Taken off the queue before the callback, which may add, cancel or drop requests and
            // so change ready.
            Ready r = std::move(ready.front());
            ready.pop_front();
            traceOutcome(r.response);
            if (r.onDone) r.onDone(r.response);
        }
        // Goes idle until the next request, when ensureHook() attaches again.
        if (!dead && live.empty() && ready.empty()) hook.detach();
    }

    // Drops one transfer or answer without its callback; the trace still tells.
    bool drop(int id, const char* why) {
        if (auto it = live.find(id); it != live.end()) {
            Transfer& t = *it->second;
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            HttpResponse r;
            r.url = t.req.url;
            r.tag = t.req.tag;
            r.error = why;
            traceOutcome(r);
            live.erase(it);
            return true;
        }
        for (auto it = ready.begin(); it != ready.end(); ++it)
            if (it->id == id) {
                // Keeps url and tag for the trace and discards an answer that had already arrived.
                it->response = HttpResponse{it->response.url, it->response.tag, false, -1, {}, why};
                traceOutcome(it->response);
                ready.erase(it);
                return true;
            }
        return false;
    }

    void dropAll(const char* why) {
        // Ids are gathered first, because drop() erases from both containers.
        std::vector<int> ids;
        for (auto& [id, t] : live) ids.push_back(id);
        for (auto& r : ready) ids.push_back(r.id);
        for (int id : ids) drop(id, why);
    }

    void directorGone() {
        // The hook went with the director; nothing here may touch it.
        if (!live.empty() || !ready.empty())
            WB_LOGW("http", "engine stopped with %zu request(s) open; dropped",
                    live.size() + ready.size());
        dropAll("cancelled: engine stopped");
    }

    void shutdown() {
        if (dead) return;
        // Set first, so that a repeated shutdown returns at once and a poll() still on the stack
        // stops after its current callback.
        dead = true;
        dropAll("cancelled");
        hook.detach();
        // Comes after dropAll(), which has removed the easy handles from it.
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }
};

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {}

// Shuts down explicitly, since a running poll() may keep the Impl alive beyond this point.
HttpClient::~HttpClient() { impl_->shutdown(); }

HttpClient* HttpClient::getInstance() {
    if (!g_client) g_client = new HttpClient();
    return g_client;
}

void HttpClient::destroyInstance() {
    HttpClient* c = g_client;
    // Cleared before the delete, so getInstance() cannot hand out a client that is being
    // destroyed.
    g_client = nullptr;
    delete c;
}

int HttpClient::get(HttpRequest request) {
    // Ids start at 1, so 0 tells the caller that nothing was started.
    if (impl_->dead) return 0;
    return impl_->start(std::move(request));
}

int HttpClient::get(const std::string& url, const std::string& tag, double connectTimeout, Callback onDone) {
    HttpRequest r;
    r.url = url;
    r.tag = tag;
    r.connectTimeout = connectTimeout;
    r.onDone = std::move(onDone);
    return get(std::move(r));
}

// An unknown or already answered id has no effect.
void HttpClient::cancel(int id) {
    if (!impl_->dead) impl_->drop(id, "cancelled");
}

void HttpClient::cancelAll() {
    if (!impl_->dead) impl_->dropAll("cancelled");
}

// Includes finished requests whose callback has not run yet.
size_t HttpClient::pending() const { return impl_->live.size() + impl_->ready.size(); }

}  // namespace engine
