// Every store key the game's code spells out is one of the stored keys: a key
// misspelt in one screen (say "loadingImages" where "laodingImages" is stored)
// would read a default for ever and never fail a play-through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "StoreKeys.h"
#include "harness.h"

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> storedKeys() {
    const std::string header = readAll(std::filesystem::path(engine::testing::sourceDir()) / "src/StoreKeys.h");
    std::set<std::string> out;
    const std::regex def(R"re(inline constexpr const char\* k\w+ = "([^"]+)")re");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), def); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    out.erase(keys::kNothing);
    return out;
}

}  // namespace

TEST(StoreKeys, EveryKeySpeltOutInTheCodeIsAStoredKey) {
    const std::set<std::string> known = storedKeys();
    ASSERT_GE(known.size(), 25u) << "the key header could not be read";
    const std::regex call(R"re((?:get|set)(?:Bool|Int|String|Float)\(\s*"([^"]*)")re");
    int literals = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(engine::testing::sourceDir()) /
                                                                  "src")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readAll(e.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            ++literals;
            EXPECT_TRUE(known.count((*it)[1])) << e.path().filename().string() << " uses the store key \""
                                              << (*it)[1] << "\", which the game does not keep";
        }
    }
    RecordProperty("literal_keys", literals);
}
