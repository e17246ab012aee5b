// The program's command line: what it takes, and what it refuses before anything runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "engine/app.h"

using namespace engine;

namespace {
// As main() does: the engine takes its flags, the game the rest.
bool parse(std::vector<std::string> args, AppOptions& o, std::string& err, GameOptions* game = nullptr) {
    // The program's name takes the first place, as in a real argv, and the engine's parser does
    // not hand it on with the rest. The list was passed by value, so the insertion leaves the
    // caller's table of cases alone.
    args.insert(args.begin(), "wobblebee");
    std::vector<char*> argv;
    // These pointers reach into the strings held by args, so args must not grow or change from
    // here until the parsers return. That is why the insertion comes first: it may move every
    // string.
    for (auto& a : args) argv.push_back(a.data());
    std::vector<std::string> rest;
    GameOptions own;
    // The game's parser runs only if the engine's succeeds, so err keeps the engine's message when
    // that one refuses. With no game given, the game's options land in a local and are dropped,
    // but a refusal still shows in the result.
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, rest, err) &&
           parseGameOptions(rest, game ? *game : own, err);
}
}  // namespace

TEST(CommandLine, BadNumbersAreRefusedWithTheOptionNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Some rows are well formed and still refused: 16384x16384 for its size, and --monkey 1 for
    // standing beside --script. A flag alone at the end lacks its value. "Shapes" against the
    // accepted "shapes" shows that case counts.
    const Case refused[] = {
        {{"--seconds", "abc"}, "--seconds"},
        {{"--seconds", "-5"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--size", "960x640junk"}, "--size"},
        {{"--size", "16384x16384"}, "--size"},
        {{"--size", "960"}, "--size"},
        {{"--size", "x640"}, "--size"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},
        {{"--monkey", "many"}, "--monkey"},
        {{"--monkey", "1", "--script", "s.txt"}, "--monkey"},
        {{"--seconds"}, "--seconds"},
        // Plain decimal only: what strtol and strtod take beyond it is refused.
        {{"--seconds", "0x10"}, "--seconds"},
        {{"--seconds", "1e3"}, "--seconds"},
        {{"--seconds", " 5"}, "--seconds"},
        {{"--seconds", "+5"}, "--seconds"},
        {{"--seconds", "5."}, "--seconds"},
        {{"--seconds", "1.2.3"}, "--seconds"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--seed", "+3"}, "--seed"},
        {{"--monkey", " 7"}, "--monkey"},
        {{"--size", "+960x640"}, "--size"},
        {{"--size", "960x 640"}, "--size"},
        {{"--view", "wide"}, "--view"},
        {{"--view", "Shapes"}, "--view"},
        {{"--view"}, "--view"},
    };
    for (const Case& c : refused) {
        // Options and message are new for each row, so a message left by the row before cannot
        // satisfy the search below.
        AppOptions o;
        std::string err;
        // The size check covers the rows that hold a flag with no value, where args[1] does not
        // exist.
        EXPECT_FALSE(parse(c.args, o, err)) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

TEST(CommandLine, GoodValuesAreTaken) {
    AppOptions o;
    std::string err;
    ASSERT_TRUE(parse({"--size", "1200x600", "--seconds", "2.5", "--seed", "42", "--monkey", "7"}, o, err)) << err;
    EXPECT_EQ(o.width, 1200);
    EXPECT_EQ(o.height, 600);
    EXPECT_DOUBLE_EQ(o.maxSeconds, 2.5);
    EXPECT_EQ(o.seed, 42);
    EXPECT_TRUE(o.monkey);
    EXPECT_EQ(o.monkeySeed, 7ul);
    EXPECT_TRUE(o.headless) << "the monkey plays headless";
}

// The engine keeps none of the game's flags: it hands them on in their order, values
// and all, and the game refuses what is nobody's.
TEST(CommandLine, TheGamesFlagsPassThroughTheEngineToTheGame) {
    AppOptions o;
    GameOptions g;
    std::string err;
    // The flags of both sides are interleaved on purpose: a parser that stopped at the first flag
    // it did not know, or parted a flag from its value, would fail one of the checks below.
    ASSERT_TRUE(parse({"--promo-url", "http://p", "--headless", "--no-ads", "--privacy-url", "https://q",
                       "--parental-gate", "--seed", "3", "--as-original", "--view", "shapes"},
                      o, err, &g))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 3);
    EXPECT_EQ(g.promoUrl, "http://p");
    EXPECT_EQ(g.privacyUrl, "https://q");
    EXPECT_TRUE(g.noAds);
    EXPECT_TRUE(g.parentalGate);
    EXPECT_TRUE(g.asOriginal);
    EXPECT_TRUE(g.keepShapes);
    // A fresh GameOptions, since g already has keepShapes set. The first --view turns it on and
    // the second must turn it off again.
    GameOptions fit;
    ASSERT_TRUE(parse({"--view", "shapes", "--view", "fit"}, o, err, &fit)) << err;
    EXPECT_FALSE(fit.keepShapes) << "the last --view counts";

    // Here the engine's parser is called alone, so that what it leaves over can be seen. The "-"
    // after --trace is taken as that flag's value and must not turn up in rest.
    std::vector<std::string> rest;
    std::vector<std::string> argv = {"wobblebee", "--no-ads", "--trace", "-", "--promo-url", "http://p"};
    std::vector<char*> ptrs;
    for (auto& a : argv) ptrs.push_back(a.data());
    ASSERT_TRUE(parseCommandLine(static_cast<int>(ptrs.size()), ptrs.data(), o, rest, err)) << err;
    EXPECT_EQ(rest, (std::vector<std::string>{"--no-ads", "--promo-url", "http://p"}));
    EXPECT_EQ(o.trace, "-");

    // One stray looks like a flag and one is a bare word. err is shared by both rounds, but each
    // looks for its own word, so the message about --bogus cannot pass for one about extra.
    for (const char* stray : {"--bogus", "extra"}) {
        AppOptions fresh;
        EXPECT_FALSE(parse({"--headless", stray}, fresh, err));
        EXPECT_NE(err.find(stray), std::string::npos) << err;
    }
}

// A value that names nothing is refused with the flag and the value named, before
// anything plays: an empty folder or file (which would quietly mean "the default"), a
// script that is a folder or is not there.
TEST(CommandLine, EmptyValuesAndUnreadableScriptsAreRefusedByName) {
    namespace fs = std::filesystem;
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("wbcmd-" + std::to_string(::getpid()));
    fs::create_directories(dir / "a-folder");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before any parser looks at it.
    std::ofstream(dir / "script.txt") << "wait 1\n";
    // Making a link does not require its target to exist. gone.txt is never made, so the link is
    // there but opening it fails.
    fs::create_symlink(dir / "gone.txt", dir / "dangling.txt");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    };
    // Each row lists every piece of text the message must hold. The dangling link asks only for
    // its path, with no wording for the reason.
    const Case refused[] = {
        {{"--data", ""}, {"--data", "empty"}},
        {{"--script", ""}, {"--script", "empty"}},
        {{"--trace", ""}, {"--trace", "empty"}},
        {{"--assets", ""}, {"--assets", "empty"}},
        {{"--script", (dir / "a-folder").string()}, {(dir / "a-folder").string(), "folder"}},
        {{"--script", (dir / "missing.txt").string()}, {(dir / "missing.txt").string(), "No such file"}},
        {{"--script", (dir / "dangling.txt").string()}, {(dir / "dangling.txt").string()}},
    };
    for (const Case& c : refused) {
        AppOptions o;
        std::string err;
        EXPECT_FALSE(parse(c.args, o, err)) << c.args[0] << " '" << c.args[1] << "'";
        for (const std::string& m : c.mentions) EXPECT_NE(err.find(m), std::string::npos) << err;
    }
    AppOptions o;
    std::string err;
    // The counterpart to the refusals: a real file and a real folder from the same place are
    // taken, so the rows above fail for their values and not for where they lie.
    EXPECT_TRUE(parse({"--script", (dir / "script.txt").string(), "--data", dir.string()}, o, err)) << err;
    EXPECT_EQ(o.script, (dir / "script.txt").string());
    // The checks above are all EXPECT, which carry on after a failure, so this cleanup is still
    // reached. An ASSERT would return early and leave the folder behind.
    fs::remove_all(dir);
}
