// The HTTP client against a real loopback server: what each kind of answer (or
// non-answer) turns into, that the frame loop never waits for the network, that
// the shared client can be destroyed with requests in flight, and that every
// outcome reaches the trace.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/http.h"
#include "harness.h"
#include "http_server.h"

using namespace engine;
using engine::testing::framesFor;
using engine::testing::framesUntil;
using engine::testing::Harness;
using engine::testing::HttpServer;

namespace {

// Answers collected by the callbacks, in the order they came.
struct Answers {
    std::vector<HttpResponse> got;
    HttpClient::Callback take() {
        return [this](const HttpResponse& r) { got.push_back(r); };
    }
};

HttpRequest request(const std::string& url, Answers& into, double total = 2) {
    HttpRequest r;
    r.url = url;
    r.tag = "Get Response";
    r.connectTimeout = 1;
    r.totalTimeout = total;
    r.onDone = into.take();
    return r;
}

std::vector<TraceEvent> httpEventsFor(Harness& h, const std::string& url) { return h.events("http", "url", url); }

struct Outcome {
    const char* name;
    std::function<std::string(HttpServer&)> setUp;  // returns the address to ask
    bool responded;
    long status;
    std::string body;        // exact, when responded
    std::string errorHas;    // a piece of the error text, when not
};
// Test lines name the case, not its bytes.
void PrintTo(const Outcome& c, std::ostream* os) { *os << c.name; }

}  // namespace

class HttpOutcomes : public ::testing::TestWithParam<Outcome> {};

TEST_P(HttpOutcomes, AnswerCallbackAndTraceAgree) {
    const Outcome& c = GetParam();
    Harness h;
    HttpServer server;
    const std::string url = c.setUp(server);
    Answers a;
    HttpRequest req = request(url, a, /*total=*/0.4);
    req.maxBodyBytes = 64 * 1024;
    HttpClient::getInstance()->get(std::move(req));
    EXPECT_TRUE(a.got.empty()) << "answers come from the frame loop, never from get()";

    ASSERT_TRUE(framesUntil(h, [&] { return !a.got.empty(); })) << c.name << ": no answer";
    framesFor(h, 0.05);  // a second answer would be a fault
    ASSERT_EQ(a.got.size(), 1u);
    const HttpResponse& r = a.got[0];
    EXPECT_EQ(r.url, url);
    EXPECT_EQ(r.tag, "Get Response");
    EXPECT_EQ(r.responded, c.responded) << r.error;
    EXPECT_EQ(r.status, c.status);
    if (c.responded) {
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, "");
    } else {
        EXPECT_EQ(r.body, "");
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << "error was: " << r.error;
    }

    auto ev = httpEventsFor(h, url);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].num("status"), c.status);
    EXPECT_EQ(ev[0].str("tag"), "Get Response");
    EXPECT_EQ(ev[0].has("error"), !c.responded);
    EXPECT_EQ(HttpClient::getInstance()->pending(), 0u);
}

static const std::string kBig(64 * 1024 + 1, 'x');

