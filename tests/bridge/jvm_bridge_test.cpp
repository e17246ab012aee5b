// The bridge through a real JVM: the host's Java classes call the exported native
// function, receive the game's messages in RecieveCppMessage, route them to the ads
// and photo adapters, and their answers come back on the game's frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store.h"
#include "file_text.h"
#include "engine/view.h"

namespace fs = std::filesystem;

namespace {
[[maybe_unused]] int countOf(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

// The host classes that must compile without Android: the bare JVM has none of its types.
const char* const kPlainHostClasses[] = {"AndroidNDKHelper", "Replies",   "HostLog",          "Ads",
                                         "Photos",           "NoAds",     "HostRouter",       "InterstitialSlot",
                                         "BannerSlot",       "PhotoSaver", "AssetCopy",  "PermittedPhotos"};

#if defined(WB_JAVAC) && defined(WB_JAVA)
// A sanitized build's library is loaded into the JVM with the sanitizer's runtime first; the
// JVM's own faults (it catches SIGSEGV on purpose) and its never-freed heap are not ours.
std::string jvmEnvironment() {
#ifdef WB_JVM_PRELOAD
    return std::string("LD_PRELOAD=") + WB_JVM_PRELOAD +
           " ASAN_OPTIONS=handle_segv=0:detect_leaks=0:allow_user_segv_handler=1:abort_on_error=1 ";
#else
    return "";
#endif
}

struct JvmRun {
    fs::path dir;
    std::string out, err;
    int compiled = -1, ran = -1;

    JvmRun(const std::string& mainClass, const std::string& lib, const std::string& extraArg = "") {
        dir = fs::temp_directory_path() / ("wbjvm-" + mainClass + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "classes");
        const std::string src = WB_SOURCE_DIR;
        std::string compile = std::string(WB_JAVAC) + " -Xlint:all -Werror -d " + (dir / "classes").string();
        for (const char* c : kPlainHostClasses)
            compile += " " + src + "/android-host/app/src/main/java/com/mellowickstudio/Wobblebee/" + c + ".java";
        compile += " " + src + "/tests/bridge/" + mainClass + ".java 2> " + (dir / "javac.err").string();
        compiled = std::system(compile.c_str());
        if (compiled != 0) {
            err = slurp(dir / "javac.err");
            return;
        }
        // The library keeps its store in the folder it is started in.
        const std::string run = "cd " + dir.string() + " && " + jvmEnvironment() + WB_JAVA + " -Xcheck:jni -cp classes " + mainClass +
                                " " + lib + " " + extraArg + " > out.txt 2> err.txt";
        ran = std::system(run.c_str());
        out = slurp(dir / "out.txt");
        err = slurp(dir / "err.txt");
    }
    ~JvmRun() { fs::remove_all(dir); }

    std::map<std::string, std::string> values() const {
        std::map<std::string, std::string> m;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (size_t eq = line.find('='); eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
        return m;
    }
};
#endif
}  // namespace

TEST(JvmBridge, ShippedLibraryTalksToTheHostClasses) {
#if !defined(WB_JNI_LIB) || !defined(WB_JAVAC) || !defined(WB_JAVA)
    GTEST_SKIP() << "no JDK or JNI headers at configure time: the JVM bridge test was skipped "
                    "(install default-jdk-headless)";
#else
    JvmRun jvm("BridgeCheck", WB_JNI_LIB);
    ASSERT_EQ(jvm.compiled, 0) << jvm.err;
    ASSERT_EQ(jvm.ran, 0) << jvm.err;
    // Two banner reports (one straight in, one queued and collected): each answered with hideAd.
    EXPECT_EQ(countOf(jvm.out, "hideBanner\n"), 2) << jvm.out;
    EXPECT_EQ(countOf(jvm.out, "\n"), 3) << "nothing but the two hideAd and done: " << jvm.out;
    EXPECT_NE(jvm.out.find("done"), std::string::npos);
    EXPECT_NE(jvm.err.find("error: on line 2:"), std::string::npos) << jvm.err;
    EXPECT_EQ(jvm.err.find("WARNING"), std::string::npos) << "JNI misuse: " << jvm.err;

    engine::Store store((jvm.dir / "store.db").string());
    EXPECT_EQ(store.getInt("adData", -1), 80);
    EXPECT_TRUE(store.getBool("scaleY", false));
#endif
}

TEST(JvmHost, RoutingAdaptersAndRepliesAgainstTheGame) {
#if !defined(WB_JNI_CHECK_LIB) || !defined(WB_JAVAC) || !defined(WB_JAVA)
    GTEST_SKIP() << "no JDK or JNI headers at configure time: the JVM host test was skipped "
                    "(install default-jdk-headless)";
#else
    const fs::path scratch = fs::temp_directory_path() / ("wbjvm-scratch-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    JvmRun jvm("HostCheck", WB_JNI_CHECK_LIB, scratch.string() + " " + WB_SOURCE_DIR + "/assets");
    fs::remove_all(scratch);
    ASSERT_EQ(jvm.compiled, 0) << jvm.err;
    ASSERT_EQ(jvm.ran, 0) << jvm.out << jvm.err;
    ASSERT_NE(jvm.out.find("\ndone\n"), std::string::npos) << jvm.out;
    EXPECT_EQ(jvm.err.find("WARNING"), std::string::npos) << "JNI misuse: " << jvm.err;
    auto v = jvm.values();

    // Each message the game sends reaches its one call; an unknown one is logged.
    const std::pair<const char*, const char*> routes[] = {
        {"hideAd", "hideBanner"},
        {"showAd", "showBanner"},
        {"loadAdMobBanner", "loadBanner"},
        {"requestAdMobInterstitial", "requestInterstitial"},
        {"loadAdMobInterstitial", "showInterstitial"},
        {"savePhoto", "savePhoto"},
        {"noSuchMessage", ""},
    };
    for (const auto& [msg, call] : routes) {
        SCOPED_TRACE(msg);
        EXPECT_EQ(v["route." + std::string(msg)], call);
        EXPECT_EQ(v["route." + std::string(msg) + ".log"].empty(), *call != '\0');
    }
    EXPECT_NE(v["route.noSuchMessage.log"].find("unknown host message \"noSuchMessage\""), std::string::npos);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v["unreadable." + std::to_string(i)], "/1") << i;
    EXPECT_EQ(v["route.late"], "showBanner");
    EXPECT_NE(v["route.throws.log"].find("adapter broke"), std::string::npos) << v["route.throws.log"];

    // The stand-in's banner: its report waits for the game's frame, is stored, and the
    // game's hideAd comes back to the adapter. A refresh of the banner reports nothing.
    EXPECT_EQ(v["banner.beforeFrame.adData"], "-1");
    EXPECT_EQ(v["banner.adData"], "90");
    EXPECT_EQ(v["banner.scaleY"], "true");
    EXPECT_EQ(v["banner.calls"], "loadBanner,hideBanner");
    EXPECT_EQ(v["banner.visible"], "false");
    EXPECT_EQ(v["banner.refresh.calls"], "");

    // The activity's loading overlay and the interstitial: whatever goes wrong (no
    // advert loaded yet, its load or its show failed), "onCloseReturn" comes and the
    // overlay goes before its own 6 s; only a host that never answers leaves it to its
    // own timing.
    struct Case {
        const char* behaviour;
        bool overlayAt3;
        const char* network;
        const char* logged;
    };
    const Case cases[] = {
        {"load-fails", false, "load,load", "interstitial failed to load: no fill"},
        {"show-fails", false, "load,present,load", "interstitial failed to show: activity gone"},
        {"throws", false, "load,present,load", "broken network"},
        {"closes", false, "load,present,load", ""},
        {"never-answers", false, "load", "no interstitial ready"},
        {"noads", false, "", ""},
        {"silent", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const std::string k = std::string("interstitial.") + c.behaviour;
        EXPECT_EQ(v[k + ".overlayAt1"], "true");
        EXPECT_EQ(v[k + ".overlayAt3"], c.overlayAt3 ? "true" : "false");
        EXPECT_EQ(v[k + ".loadingAt3"], c.overlayAt3 ? "true" : "false");
        EXPECT_EQ(v[k + ".network"], c.network);
        if (*c.logged) {
            EXPECT_NE(v[k + ".log"].find(c.logged), std::string::npos) << v[k + ".log"];
        }
    }

    // "savePhoto": the photo copied whole; a missing one or a refusing gallery logged.
    EXPECT_EQ(v["photo.present.kept"], "1");
    EXPECT_EQ(v["photo.present.same"], "true");
    EXPECT_EQ(v["photo.present.published"], "1");
    EXPECT_EQ(v["photo.missing.kept"], "0");
    EXPECT_NE(v["photo.missing.log"].find("no photo to keep"), std::string::npos);
    EXPECT_EQ(v["photo.refused.kept"], "0");
    EXPECT_EQ(v["photo.refused.published"], "0");
    EXPECT_NE(v["photo.refused.log"].find("could not be kept"), std::string::npos);

    // Where the gallery needs a grown-up's permission (Android 6 to 9): asked once a run,
    // the photo kept once allowed, and a refusal (or a question still open) said plainly.
    struct Asked {
        const char* answer;
        const char* questions;
        const char* kept;
        const char* logged;
    };
    const Asked asked[] = {
        {"held", "0", "2", ""},
        {"allows", "1", "2", "asking for the storage permission"},
        {"refuses", "1", "0", "the photo was not kept: the storage permission was refused"},
        {"unanswered", "1", "0", "the photo was not kept: the storage permission is not granted (asked once this run)"},
    };
    for (const Asked& a : asked) {
        SCOPED_TRACE(a.answer);
        const std::string k = std::string("permission.") + a.answer;
        EXPECT_EQ(v[k + ".questions"], a.questions);
        EXPECT_EQ(v[k + ".kept"], a.kept);
        EXPECT_NE(v[k + ".log"].find(a.logged), std::string::npos) << v[k + ".log"];
        if (std::string(a.answer) == "held") {
            EXPECT_EQ(v[k + ".log"].find("storage permission"), std::string::npos) << v[k + ".log"];
        }
    }
    EXPECT_NE(v["permission.refuses.log"].find("asked once this run"), std::string::npos) << "the second save asks again";

    // The packaged assets unpacked as plain files for the engine: all of them, byte for
    // byte; not again for the same install; a failed unpacking keeps the old folder whole
    // and leaves nothing behind; a new install leaves no stale file.
    EXPECT_EQ(v["assets.first"], "true");
    EXPECT_EQ(v["assets.files"], v["assets.packaged"]);
    EXPECT_GT(std::stoi(v["assets.files"].empty() ? "0" : v["assets.files"]), 100);
    EXPECT_EQ(v["assets.same"], "true");
    EXPECT_EQ(v["assets.again"], "true");
    EXPECT_EQ(v["assets.again.opens"], "0");
    EXPECT_EQ(v["assets.failed"], "false");
    EXPECT_EQ(v["assets.failed.kept"], "true");
    EXPECT_EQ(v["assets.failed.leftover"], "false");
    EXPECT_EQ(v["assets.failed.log"], "true");
    EXPECT_EQ(v["assets.second"], "true");
    EXPECT_EQ(v["assets.second.same"], "true");

    // An update writes only the files whose size or checksum changed (and the new one),
    // removes the one no longer packaged, and says so.
    EXPECT_EQ(v["assets.update"], "true");
    EXPECT_EQ(v["assets.update.same"], "true");
    EXPECT_FALSE(v["assets.update.expected"].empty());
    EXPECT_EQ(v["assets.update.written"], v["assets.update.expected"]);
    EXPECT_NE(v["assets.update.log"].find(": 3 copied, "), std::string::npos) << v["assets.update.log"];
    EXPECT_NE(v["assets.update.log"].find(" 1 removed"), std::string::npos) << v["assets.update.log"];
    // A failure half-way through them leaves the folder byte for byte as it was and no
    // staging behind; the next start finishes the update.
    EXPECT_EQ(v["assets.midway"], "false");
    EXPECT_EQ(v["assets.midway.kept"], "true");
    EXPECT_EQ(v["assets.midway.leftover"], "false");
    EXPECT_NE(v["assets.midway.log"].find("stays as it was"), std::string::npos) << v["assets.midway.log"];
    EXPECT_EQ(v["assets.retry"], "true");
    EXPECT_EQ(v["assets.retry.same"], "true");
    EXPECT_NE(v["assets.retry.log"].find(": 3 copied, "), std::string::npos) << v["assets.retry.log"];

    // The view on a 2400 x 1080 phone: shapes kept from the library's load; the host's
    // setKeepShapes(false), from a thread of its own, gives the exact fit at the game's next
    // frame and setKeepShapes(true) brings the kept shapes back. The corner buttons follow:
    // their distances to the screen's sides are the laid-out ones at each view's scale.
    auto described = [](engine::ViewPolicy p) {
        const engine::View view = engine::computeView(p, engine::Size(2400, 1080), engine::Size(960, 640));
        char text[128];
        std::snprintf(text, sizeof text, "%s %.4g %.4g %.0f %.0f", engine::viewPolicyName(p), view.scaleX, view.scaleY,
                      view.visible.size.width, view.visible.size.height);
        return std::make_pair(std::string(text), view.scaleX);
    };
    const auto [kept, keptScale] = described(engine::ViewPolicy::KeepShapes);
    const auto [exact, exactScale] = described(engine::ViewPolicy::ExactFit);
    ASSERT_NE(kept, exact);
    EXPECT_EQ(v["view.loaded"], kept);
    EXPECT_EQ(v["view.off.beforeFrame"], kept) << "the game's thread alone changes the view";
    EXPECT_EQ(v["view.off"], exact);
    EXPECT_EQ(v["view.on"], kept);
    // Pixels from the button's middle to the nearer side of the screen.
    auto fromSide = [&](const std::string& key) {
        const double x = std::stod(v[key].empty() ? "-1" : v[key]);
        return x < 0 ? -1.0 : std::min(x, 2400 - x);
    };
    for (const char* button : {"homeX", "nextX"}) {
        SCOPED_TRACE(button);
        const double keptAway = fromSide(std::string("view.loaded.") + button);
        const double exactAway = fromSide(std::string("view.off.") + button);
        ASSERT_GT(keptAway, 0);
        ASSERT_GT(exactAway, 0);
        EXPECT_NEAR(exactAway / keptAway, exactScale / keptScale, 0.02);
    }
    EXPECT_EQ(v["view.on.homeX"], v["view.loaded.homeX"]);
    EXPECT_EQ(v["view.on.nextX"], v["view.loaded.nextX"]);
#endif
}
