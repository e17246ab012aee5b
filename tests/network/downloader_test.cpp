// The batch downloader against a real loopback server: good files land whole,
// every kind of failure leaves the earlier file as it was and no partial file
// behind, callbacks come on the frame loop, and each file reaches the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/downloader.h"
#include "harness.h"
#include "http_server.h"

using namespace engine;
using engine::testing::framesFor;
using engine::testing::framesUntil;
using engine::testing::Harness;
using engine::testing::HttpServer;
namespace fs = std::filesystem;

namespace {

// Reads in binary, so bytes compare exactly. A file that cannot be opened gives an empty string,
// the same as an empty file; tests that need absence ask fs::exists instead.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces whatever the file held. The stream closes on return, so the bytes are on disk before a
// download starts.
void writeAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Bytes that differ along the file, so a shifted or repeated part would show.
std::string pattern(size_t n, unsigned seed = 7) {
    std::string s(n, '\0');
    // i * 131 alone repeats every 256 bytes, so i >> 8 adds one more for each such block: bytes i
    // and i + 256 differ by 1. The seed shifts the whole run, which keeps an old file and a new
    // one apart.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed * 17 + (i >> 8)) & 0xff);
    return s;
}

// Everything a downloader tells, recorded.
struct Recorder {
    std::vector<std::string> batchesDone;  // identifiers from the success callback
    std::vector<std::string> successPaths; // url + path given with it (must be empty)
    std::vector<std::string> filesStored;  // storage paths from the file callback
    std::vector<DownloadError> errors;
    std::vector<DownloadProgress> progress;

    // The callbacks keep a pointer to this recorder, so it must stay alive and in place while
    // frames can still deliver results to it.
    void attach(Downloader& d) {
        d.setSuccessCallback([this](const std::string& url, const std::string& path, const std::string& id) {
            batchesDone.push_back(id);
            // Joined so that one comparison with an empty string shows that both were empty.
            successPaths.push_back(url + path);
        });
        d.setFileSuccessCallback(
            [this](const std::string&, const std::string& path, const std::string&) { filesStored.push_back(path); });
        d.setErrorCallback([this](const DownloadError& e) { errors.push_back(e); });
        d.setProgressCallback([this](const DownloadProgress& p) { progress.push_back(p); });
    }
    // Counts files, not batches, whether they were stored or failed: a batch of three is through
    // when this reaches 3.
    size_t finished() const { return filesStored.size() + errors.size(); }
};

// Lists the part files directly in dir, not in folders below it. Throws when dir does not exist,
// so it also needs the folder to have been made.
std::vector<std::string> leftovers(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".download") out.push_back(e.path().string());
    return out;
}

