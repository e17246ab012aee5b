// The asset check itself, on fixture tables over tests/fixtures/assets: a table that
// matches the files passes, and each kind of missing name is reported with its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "assets/check.h"
#include "assets/manifest.h"
#include "engine/files.h"

namespace {

using assets::Problem;
using assets::ScreenAssets;

// The manifest's search paths are added as they stand, under the fixture root; the game's own
// folders are given as full paths from WB_SOURCE_DIR, which the build must define as a string.
engine::Files fixtureFiles() {
    engine::Files f;
    f.setAssetRoot(std::string(WB_SOURCE_DIR) + "/tests/fixtures/assets");
    for (const auto& p : assets::searchPaths()) f.addSearchPath(p);
    // The example scene also uses shared pictures, sounds and particle files of the game.
    f.addSearchPath(std::string(WB_SOURCE_DIR) + "/assets");
    f.addSearchPath(std::string(WB_SOURCE_DIR) + "/assets/misc");
    return f;
}

// What the code of a screen built on the example scene would declare.
ScreenAssets exampleTable() {
    ScreenAssets t;
    t.screen = "Example";
    // Nodes are named in three ways: by bare name, by a path that may run into a referenced scene
    // file (kid/mainBone), and by a path anchored with a leading slash, which may not skip a
    // level. The cases below break entries by index, so the room must stay first and the kid
    // second.
    t.sceneFiles = {
        {"exampleRoom.csb",
         {"home", "kid", "tapSparkle", "kid/mainBone", "kid/faceBone/eyes", "exampleRoom/kid/hair", "/kid/mainBone"},
         {"btnCome", "kidJump"}},
        {"exampleKid.csb", {"mainBone", "headBone", "leftArm"}, {"breathing", "ani0"}},
    };
    t.pictures = {"home.png", "exampleKid/head.png"};
    t.sounds = {"sounds/selection.mp3"};
    t.particles = {"particles/click.plist"};
    return t;
}

// Used only in failure messages; an empty list gives an empty string.
std::string listed(const std::vector<Problem>& ps) {
    std::string s;
    for (const auto& p : ps) s += p.describe() + "\n";
    return s;
}

TEST(AssetCheck, AMatchingTablePasses) {
    const auto problems = assets::checkScreen(exampleTable(), fixtureFiles());
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// Each case breaks the example table one way and names the one problem it must cause.
TEST(AssetCheck, EachMissingNameIsReportedWithItsFile) {
    // The expected problem reads screen, file, kind, name. The file is empty when the table itself
    // asks for something that is not there, even a scene file, and filled when the fault lies
    // inside a scene file that was found. The "breathing" case shows that animations, unlike
    // nodes, are not looked up through references: the kid has it, but the room that refers to the
    // kid does not.
    const struct {
        const char* label;
        std::function<void(ScreenAssets&)> breakIt;
        Problem expected;
    } cases[] = {
        {"missing node", [](ScreenAssets& t) { t.sceneFiles[0].nodes.push_back("bed"); },
         {"Example", "exampleRoom.csb", "node", "bed"}},
        {"missing bone inside a ref", [](ScreenAssets& t) { t.sceneFiles[0].nodes.push_back("kid/tailBone"); },
         {"Example", "exampleRoom.csb", "node", "kid/tailBone"}},
        {"node under the wrong ancestor",
         [](ScreenAssets& t) { t.sceneFiles[0].nodes.push_back("home/mainBone"); },
         {"Example", "exampleRoom.csb", "node", "home/mainBone"}},
        {"anchored path skipping a level",
         [](ScreenAssets& t) { t.sceneFiles[0].nodes.push_back("/kid/headBone"); },
         {"Example", "exampleRoom.csb", "node", "/kid/headBone"}},
        {"missing animation", [](ScreenAssets& t) { t.sceneFiles[1].animations.push_back("sleeping"); },
         {"Example", "exampleKid.csb", "animation", "sleeping"}},
        {"animation of the other file",
         [](ScreenAssets& t) { t.sceneFiles[0].animations.push_back("breathing"); },
         {"Example", "exampleRoom.csb", "animation", "breathing"}},
        {"missing scene file", [](ScreenAssets& t) { t.sceneFiles.push_back({"nowhere.csb", {"a"}, {}}); },
         {"Example", "", "scene file", "nowhere.csb"}},
        {"missing picture", [](ScreenAssets& t) { t.pictures.push_back("nothing.png"); },
         {"Example", "", "picture", "nothing.png"}},
        {"missing sound", [](ScreenAssets& t) { t.sounds.push_back("sounds/none.mp3"); },
         {"Example", "", "sound", "sounds/none.mp3"}},
        {"missing particle file", [](ScreenAssets& t) { t.particles.push_back("particles/none.plist"); },
         {"Example", "", "particle file", "particles/none.plist"}},
    };
    for (const auto& c : cases) {
        // A fresh copy for every case, so that the breaks do not add up and each can be held to a
        // single problem.
        ScreenAssets t = exampleTable();
        c.breakIt(t);
        const auto problems = assets::checkScreen(t, fixtureFiles());
        // Must stop the test when it fails, since problems[0] is read next. Exactly one also means
        // that a break may not set off follow-on reports.
        ASSERT_EQ(problems.size(), 1u) << c.label << ":\n" << listed(problems);
        const Problem& p = problems[0];
        EXPECT_EQ(p.screen, c.expected.screen) << c.label;
        EXPECT_EQ(p.file, c.expected.file) << c.label;
        EXPECT_EQ(p.what, c.expected.what) << c.label;
        EXPECT_EQ(p.name, c.expected.name) << c.label;
    }
}

// Leaves the screen out of the comparison; file, kind and name must all match within the same
// problem.
bool has(const std::vector<Problem>& ps, const std::string& file, const std::string& what, const std::string& name) {
    return std::any_of(ps.begin(), ps.end(),
                       [&](const Problem& p) { return p.file == file && p.what == what && p.name == name; });
}

// A broken scene file: what its own nodes name is checked too, not only what the code asks.
TEST(AssetCheck, ABrokenSceneFileReportsWhatItsNodesName) {
    ScreenAssets t;
    t.screen = "Broken";
    // The node "fizz" and the animation "wiggle" do exist, as the exact count below leaves no room
    // for a report on them. The second file is listed with nothing asked of it, so its one problem
    // comes from reading it alone.
    t.sceneFiles = {{"broken.csb", {"fizz"}, {"wiggle"}}, {"notJson.csb", {}, {}}};
    const auto ps = assets::checkScreen(t, fixtureFiles());
    const struct {
        const char* file;
        const char* what;
        const char* name;
    } expected[] = {
        {"broken.csb", "picture", "lost.png"},
        {"broken.csb", "scene file", "ghost.csb"},
        {"broken.csb", "reference without a cycle", "broken.csb"},
        {"broken.csb", "node of a timeline track", "nobody"},
        {"particles/brokenTexture.plist", "texture", "particles/missing.png"},
        {"particles/brokenTexture.plist", "such key", "maxParticle"},
    };
    for (const auto& e : expected) EXPECT_TRUE(has(ps, e.file, e.what, e.name)) << e.what << " " << e.name << "\n" << listed(ps);
    // Matches only the beginning, up to the line number, and leaves the rest of the parser's
    // message free.
    const bool notJson = std::any_of(ps.begin(), ps.end(), [](const Problem& p) {
        return p.file == "notJson.csb" && p.what.rfind("valid JSON (line 2", 0) == 0;
    });
    EXPECT_TRUE(notJson) << listed(ps);
    // Six from the table and the JSON one make seven. Together with the searches above this rules
    // out extra reports, whatever order they come in.
    EXPECT_EQ(ps.size(), std::size(expected) + 1) << listed(ps);
}

TEST(AssetCheck, DescribeNamesScreenFileAndMissingName) {
    // The file's part of the text is left out altogether when it is empty, as the second line
    // shows.
    EXPECT_EQ((Problem{"MainMenu", "MainMenu.csb", "node", "playBtn"}).describe(),
              "MainMenu: MainMenu.csb: no node \"playBtn\"");
    EXPECT_EQ((Problem{"shared", "", "picture", "home.png"}).describe(), "shared: no picture \"home.png\"");
}

}  // namespace
