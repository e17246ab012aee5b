// The game's own asset tables against the packaged assets: every scene file, node,
// animation, picture, sound and particle file (with its texture) the code names exists.
#include <gtest/gtest.h>

#include <set>

#include "assets/check.h"
#include "assets/manifest.h"
#include "engine/files.h"

namespace {

engine::Files gameFiles() {
    engine::Files f;
    f.setAssetRoot(std::string(WB_SOURCE_DIR) + "/assets");
    for (const auto& p : assets::searchPaths()) f.addSearchPath(p);
    return f;
}

TEST(GameAssets, EveryNameEveryScreenDeclaresExists) {
    const engine::Files files = gameFiles();
    const auto problems = assets::checkAll(assets::allScreens(), files);
    for (const auto& p : problems) ADD_FAILURE() << p.describe();
    EXPECT_TRUE(problems.empty());
}

TEST(GameAssets, TablesHaveDistinctScreensAndSharedComesFirst) {
    const auto screens = assets::allScreens();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front().screen, "shared");
    std::set<std::string> names;
    for (const auto& s : screens) EXPECT_TRUE(names.insert(s.screen).second) << "twice: " << s.screen;
}

// Where the names land in assets/ through the root and the six search paths: a name with
// its folder ("sounds/bg.mp3") is found from the root, a bare one in its search path.
TEST(GameAssets, NamesResolveThroughTheSearchPathsInOrder) {
    const engine::Files files = gameFiles();
    const std::string root = std::string(WB_SOURCE_DIR) + "/assets/";
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"home.png", "misc/home.png"},
        {"Adloading/bar.png", "misc/Adloading/bar.png"},
        {"particles/endScene1.plist", "misc/particles/endScene1.plist"},
        {"particles/star.png", "misc/particles/star.png"},
        {"sounds/bg.mp3", "sounds/bg.mp3"},
        {"completion-2.mp3", "sounds/completion-2.mp3"},
        {"sounds/completion-2.mp3", "sounds/completion-2.mp3"},
        {"applyItem.mp3", "sounds/applyItem.mp3"},
    };
    for (const auto& c : cases) EXPECT_EQ(files.fullPathFor(c.name), root + c.path) << c.name;
}

}  // namespace
