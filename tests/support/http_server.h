#pragma once
// A scripted HTTP/1.1 server on 127.0.0.1 for tests: it picks a free port, answers
// each route the way the test says (one request per connection, then it closes)
// and counts requests. Unknown paths get 404. It runs on threads of its own, so the
// code under test can poll it from the test's main thread.
//
//   engine::testing::HttpServer server;
//   server.serve("/rules.txt", "a=on|b=off");
//   server.hang("/slow");                       // accepted, never answered
//   client->get(server.url("/rules.txt"), ...);
//   EXPECT_EQ(server.hits("/rules.txt"), 1);
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

class Harness;

// Steps frames until done() holds or `realSeconds` of wall time have passed, with a
// short sleep a frame so the server threads get the CPU (and, as a headless run, a wait
// of up to a frame while a downloaded picture is being decoded). Network waits are real
// waits; the cap only keeps a broken build from hanging. Returns done().
bool framesUntil(Harness& h, const std::function<bool()>& done, double realSeconds = 5);
// Steps frames for about `realSeconds` of wall time (to show that nothing happens).
void framesFor(Harness& h, double realSeconds);

class HttpServer {
public:
    HttpServer();   // listening when it returns; aborts the test program if it cannot
    ~HttpServer();  // closes every connection, even hanging ones, and joins
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }
    std::string base() const;                       // "http://127.0.0.1:PORT"
    std::string url(const std::string& path) const; // base() + path

    // Routes, keyed by the path without its query. Setting a path again replaces it.
    void serve(const std::string& path, std::string body, int status = 200,
               std::string contentType = "text/plain");
    void redirect(const std::string& path, std::string location, int status = 302);
    void hang(const std::string& path);  // reads the request, never answers
    // Announces the whole body's length, sends only the first `sent` bytes, closes.
    void cut(const std::string& path, std::string body, size_t sent);
    // No Content-Length: the body ends when the connection closes.
    void unsized(const std::string& path, std::string body);
    // Sends the head and the first `sent` bytes, then waits for release(path)
    // before sending the rest.
    void hold(const std::string& path, std::string body, size_t sent);
    void release(const std::string& path);
    // True once a held route has sent its first part (waits up to `seconds`).
    bool waitHeld(const std::string& path, double seconds = 5);

    int hits(const std::string& path) const;  // requests for the path (any route or none)
    int totalHits() const;
    std::vector<std::string> requestLines() const;  // "GET /path?query HTTP/1.1", in order

    // A loopback port nobody listens on (bound, then closed), for "connection refused".
    static int closedPort();

private:
    enum class Kind { Normal, Redirect, Hang, Cut, Unsized, Hold };
    struct Route {
        Kind kind = Kind::Normal;
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        std::string location;
        size_t sent = 0;
        bool released = false;
        bool held = false;
    };
    void acceptLoop();
    void handle(int fd);
    bool waitStopOr(std::unique_lock<std::mutex>& lock, const std::string& path, bool Route::*flag);

    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mu_;
    std::condition_variable cv_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::string> lines_;
    std::vector<std::thread> workers_;
    std::vector<int> openFds_;
};

// A loopback port whose listen queue is kept full and never accepted from, so a new
// connection attempt gets no answer at all: what a client meets behind a dead
// router. Only the connection time-out ends the wait.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }
    std::string url(const std::string& path) const;

private:
    int listenFd_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

}  // namespace engine::testing
