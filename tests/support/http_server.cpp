/*
 * Answers real HTTP requests over loopback sockets from a table of scripted routes, and steps a
 * Harness while such requests are under way. An accept thread gives each connection its own
 * worker, which reads the request head, records it, copies the matching route and plays it out.
 * The test and these threads share the routes, the counters, the open sockets and the stop flag
 * under mu_, while cv_ carries the release, held and stop signals. Stopping has a fixed order: set
 * the flag, shut the sockets, wake the threads, join the accept thread, then join the workers.
 * SilentPort stands apart and uses no threads.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/picture_decoder.h"
#include "harness.h"

namespace engine::testing {

bool framesUntil(Harness& h, const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // done() is asked before the clock, so what the last frame brought still counts even if that
    // frame ran past the deadline.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // As a headless run: a frame waits (up to its length) for a picture being decoded,
        // so the picture comes at the game time it would in a window, however loaded the
        // machine.
        engine::PictureDecoder::waitWhileBusy(1.0 / 30);
        h.frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

void framesFor(Harness& h, double realSeconds) {
    framesUntil(h, [] { return false; }, realSeconds);
}

namespace {
[[noreturn]] void fail(const char* what) {
    fprintf(stderr, "HttpServer: %s: %s\n", what, strerror(errno));
    abort();
}

// send() may take only part of the data, so the loop moves on by what was taken. MSG_NOSIGNAL
// turns a client that has gone into a false return; otherwise SIGPIPE would end the test program.
bool sendAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}
bool sendAll(int fd, const std::string& s) { return sendAll(fd, s.data(), s.size()); }

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 307: return "Temporary Redirect";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

std::string head(int status, const std::string& type, long length, const std::string& extra = "") {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    h += "Content-Type: " + type + "\r\n";
    // A negative length leaves the header out, so that only the closing connection marks the end
    // of the body.
    if (length >= 0) h += "Content-Length: " + std::to_string(length) + "\r\n";
    h += extra;
    h += "Connection: close\r\n\r\n";
    return h;
}
}  // namespace

HttpServer::HttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) fail("socket");
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // the kernel picks a free port
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fail("bind");
    if (::listen(listenFd_, 64) != 0) fail("listen");
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe2(wakeFds_, O_CLOEXEC) != 0) fail("pipe");
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Set under mu_ so that a worker between checking the flag and going to sleep on cv_
        // cannot miss the wake-up.
        stopping_ = true;
        // Wakes readers blocked in recv and writers blocked in send.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    cv_.notify_all();
    if (::write(wakeFds_[1], "x", 1) < 0) { /* the accept loop also polls with a time-out */ }
    acceptThread_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Joined from a local list without holding mu_, because each worker takes mu_ on its way
        // out and would otherwise wait for this thread for ever.
        workers.swap(workers_);
    }
    for (auto& t : workers) t.join();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

std::string HttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }
std::string HttpServer::url(const std::string& path) const { return base() + path; }

void HttpServer::serve(const std::string& path, std::string body, int status, std::string contentType) {
    Route r;
    r.kind = Kind::Normal;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    std::lock_guard<std::mutex> lock(mu_);
    // A worker already answering keeps its own copy of the old route, but one waiting in a hold
    // looks at the map, so it then needs a release of the new route.
    routes_[path] = std::move(r);
}

void HttpServer::redirect(const std::string& path, std::string location, int status) {
    Route r;
    r.kind = Kind::Redirect;
    r.status = status;
    r.location = std::move(location);
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = std::move(r);
}

void HttpServer::hang(const std::string& path) {
    Route r;
    r.kind = Kind::Hang;
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = std::move(r);
}

void HttpServer::cut(const std::string& path, std::string body, size_t sent) {
    Route r;
    r.kind = Kind::Cut;
    r.body = std::move(body);
    r.sent = std::min(sent, r.body.size());
    r.contentType = "application/octet-stream";
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = std::move(r);
}

void HttpServer::unsized(const std::string& path, std::string body) {
    Route r;
    r.kind = Kind::Unsized;
    r.body = std::move(body);
    r.contentType = "application/octet-stream";
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = std::move(r);
}

void HttpServer::hold(const std::string& path, std::string body, size_t sent) {
    Route r;
    r.kind = Kind::Hold;
    r.body = std::move(body);
    r.sent = std::min(sent, r.body.size());
    r.contentType = "application/octet-stream";
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = std::move(r);
}

void HttpServer::release(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = routes_.find(path);
        // The flag stays set, so a release that comes before the request lets the answer through
        // without a pause, as it does for later requests to the same route.
        if (it != routes_.end()) it->second.released = true;
    }
    cv_.notify_all();
}

bool HttpServer::waitHeld(const std::string& path, double seconds) {
    std::unique_lock<std::mutex> lock(mu_);
    return cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        auto it = routes_.find(path);
        return it != routes_.end() && it->second.held;
    });
}

int HttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

int HttpServer::totalHits() const {
    std::lock_guard<std::mutex> lock(mu_);
    return static_cast<int>(lines_.size());
}

std::vector<std::string> HttpServer::requestLines() const {
    std::lock_guard<std::mutex> lock(mu_);
    return lines_;
}