INSTANTIATE_TEST_SUITE_P(
    Network, HttpOutcomes,
    ::testing::Values(
        Outcome{"ok", [](HttpServer& s) { s.serve("/rules.txt", "a=on|b=off|c=3"); return s.url("/rules.txt"); },
                true, 200, "a=on|b=off|c=3", ""},
        Outcome{"not_found", [](HttpServer& s) { return s.url("/nothing-here"); }, true, 404,
                "not found: /nothing-here\n", ""},
        Outcome{"server_error", [](HttpServer& s) { s.serve("/broken", "oops", 500); return s.url("/broken"); },
                true, 500, "oops", ""},
        Outcome{"redirect_followed",
                [](HttpServer& s) {
                    s.serve("/new", "moved here");
                    s.redirect("/old", s.url("/new"));
                    return s.url("/old");
                },
                true, 200, "moved here", ""},
        Outcome{"redirect_to_file_refused",
                [](HttpServer& s) { s.redirect("/sneaky", "file:///etc/passwd"); return s.url("/sneaky"); }, false,
                -1, "", "rotocol"},
        Outcome{"redirect_loop_stops",
                [](HttpServer& s) { s.redirect("/loop", s.url("/loop")); return s.url("/loop"); }, false, -1, "",
                "redirect"},
        Outcome{"over_size_announced", [](HttpServer& s) { s.serve("/big", kBig); return s.url("/big"); }, false,
                -1, "", "larger than 65536"},
        Outcome{"over_size_unannounced", [](HttpServer& s) { s.unsized("/big", kBig); return s.url("/big"); },
                false, -1, "", "larger than 65536"},
        Outcome{"exactly_at_the_cap",
                [](HttpServer& s) { s.unsized("/edge", std::string(64 * 1024, 'y')); return s.url("/edge"); }, true,
                200, std::string(64 * 1024, 'y'), ""},
        Outcome{"cut_half_way", [](HttpServer& s) { s.cut("/cut", std::string(1000, 'z'), 500); return s.url("/cut"); },
                false, -1, "", ""},
        Outcome{"never_answers", [](HttpServer& s) { s.hang("/hang"); return s.url("/hang"); }, false, -1, "",
                "imeout"},
        Outcome{"connection_refused",
                [](HttpServer&) { return "http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/x"; },
                false, -1, "", "onnect"},
        Outcome{"file_scheme", [](HttpServer&) { return std::string("file:///etc/passwd"); }, false, -1, "",
                "refused"},
        Outcome{"ftp_scheme", [](HttpServer& s) { return "ftp://127.0.0.1:" + std::to_string(s.port()) + "/"; },
                false, -1, "", "refused"},
        Outcome{"no_scheme", [](HttpServer&) { return std::string("127.0.0.1/rules.txt"); }, false, -1, "",
                "refused"},
        Outcome{"space_in_address", [](HttpServer& s) { return s.url("/a b"); }, false, -1, "", "refused"},
        Outcome{"empty_address", [](HttpServer&) { return std::string(); }, false, -1, "", "refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Http, RefusedAddressesNeverReachTheServer) {
    Harness h;
    HttpServer server;
    Answers a;
    const std::string port = std::to_string(server.port());
    for (const std::string& url : std::vector<std::string>{"file:///etc/passwd", "ftp://127.0.0.1:" + port + "/", "gopher://127.0.0.1:" + port,
                                   "HTTP://127.0.0.1:" + port + "/\"quoted\""})
        HttpClient::getInstance()->get(request(url, a));
    ASSERT_TRUE(framesUntil(h, [&] { return a.got.size() == 4; }));
    for (auto& r : a.got) EXPECT_FALSE(r.responded) << r.url;
    EXPECT_EQ(server.totalHits(), 0);
    // Upper-case schemes are still http.
    server.serve("/ok", "fine");
    HttpClient::getInstance()->get(request("HTTP://127.0.0.1:" + port + "/ok", a));
    ASSERT_TRUE(framesUntil(h, [&] { return a.got.size() == 5; }));
    EXPECT_EQ(a.got[4].body, "fine");
}

TEST(Http, FramesRunWhileAServerHangsAndOtherAnswersStillArrive) {
    Harness h;
    HttpServer server;
    server.hang("/hang");
    server.serve("/quick", "here");
    Answers hung, quick;
    HttpClient::getInstance()->get(request(server.url("/hang"), hung, /*total=*/0.8));
    HttpClient::getInstance()->get(request(server.url("/quick"), quick));

    const unsigned long start = h.director().frameCount();
    ASSERT_TRUE(framesUntil(h, [&] { return !quick.got.empty(); }));
    EXPECT_TRUE(hung.got.empty()) << "the hanging request answered before its time-out";
    EXPECT_EQ(quick.got[0].body, "here");

    ASSERT_TRUE(framesUntil(h, [&] { return !hung.got.empty(); }));
    EXPECT_FALSE(hung.got[0].responded);
    // The loop kept stepping the whole time: many frames passed, game time moved.
    EXPECT_GT(h.director().frameCount() - start, 10u);
    EXPECT_GT(h.now(), 10 * Harness::kFrame);
    EXPECT_EQ(server.hits("/hang"), 1);
}

TEST(Http, DestroyingTheClientCancelsWhatIsInFlight) {
    Harness h;
    HttpServer server;
    server.hang("/hang");
    server.serve("/quick", "here");
    Answers a;
    HttpClient* first = HttpClient::getInstance();
    first->get(request(server.url("/hang"), a));
    first->get(request(server.url("/quick"), a));
    first->get(request("file:///etc/passwd", a));  // already failed, not yet answered
    h.frames(2);  // transfers under way
    EXPECT_EQ(first->pending(), 3u - a.got.size());
    a.got.clear();

    HttpClient::destroyInstance();
    framesFor(h, 0.3);
    EXPECT_TRUE(a.got.empty()) << "a callback ran after the client was destroyed";

    // Each cancelled request is in the trace with no status.
    for (const char* path : {"/hang"}) {
        auto ev = httpEventsFor(h, server.url(path));
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev.back().num("status"), -1);
        EXPECT_NE(ev.back().str("error").find("cancelled"), std::string::npos);
    }

    // A later use makes a working client.
    HttpClient* second = HttpClient::getInstance();
    EXPECT_EQ(second->pending(), 0u);
    second->get(request(server.url("/quick"), a));
    ASSERT_TRUE(framesUntil(h, [&] { return !a.got.empty(); }));
    EXPECT_EQ(a.got[0].body, "here");
}

TEST(Http, DestroyingTheClientFromItsOwnCallbackStopsTheOtherAnswers) {
    Harness h;
    HttpServer server;
    server.serve("/a", "A");
    int calls = 0;
    for (int i = 0; i < 4; ++i)
        HttpClient::getInstance()->get(server.url("/a"), "t", 1, [&](const HttpResponse&) {
            ++calls;
            HttpClient::destroyInstance();
        });
    // Stepping on well after all four answers would have come.
    ASSERT_TRUE(framesUntil(h, [&] { return calls > 0; }));
    framesFor(h, 0.2);
    EXPECT_EQ(calls, 1);
}

TEST(Http, CancelDropsOneRequestOnly) {
    Harness h;
    HttpServer server;
    server.serve("/a", "A");
    server.serve("/b", "B");
    Answers a;
    const int dropped = HttpClient::getInstance()->get(request(server.url("/a"), a));
    HttpClient::getInstance()->get(request(server.url("/b"), a));
    HttpClient::getInstance()->cancel(dropped);
    HttpClient::getInstance()->cancel(12345);  // unknown: ignored
    ASSERT_TRUE(framesUntil(h, [&] { return !a.got.empty(); }));
    framesFor(h, 0.1);
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0].body, "B");
}

