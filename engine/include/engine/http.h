#pragma once
// HTTP GET on libcurl's multi interface. Transfers advance once a frame from a
// director frame hook, so nothing blocks a frame and every answer arrives on the
// main thread like any other callback.
//
//   engine::HttpClient::getInstance()->get(url, "Get Response", 4.0,
//       [](const engine::HttpResponse& r) { if (r.responded && r.status == 200) use(r.body); });
//
// Only http and https are fetched (also through redirects); bodies are capped;
// every outcome is written to the trace as "http" {url, tag, status[, error]}, with
// status -1 when there was no usable response.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpResponse {
    std::string url;     // as requested
    std::string tag;
    bool responded = false;  // false: refused, unreachable, timed out, over-size, cancelled
    long status = -1;        // HTTP status of the final answer; -1 without a response
    std::string body;        // empty without a response
    std::string error;       // why there is no response ("" when there is one)

    bool ok() const { return responded && status >= 200 && status < 300; }
};

struct HttpRequest {
    std::string url;
    std::string tag;
    double connectTimeout = 10;        // seconds to get a connection
    double totalTimeout = 30;          // seconds for the whole answer
    size_t maxBodyBytes = 1 << 20;     // a longer body is a failure, not a cut one
    long maxRedirects = 3;             // 0: redirects are answers, not followed
    std::function<void(const HttpResponse&)> onDone;
};

// For headless runs, which step faster than real time: while any HTTP request or
// file download is on the wire, blocks until none is or `seconds` of wall time
// have passed, so that a frame lasts as long as a real one while the network is
// busy. Returns at once when nothing is in flight (offline runs lose no time).
void waitForNetwork(double seconds);

// The User-Agent of every request and download from now on (the program sets the
// game's at start-up); empty, none is sent.
void setUserAgent(const std::string& agent);

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // The shared client, made on first use.
    static HttpClient* getInstance();
    // Cancels everything in flight (their callbacks never run) and frees the
    // client; safe from inside a callback. The next getInstance() makes a new one.
    static void destroyInstance();

    // Starts a request; returns its id (> 0). A request refused outright (a bad
    // address, a scheme other than http/https) still answers, on the next frame,
    // with no response, so callers have a single path for failure.
    int get(HttpRequest request);
    int get(const std::string& url, const std::string& tag, double connectTimeout, Callback onDone);

    // Drops a request; its callback never runs. Unknown ids are ignored.
    void cancel(int id);
    void cancelAll();
    size_t pending() const;

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Impl;

private:
    HttpClient();
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