struct Failure {
    const char* name;
    // Runs inside the test, against that test's own server: it prepares the reply and gives the
    // address to fetch.
    std::function<std::string(HttpServer&)> setUp;  // returns the address
    // A part of the message, not all of it. Some rows leave out a word's first letter so that its
    // case does not matter.
    std::string errorHas;
    // The status the server answered with, or -1 where no answer came or no request was made.
    long status;
};
// Test lines name the case, not its bytes.
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST(Downloader, ABatchStoresEveryFileWholeAndSaysSoOnce) {
    Harness h;
    HttpServer server;
    const std::string sheet = pattern(300 * 1024), tile = pattern(5000, 3);
    server.serve("/newImage.png", sheet, 200, "image/png");
    server.unsized("/exitImage.png", tile);  // no length given: still stored whole
    const std::string dir = h.dataDir() + "/pics";  // not there yet: made on demand
    auto dl = std::make_shared<Downloader>();
    Recorder rec;
    rec.attach(*dl);
    dl->startBatch({{server.url("/newImage.png"), dir + "/newImage.png"},
                    {server.url("/exitImage.png"), dir + "/exitImage.png"}},
                   "thumbLoader");
    // Nothing has been stepped yet, so both files count as pending as soon as startBatch returns.
    EXPECT_EQ(dl->pendingFiles(), 2u);
    // Waits for an error too, so that a failed download ends the wait at once and shows up in the
    // checks below.
    ASSERT_TRUE(framesUntil(h, [&] { return !rec.batchesDone.empty() || !rec.errors.empty(); }));
    // A few more frames give a second success call the chance to arrive, which the comparison with
    // one identifier would then catch.
    framesFor(h, 0.05);

    // The message is built just when the check fails, so errors[0] is not read while the list is
    // empty.
    EXPECT_TRUE(rec.errors.empty()) << rec.errors[0].message;
    EXPECT_EQ(rec.batchesDone, std::vector<std::string>{"thumbLoader"});
    EXPECT_EQ(rec.successPaths, std::vector<std::string>{""});
    EXPECT_EQ(rec.filesStored.size(), 2u);
    EXPECT_EQ(readAll(dir + "/newImage.png"), sheet);
    EXPECT_EQ(readAll(dir + "/exitImage.png"), tile);
    EXPECT_TRUE(leftovers(dir).empty());
    EXPECT_EQ(dl->pendingFiles(), 0u);

    // Progress rose to the full size of the announced file and knew its length.
    int64_t lastSheet = -1;
    // lastSheet starts at -1, below every possible count, and then follows the byte counts of the
    // sheet. They may repeat but not fall. The other file was sent without a length, so
    // bytesExpected is not checked for it.
    for (auto& p : rec.progress) {
        EXPECT_EQ(p.identifier, "thumbLoader");
        EXPECT_EQ(p.filesTotal, 2);
        if (p.url == server.url("/newImage.png")) {
            EXPECT_GE(p.bytesReceived, lastSheet);
            lastSheet = p.bytesReceived;
            EXPECT_GT(p.bytesReceived, 0);
            EXPECT_EQ(p.bytesExpected, static_cast<int64_t>(sheet.size()));
        }
    }
    // The last report must be the full 307200 bytes, not merely something close to the end.
    EXPECT_EQ(lastSheet, static_cast<int64_t>(sheet.size()));

    for (const char* path : {"/newImage.png", "/exitImage.png"}) {
        auto ev = h.events("download", "url", server.url(path));
        ASSERT_EQ(ev.size(), 1u) << path;
        EXPECT_TRUE(ev[0].boolean("ok"));
        EXPECT_EQ(ev[0].str("id"), "thumbLoader");
    }
}

class DownloadFailures : public ::testing::TestWithParam<Failure> {};

// Runs once for each row of the table below, with a fresh harness and server. The storage path
// already holds a file, and whatever goes wrong must leave it byte for byte, with one error
// reported and one failed event traced.
TEST_P(DownloadFailures, LeaveTheEarlierFileAndNoPartBehind) {
    const Failure& c = GetParam();
    Harness h;
    HttpServer server;
    const std::string url = c.setUp(server);
    const std::string path = h.dataDir() + "/adImage.png";
    const std::string old = pattern(4000, 9);
    writeAll(path, old);

    auto dl = std::make_shared<Downloader>();
    dl->setConnectionTimeout(1);
    // The shortest of the three limits, so it is the one that bounds a server that accepts but
    // never replies.
    dl->setTotalTimeout(0.5);
    dl->setStallTimeout(1);
    // 65536 bytes, the number the two over-size rows look for in their message.
    dl->setMaxFileBytes(64 * 1024);
    Recorder rec;
    rec.attach(*dl);
    dl->startBatch({{url, path}}, "promotionLoader");
    // An unexpected success ends this wait as well, and then fails the checks below instead of
    // running into the time limit.
    ASSERT_TRUE(framesUntil(h, [&] { return rec.finished() > 0; })) << c.name;
    framesFor(h, 0.05);

    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_TRUE(rec.filesStored.empty());
    EXPECT_TRUE(rec.batchesDone.empty()) << "a batch with a failed file is not a success";
    const DownloadError& e = rec.errors[0];
    EXPECT_EQ(e.identifier, "promotionLoader");
    EXPECT_EQ(e.url, url);
    EXPECT_EQ(e.storagePath, path);
    EXPECT_EQ(e.status, c.status);
    EXPECT_NE(e.message.find(c.errorHas), std::string::npos) << "message was: " << e.message;

    EXPECT_EQ(readAll(path), old) << "the earlier file was touched";
    EXPECT_TRUE(leftovers(h.dataDir()).empty());
    auto ev = h.events("download", "url", url);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_FALSE(ev[0].boolean("ok"));
    // The trace carries the same words as the callback, so a failure can be matched between the
    // two.
    EXPECT_EQ(ev[0].str("error"), e.message);
}