int HttpServer::closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) fail("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fail("bind");
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound but never listening: connects are refused
    return ntohs(addr.sin_port);
}

void HttpServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        const int n = ::poll(fds, 2, 200);
        {
            std::lock_guard<std::mutex> lock(mu_);
            if (stopping_) return;
        }
        if (n <= 0 || !(fds[0].revents & POLLIN)) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mu_);
        // The server may have begun to stop since the check above. Its destructor has then already
        // shut the listed sockets, so a late one is closed here rather than handed to a worker
        // that nobody would wake.
        if (stopping_) {
            ::close(fd);
            return;
        }
        openFds_.push_back(fd);
        workers_.emplace_back([this, fd] { handle(fd); });
    }
}

// Sleeps until the server stops or the route's flag is set; without a flag only stopping ends the
// wait. The route is looked up afresh each time, since the caller's copy would never show a
// release. Returns false when stopping, even if the flag is set too, so the caller sends no more.
bool HttpServer::waitStopOr(std::unique_lock<std::mutex>& lock, const std::string& path, bool Route::*flag) {
    cv_.wait(lock, [&] {
        if (stopping_) return true;
        if (!flag) return false;
        auto it = routes_.find(path);
        return it == routes_.end() || it->second.*flag;
    });
    return !stopping_;
}

void HttpServer::handle(int fd) {
    // The request head; a body is not expected (GET only).
    std::string req;
    char buf[4096];
    // Data may come in pieces, so reading goes on until the blank line that ends the head. A
    // close, an error or 64 KiB without that line also ends it, and whatever came is then parsed
    // as it stands.
    while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
    }
    const std::string line = req.substr(0, req.find("\r\n"));
    std::string target;
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4, "/a?x=1", and the path below is "/a". Without a second space the target runs to the
    // line's end.
    if (const size_t a = line.find(' '); a != std::string::npos) {
        const size_t b = line.find(' ', a + 1);
        target = line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    }
    const std::string path = target.substr(0, target.find('?'));

    Route route;
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (!line.empty()) {
            // Recorded before anything is sent, so a client that has its answer finds the request
            // already counted; unknown paths count too.
            lines_.push_back(line);
            ++hits_[path];
        }
        auto it = routes_.find(path);
        if (it != routes_.end()) {
            // Copied so that the answer can be sent without mu_: a slow client then holds up
            // neither the test nor other workers.
            route = it->second;
            known = true;
        }
    }

    if (line.empty()) {
        // The client went away before asking anything.
    } else if (!known) {
        const std::string body = "not found: " + path + "\n";
        sendAll(fd, head(404, "text/plain", static_cast<long>(body.size())) + body);
    } else {
        switch (route.kind) {
            case Kind::Normal:
                sendAll(fd, head(route.status, route.contentType, static_cast<long>(route.body.size())) + route.body);
                break;
            case Kind::Redirect:
                sendAll(fd, head(route.status, "text/plain", 0, "Location: " + route.location + "\r\n"));
                break;
            case Kind::Hang: {
                std::unique_lock<std::mutex> lock(mu_);
                waitStopOr(lock, path, nullptr);
                break;
            }
            case Kind::Cut:
                // Promises the full length and then stops short: a 100-byte body with sent 40
                // leaves the client 60 bytes short when the connection closes.
                sendAll(fd, head(200, route.contentType, static_cast<long>(route.body.size())));
                sendAll(fd, route.body.data(), route.sent);
                break;
            case Kind::Unsized:
                sendAll(fd, head(200, route.contentType, -1) + route.body);
                break;
            case Kind::Hold: {
                sendAll(fd, head(200, route.contentType, static_cast<long>(route.body.size())));
                sendAll(fd, route.body.data(), route.sent);
                std::unique_lock<std::mutex> lock(mu_);
                // Set only after the first part has been handed to the socket. For "abcdef" with
                // sent 2, "ab" has gone out by now and "cdef" follows after the release.
                if (auto it = routes_.find(path); it != routes_.end()) it->second.held = true;
                cv_.notify_all();
                if (waitStopOr(lock, path, &Route::released)) {
                    // Sending can block, and under mu_ that would keep the destructor from taking
                    // the lock to shut this very socket down.
                    lock.unlock();
                    sendAll(fd, route.body.data() + route.sent, route.body.size() - route.sent);
                }
                break;
            }
        }
    }
    // Closing and delisting happen under one lock, because the destructor shuts down listed
    // numbers and a closed one may already belong to another socket.
    std::lock_guard<std::mutex> lock(mu_);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
}

SilentPort::SilentPort() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) fail("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fail("bind");
    if (::listen(listenFd_, 0) != 0) fail("listen");
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Linux keeps backlog + 1 finished connections; fill them so that later SYNs are
    // dropped unanswered. A few extra attempts make sure whatever the kernel allows.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a connect that finds the queue full would otherwise wait here for
        // an answer that does not come.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) fail("socket");
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // EINPROGRESS is expected
        fillers_.push_back(fd);
    }
    // Give the handshakes of the fillers a moment to settle into the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

SilentPort::~SilentPort() {
    for (int fd : fillers_) ::close(fd);
    ::close(listenFd_);
}

std::string SilentPort::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace engine::testing
