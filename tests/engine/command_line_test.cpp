// The program's command line: what it takes, and what it refuses before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app.h"

using namespace engine;

namespace {
// Puts a program name at index 0 and passes the parser a C-style argv, as main would. The char
// pointers lead into args, the local copy, so the insert must come before they are taken; a later
// one could move the strings.
bool parse(std::vector<std::string> args, AppOptions& o, std::string& err) {
    args.insert(args.begin(), "wobblebee");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, err);
}
}  // namespace

TEST(CommandLine, BadNumbersAreRefusedWithTheOptionNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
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
    };
    // Options and message are new for each row, so nothing left by an earlier refusal can satisfy
    // the checks.
    for (const Case& c : refused) {
        AppOptions o;
        std::string err;
        // The last row has an option with no value after it, hence the size test before args[1] is
        // read.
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
    // No headless option was passed; asking for the monkey is enough to turn it on.
    EXPECT_TRUE(o.headless) << "the monkey plays headless";
}