// One byte over the cap set in the test, 65537 against 65536, so the rows using it check the exact
// edge.
static const std::string kLarge = pattern(64 * 1024 + 1);

// With an announced size the length alone shows that the file is too large; the unannounced one
// must be caught by counting bytes. The redirect row expects 302 because the first server did
// answer before the new address was turned down. The names become part of the test names, so they
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Network, DownloadFailures,
    ::testing::Values(
        Failure{"cut_half_way", [](HttpServer& s) { s.cut("/p.png", pattern(200000), 100000); return s.url("/p.png"); },
                "", 200},
        Failure{"not_found", [](HttpServer& s) { return s.url("/missing.png"); }, "404", 404},
        Failure{"server_error", [](HttpServer& s) { s.serve("/p.png", "oops", 500); return s.url("/p.png"); }, "500",
                500},
        Failure{"over_size_announced", [](HttpServer& s) { s.serve("/p.png", kLarge); return s.url("/p.png"); },
                "larger than 65536", 200},
        Failure{"over_size_unannounced", [](HttpServer& s) { s.unsized("/p.png", kLarge); return s.url("/p.png"); },
                "larger than 65536", 200},
        Failure{"never_answers", [](HttpServer& s) { s.hang("/p.png"); return s.url("/p.png"); }, "imeout", -1},
        Failure{"connection_refused",
                [](HttpServer&) { return "http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/p.png"; },
                "onnect", -1},
        Failure{"redirect_to_file",
                [](HttpServer& s) { s.redirect("/p.png", "file:///etc/passwd"); return s.url("/p.png"); }, "rotocol",
                302},
        Failure{"file_scheme", [](HttpServer&) { return std::string("file:///etc/passwd"); }, "refused", -1},
        Failure{"ftp_scheme", [](HttpServer& s) { return "ftp://127.0.0.1:" + std::to_string(s.port()) + "/p.png"; },
                "refused", -1},
        Failure{"control_character", [](HttpServer& s) { return s.url("/p.png\r\nX: y"); }, "refused", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Downloader, TheGoodFileTakesTheNameOnlyWhenComplete) {
    Harness h;
    HttpServer server;
    const std::string fresh = pattern(100000, 1), old = pattern(3000, 2);
    // The server sends 40000 of the 100000 bytes and then waits for release, which holds the
    // download at a known point.
    server.hold("/exitImage.png", fresh, 40000);
    const std::string path = h.dataDir() + "/exitImage.png";
    writeAll(path, old);
    auto dl = std::make_shared<Downloader>();
    Recorder rec;
    rec.attach(*dl);
    dl->startBatch({{server.url("/exitImage.png"), path}}, "exitLoader");

    // Asks without waiting, so that frames keep running between the questions.
    ASSERT_TRUE(framesUntil(h, [&] { return server.waitHeld("/exitImage.png", 0); }));
    // Half of it has been sent; let the client take what there is.
    ASSERT_TRUE(framesUntil(h, [&] { return !rec.progress.empty() && rec.progress.back().bytesReceived >= 40000; }));
    EXPECT_EQ(readAll(path), old) << "replaced before the download was complete";
    EXPECT_EQ(leftovers(h.dataDir()).size(), 1u) << "the part is written beside the file";
    EXPECT_EQ(rec.finished(), 0u);

    server.release("/exitImage.png");
    ASSERT_TRUE(framesUntil(h, [&] { return !rec.batchesDone.empty() || !rec.errors.empty(); }));
    EXPECT_TRUE(rec.errors.empty());
    EXPECT_EQ(readAll(path), fresh);
    EXPECT_TRUE(leftovers(h.dataDir()).empty());
}

TEST(Downloader, AMixedBatchReportsEachFileAndIsNoSuccess) {
    Harness h;
    HttpServer server;
    server.serve("/good.png", "good bytes");
    const std::string dir = h.dataDir();
    auto dl = std::make_shared<Downloader>();
    Recorder rec;
    rec.attach(*dl);
    dl->startBatch({{server.url("/good.png"), dir + "/good.png"},
                    {server.url("/gone.png"), dir + "/gone.png"},
                    {"ftp://example.com/x.png", dir + "/x.png"}},
                   "mixed");
    // One stored file and two failed ones make three, in whatever order they end.
    ASSERT_TRUE(framesUntil(h, [&] { return rec.finished() == 3; }));
    framesFor(h, 0.05);
    EXPECT_EQ(rec.filesStored, std::vector<std::string>{dir + "/good.png"});
    EXPECT_EQ(rec.errors.size(), 2u);
    EXPECT_TRUE(rec.batchesDone.empty());
    EXPECT_EQ(readAll(dir + "/good.png"), "good bytes");
    EXPECT_FALSE(fs::exists(dir + "/gone.png"));
    // The address that was refused before any request is traced too.
    EXPECT_EQ(h.events("download").size(), 3u);
    EXPECT_EQ(server.totalHits(), 2);  // the ftp one never left the building
}

TEST(Downloader, AnEmptyBatchSucceedsOnALaterFrame) {
    Harness h;
    auto dl = std::make_shared<Downloader>();
    Recorder rec;
    rec.attach(*dl);
    dl->startBatch({}, "nothing");
    // Nothing may be called from inside startBatch, so a caller can finish its own set-up before
    // the result arrives.
    EXPECT_TRUE(rec.batchesDone.empty());
    h.frames(1);
    EXPECT_EQ(rec.batchesDone, std::vector<std::string>{"nothing"});
}

TEST(Downloader, TwoDownloadsToOnePathAtOnceAreRefused) {
    Harness h;
    HttpServer server;
    // Held open so that the first download still owns the path when the second asks for it.
    server.hold("/a.png", pattern(20000), 100);
    server.serve("/b.png", "other");
    const std::string path = h.dataDir() + "/same.png";
    auto dl = std::make_shared<Downloader>();
    Recorder rec;
    rec.attach(*dl);
    dl->startBatch({{server.url("/a.png"), path}}, "first");
    dl->startBatch({{server.url("/b.png"), path}}, "second");
    ASSERT_TRUE(framesUntil(h, [&] { return !rec.errors.empty(); }));
    EXPECT_EQ(rec.errors[0].identifier, "second");
    EXPECT_NE(rec.errors[0].message.find("already downloading"), std::string::npos);
    // Released after the refusal has been seen; earlier, the first download could finish and leave
    // the path free.
    server.release("/a.png");
    ASSERT_TRUE(framesUntil(h, [&] { return !rec.batchesDone.empty(); }));
    EXPECT_EQ(rec.batchesDone, std::vector<std::string>{"first"});
    EXPECT_EQ(readAll(path), pattern(20000));
    // The second file was turned down before any request, and the first one went on undisturbed.
    EXPECT_EQ(server.hits("/b.png"), 0);
}

TEST(Downloader, DestroyedOrCancelledMidFileLeavesNothingAndSaysNothing) {
    // Both ways of giving up must look the same from outside: no callback of any kind, the earlier
    // file kept, the part removed, and one event traced.
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "cancelled");
        Harness h;
        HttpServer server;
        server.hold("/p.png", pattern(50000), 20000);
        const std::string path = h.dataDir() + "/p.png";
        writeAll(path, "old");
        auto dl = std::make_shared<Downloader>();
        Recorder rec;
        rec.attach(*dl);
        const int batch = dl->startBatch({{server.url("/p.png"), path}}, "promotionLoader");
        // Waits until the part file exists and the server has paused, so that there is something
        // to clean up.
        ASSERT_TRUE(framesUntil(h, [&] { return !leftovers(h.dataDir()).empty() && server.waitHeld("/p.png", 0); }));
        // Reports made before this point are legitimate; whatever is recorded from here on came
        // after the download was dropped.
        rec.progress.clear();
        if (destroy)
            dl.reset();
        else
            dl->cancelBatch(batch);
        // Lets the rest of the bytes go, so that a transfer still running would finish and show
        // itself in the frames that follow.
        server.release("/p.png");
        framesFor(h, 0.2);
        EXPECT_EQ(rec.finished(), 0u);
        EXPECT_TRUE(rec.batchesDone.empty());
        EXPECT_TRUE(rec.progress.empty());
        EXPECT_EQ(readAll(path), "old");
        EXPECT_TRUE(leftovers(h.dataDir()).empty());
        auto ev = h.events("download", "url", server.url("/p.png"));
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_FALSE(ev[0].boolean("ok"));
        // The callbacks stay silent, but the trace still says how the file ended.
        EXPECT_EQ(ev[0].str("error"), "cancelled");
    }
}