TEST(Http, TheEngineStoppingWithARequestOpenDropsItSafely) {
    HttpServer server;
    server.hang("/hang");
    server.serve("/quick", "here");
    Answers a;
    {
        Harness h;
        HttpClient::getInstance()->get(request(server.url("/hang"), a));
        h.frames(2);
        // No destroyInstance: the director goes first, as at the end of a run.
        Director::destroyInstance();
        EXPECT_EQ(HttpClient::getInstance()->pending(), 0u);
    }
    {
        Harness h;  // a new director: the client polls there, nothing of the old one lingers
        framesFor(h, 0.1);
        EXPECT_TRUE(a.got.empty());
        HttpClient::getInstance()->get(request(server.url("/quick"), a));
        ASSERT_TRUE(framesUntil(h, [&] { return !a.got.empty(); }));
        EXPECT_EQ(a.got[0].body, "here");
    }
}

TEST(Http, ACallbackCanAskAgain) {
    Harness h;
    HttpServer server;
    server.serve("/first", "1");
    server.serve("/second", "2");
    std::vector<std::string> bodies;
    HttpClient::getInstance()->get(server.url("/first"), "t", 1, [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        HttpClient::getInstance()->get(server.url("/second"), "t", 1,
                                       [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    ASSERT_TRUE(framesUntil(h, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(h.events("http").size(), 2u);
}

TEST(Http, TheConnectionTimeOutEndsAWaitForAConnection) {
    Harness h;
    engine::testing::SilentPort silent;
    Answers a;
    HttpRequest req = request(silent.url("/rules.txt"), a, /*total=*/20);
    req.connectTimeout = 0.3;
    HttpClient::getInstance()->get(std::move(req));
    // Well before the total time-out could fire.
    ASSERT_TRUE(framesUntil(h, [&] { return !a.got.empty(); }, 10));
    EXPECT_FALSE(a.got[0].responded);
    // curl words it "Connection timeout after ..." or "Failed to connect ... after ...";
    // the total time-out would say "Operation timed out".
    EXPECT_NE(a.got[0].error.find("onnect"), std::string::npos) << a.got[0].error;
    EXPECT_EQ(a.got[0].error.find("Operation timed out"), std::string::npos) << a.got[0].error;
}

TEST(Http, TheDefaultBodyCapIsOneMebibyte) {
    Harness h;
    HttpServer server;
    server.unsized("/fits", std::string(1 << 20, 'a'));
    server.unsized("/over", std::string((1 << 20) + 1, 'b'));
    Answers fits, over;
    HttpClient::getInstance()->get(server.url("/fits"), "t", 1, fits.take());
    HttpClient::getInstance()->get(server.url("/over"), "t", 1, over.take());
    ASSERT_TRUE(framesUntil(h, [&] { return !fits.got.empty() && !over.got.empty(); }));
    EXPECT_TRUE(fits.got[0].ok());
    EXPECT_EQ(fits.got[0].body.size(), 1u << 20);
    EXPECT_FALSE(over.got[0].responded);
    EXPECT_NE(over.got[0].error.find("larger than 1048576"), std::string::npos);
}

// A headless frame waits for the network only while something is on the wire, and
// then only until it is answered (or its frame's time is up): the answer is there
// on the very next frame, as it would be in real time.
TEST(NetworkWait, AFrameWaitsForTheWireOnlyWhileSomethingIsOnIt) {
    using Clock = std::chrono::steady_clock;
    auto secondsOf = [](auto&& fn) {
        const auto t0 = Clock::now();
        fn();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    Harness h;
    HttpServer server;
    server.serve("/rules.txt", "a=on");
    server.hang("/stalled");

    // Nothing asked for: no wait at all, however long the budget. The budgets are long
    // and the bounds half of them, so that a loaded machine's delays (a second or two)
    // never pass for a wait of the whole budget, nor the other way round.
    constexpr double kBudget = 20;
    EXPECT_LT(secondsOf([] { waitForNetwork(kBudget); }), kBudget / 2);

    Answers answers;
    HttpClient::getInstance()->get(request(server.url("/rules.txt"), answers));
    EXPECT_LT(secondsOf([] { waitForNetwork(kBudget); }), kBudget / 2);  // back once answered, not after the budget
    EXPECT_TRUE(answers.got.empty());                        // callbacks run in frames only
    h.frames(1);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].body, "a=on");

    // A server that never answers holds a frame for its whole budget.
    Answers none;
    HttpClient::getInstance()->get(request(server.url("/stalled"), none, 3));
    EXPECT_GE(secondsOf([] { waitForNetwork(0.3); }), 0.28);
    EXPECT_TRUE(none.got.empty());
    HttpClient::destroyInstance();
}