TEST(Downloader, TheEngineStoppingMidFileDropsItAndALaterBatchWorks) {
    HttpServer server;
    server.hold("/p.png", pattern(50000), 1000);
    server.serve("/q.png", "q");
    auto dl = std::make_shared<Downloader>();  // lives across engines, as the game's does
    Recorder rec;
    rec.attach(*dl);
    std::string firstDir;
    {
        Harness h;
        // Copied because the harness is gone when the path is checked.
        firstDir = h.dataDir();
        dl->startBatch({{server.url("/p.png"), h.dataDir() + "/p.png"}}, "a");
        ASSERT_TRUE(framesUntil(h, [&] { return server.waitHeld("/p.png", 0); }));
        h.frames(2);
    }
    // Ending the harness settled the download by itself: no frame ran after that, and dl was
    // neither cancelled nor destroyed.
    EXPECT_EQ(dl->pendingFiles(), 0u);
    EXPECT_FALSE(fs::exists(firstDir + "/p.png.download"));
    Harness h;
    dl->startBatch({{server.url("/q.png"), h.dataDir() + "/q.png"}}, "b");
    ASSERT_TRUE(framesUntil(h, [&] { return !rec.batchesDone.empty(); }));
    // Just the second batch is reported; the dropped one gives neither a success nor an error,
    // even once a new engine is running.
    EXPECT_EQ(rec.batchesDone, std::vector<std::string>{"b"});
    EXPECT_TRUE(rec.errors.empty());
}

TEST(Downloader, TheDefaultCapIsEightMebibytes) {
    Harness h;
    HttpServer server;
    // Exactly 8388608 bytes are still accepted, and one more is refused. No cap is set on this
    // downloader, so the default is what decides.
    server.serve("/fits.png", std::string(8u << 20, 'f'));
    server.serve("/over.png", std::string((8u << 20) + 1, 'o'));
    auto dl = std::make_shared<Downloader>();
    Recorder rec;
    rec.attach(*dl);
    dl->startBatch({{server.url("/fits.png"), h.dataDir() + "/fits.png"},
                    {server.url("/over.png"), h.dataDir() + "/over.png"}},
                   "big");
    // Allows a longer wait than the other tests, as about 16 MiB are on offer.
    ASSERT_TRUE(framesUntil(h, [&] { return rec.finished() == 2; }, 20));
    EXPECT_EQ(rec.filesStored, std::vector<std::string>{h.dataDir() + "/fits.png"});
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0].url, server.url("/over.png"));
    EXPECT_EQ(fs::file_size(h.dataDir() + "/fits.png"), 8u << 20);
    EXPECT_FALSE(fs::exists(h.dataDir() + "/over.png"));
}

TEST(Downloader, AStoragePathThatCannotBeWrittenIsAnErrorNotACrash) {
    Harness h;
    HttpServer server;
    server.serve("/p.png", "bytes");
    const std::string blocker = h.dataDir() + "/plain-file";
    writeAll(blocker, "I am a file, not a folder");
    auto dl = std::make_shared<Downloader>();
    Recorder rec;
    rec.attach(*dl);
    // The first path treats a plain file as a folder; the second ends in a slash and so names no
    // file.
    dl->startBatch({{server.url("/p.png"), blocker + "/p.png"}, {server.url("/p.png"), h.dataDir() + "/"}}, "x");
    ASSERT_TRUE(framesUntil(h, [&] { return rec.finished() == 2; }));
    ASSERT_EQ(rec.errors.size(), 2u);
    // The errors do not come in batch order: the missing file name, from the second entry, is
    // reported before the failed write of the first.
    EXPECT_NE(rec.errors[0].message.find("no file name"), std::string::npos) << rec.errors[0].message;
    EXPECT_NE(rec.errors[1].message.find("cannot write"), std::string::npos) << rec.errors[1].message;
    EXPECT_EQ(readAll(blocker), "I am a file, not a folder");
    // Both paths were turned down before the server was asked for anything.
    EXPECT_EQ(server.totalHits(), 0);
}
