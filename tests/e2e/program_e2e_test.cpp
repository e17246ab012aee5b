// The real program, headless, driven by a script and checked on its trace.
#include <gtest/gtest.h>

#include "ActivityScenes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/Promotion.h"
#include "engine/json.h"
#include "http_server.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program as a child process and judges it by its exit code, its error output and a
// trace of JSON lines. play() and runProgram() make a scratch folder, run the command, read the
// trace into this struct and delete the folder; the tests then pick events by their `ev` member
// and compare scenes, animations, sounds and shots. The window tests start a virtual X server
// before calling play(), and the signal test forks the program itself because it needs its process
// id.
struct ProgramRun {
    int code = -1;
    std::vector<engine::Json> lines;
    std::string err;
    // Copies the matching lines in trace order, so an index or a comparison of whole lists also
    // checks the order of events.
    std::vector<engine::Json> of(const std::string& ev) const {
        std::vector<engine::Json> out;
        for (auto& l : lines)
            if (l.str("ev") == ev) out.push_back(l);
        return out;
    }
};

// Runs wobblebee headless with the script text; the trace comes on stdout.
// With `relative`, the script and an "assets" link to the packaged assets are in the
// folder the program runs in, and both are named relative to it. `environment` is set
// for the program alone (an `env` command line's words).
ProgramRun play(const std::string& script, const std::string& extraArgs = "", bool fromFile = false,
                bool headless = true, bool relative = false, const std::string& environment = "") {
    const fs::path dir = fs::temp_directory_path() / ("wbe2e-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(std::rand()));
    fs::create_directories(dir / "data");
    if (!fromFile) std::ofstream(dir / "script.txt") << script;
    std::string scriptPath = fromFile ? script : (dir / "script.txt").string();
    std::string args = extraArgs;
    if (relative) {
        fs::create_directory_symlink(fs::path(WB_SOURCE_DIR) / "assets", dir / "assets");
        scriptPath = "script.txt";
        args += " --assets assets";
    }
    // Shots in a script land in the folder the program runs in.
    const std::string cmd = "cd " + dir.string() + " && " + (environment.empty() ? "" : "env " + environment + " ") +
                            std::string(WB_WOBBLEBEE) + (headless ? " --headless" : "") + " --trace - --data " +
                            (dir / "data").string() + " --script " + scriptPath + " " + args + " > " +
                            (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    ProgramRun r;
    const int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);) {
        engine::Json j = engine::Json::parse(line);
        if (j) r.lines.push_back(j);
    }
    std::stringstream es;
    es << std::ifstream(dir / "err.txt").rdbuf();
    r.err = es.str();
    fs::remove_all(dir);
    return r;
}

// Nothing on the way was missing or refused.
void expectNoWarnings(const ProgramRun& r) {
    // EXPECT and not ASSERT, so that one run lists every bad log line with its tag and text.
    for (auto& l : r.of("log"))
        EXPECT_TRUE(l.str("level") != "warn" && l.str("level") != "error") << l.str("tag") << ": " << l.str("text");
}

// No two voice lines sound at once: each "voice" line lasts its secs, or up to its cut.
void expectOneVoiceAtATime(const ProgramRun& r) {
    struct Said {
        std::string file;
        double from, to;
        int id;
    };
    std::vector<Said> said;
    for (auto& l : r.lines) {
        if (l.str("ev") == "voice")
            said.push_back({l.str("file"), l.num("t"), l.num("t") + l.num("secs"), static_cast<int>(l.num("id"))});
        if (l.str("ev") == "voice-cut")
            for (auto& s : said)
                if (s.id == static_cast<int>(l.num("id"))) s.to = std::min(s.to, l.num("t"));
    }
    EXPECT_FALSE(said.empty());
    for (size_t i = 1; i < said.size(); ++i)
        EXPECT_GE(said[i].from + 0.0015, said[i - 1].to)  // times to the millisecond
            << said[i].file << " at " << said[i].from << " over " << said[i - 1].file << " until " << said[i - 1].to;
}

// Every activity's first words come after its advert has closed, and none under it.
void expectNothingSaidUnderTheAdvert(const ProgramRun& r, int activities) {
    int checked = 0;
    double asked = -1, closed = -1;
    bool firstHeard = true;
    for (auto& l : r.lines) {
        const std::string ev = l.str("ev");
        if (ev == "host" && l.str("msg") == "loadAdMobInterstitial") asked = l.num("t"), closed = -1, firstHeard = false;
        if (ev == "log" && l.str("text") == "i am called onCloseReturn" && asked >= 0) closed = l.num("t");
        if (ev != "voice" || asked < 0) continue;
        EXPECT_GE(closed, asked) << l.str("file") << " at " << l.num("t") << " under the advert asked for at " << asked;
        if (!firstHeard) {
            firstHeard = true;
            ++checked;
            EXPECT_NE(l.str("file").find("start.mp3"), std::string::npos) << "the opening prompt comes first";
        }
    }
    EXPECT_EQ(checked, activities);
}

}  // namespace

TEST(Program, StartUpWritesItsSettingsAndChangesScene) {
    ProgramRun r = play("wait 1\nquit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Each key has to be written at least once; the order and repeated writes do not matter.
    std::vector<std::string> keys;
    for (auto& s : r.of("store")) keys.push_back(s.str("key"));
    for (const char* k : {"scaleY", "adData", "soundState", "effectState", "firstStart", "touchState", "bannerAllowed",
                          "useCase", "load", "show", "isAdLoaded"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), k), keys.end()) << k;
    auto scenes = r.of("scene");
    // The second scene is read by index below, so the test has to stop here if there is none.
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].str("layer"), "Policy");
    EXPECT_NEAR(scenes[1].num("t"), 0.9, 0.1);  // 0.4 s wait and a 0.5 s fade
    auto exits = r.of("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].num("code"), 0);
}

TEST(Program, ScriptFaultsGiveTheirExitCodes) {
    struct Case {
        const char* script;
        int code;
    };
    // Code 3 stands for a tap on a node that is not there and 4 for an expect-scene that does not
    // hold. Code 2 is for lines the program refuses, among them a rub whose last number is
    // 300000000 and a wait of inf.
    for (const Case& c : {Case{"wait 0.1\ntap noSuchNode\n", 3}, Case{"expect-scene MainMenu\n", 4},
                          Case{"jump 3\n", 2}, Case{"wait 0.1\nrub 10 10 20 20 300000000\n", 2},
                          Case{"wait inf\n", 2}}) {
        ProgramRun r = play(c.script);
        EXPECT_EQ(r.code, c.code) << c.script << "\n" << r.err;
    }
}

TEST(Program, FoldersAndScriptsNamedFromTheCurrentDirectory) {
    ProgramRun r = play("wait 7.5\nexpect-scene MainMenu\nquit\n", "", false, true, true);
    ASSERT_EQ(r.code, 0) << r.err;
    // A clean exit is not taken as proof that the linked assets were found: the log is searched
    // for unreadable or missing files, and the splash's timeline must have played.
    int missing = 0;
    for (auto& l : r.of("log"))
        if (l.str("text").find("cannot be read") != std::string::npos ||
            l.str("text").find("not found") != std::string::npos)
            ADD_FAILURE() << l.str("text") << " (" << ++missing << ")";
    bool logo = false;
    for (auto& a : r.of("anim")) logo = logo || a.str("anim") == "timeLineSN";
    EXPECT_TRUE(logo) << "the splash's logo did not play";
}

namespace {

// A script that plays from the title into an activity (or through the whole morning):
// the screens it passes, the reward panels that came, every photo it asks for taken,
// nothing missing or refused on the way, and what that activity itself must show.
struct PlayThrough {
    const char* name;
    const char* script;  // in tests/scripts/
    const char* args;
    std::vector<std::string> screensAfterTheMap;  // after the start-up screens, the menu and the map
    int panels;                                   // 0: the activity ends in free play
    std::function<void(const ProgramRun&)> showsItsOwn;
};

// The files the script's `shot` lines name.
std::vector<std::string> shotsOf(const fs::path& script) {
    std::ifstream in(script);
    std::vector<std::string> files;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("shot ", 0) == 0) files.push_back(line.substr(5));
    return files;
}

int animsNamed(const ProgramRun& r, const std::string& anim) {
    int n = 0;
    for (auto& a : r.of("anim")) n += a.str("anim") == anim;
    return n;
}

void teaCornerAnswersInTurn(const ProgramRun& r) {
    std::vector<std::string> tea;
    for (auto& a : r.of("anim"))
        if (a.str("node") == "teaMaking") tea.push_back(a.str("anim"));
    EXPECT_EQ(tea, (std::vector<std::string>{"milkAni", "milkW", "sugarAni", "sugarW", "waterAni", "waterW",
                                             "kattleAni", "kattleW", "cookiesAni"}));
}

void fourMakeUpsEachDelightTheChild(const ProgramRun& r) {
    int delighted = 0, flights = 0;
    for (auto& e : r.of("effect")) {
        if (e.str("file").rfind("sounds/dressUp/speaking/", 0) == 0) ++delighted;
        if (e.str("file") == "completion-2.mp3") ++flights;
    }
    EXPECT_EQ(flights, 4);
    EXPECT_EQ(delighted, 4);
}

// Plain "cheese" and "tomato" reached the counter's toppings: both landed, in turn.
void plainNamesReachTheToppings(const ProgramRun& r) {
    std::string said;
    for (auto& e : r.of("effect")) {
        const std::string f = e.str("file");
        if (f.find("sandwich-making/speaking/") != std::string::npos) said += f.substr(f.rfind('/') + 1) + ";";
    }
    EXPECT_NE(said.find("apply-cheese.mp3;vegetables-added (1).mp3;vegetables-added (2).mp3;"), std::string::npos)
        << said;
}

void thePepperIsCutLast(const ProgramRun& r) { EXPECT_GE(animsNamed(r, "pepperW"), 1); }

void twelveGoodsInTheCart(const ProgramRun& r) {
    int pickUps = 0;
    for (auto& e : r.of("effect")) pickUps += e.str("file") == "sounds/shopping-scene/items-dragged.mp3";
    EXPECT_EQ(animsNamed(r, "itemInCart"), 12);
    EXPECT_EQ(pickUps, 13) << "twelve goods, the apples taken twice";
}

// Nine items landed, three on each child.
void threeItemsOnEachChild(const ProgramRun& r) {
    int landed = 0, reactions[3] = {0, 0, 0};
    for (auto& e : r.of("effect")) landed += e.str("file") == "sounds/completion-2.mp3";
    for (auto& a : r.of("anim"))
        for (int i = 0; i < 3; ++i)
            if (a.str("node") == "char" + std::to_string(i + 1) && a.str("anim").rfind("ani", 0) == 0) ++reactions[i];
    EXPECT_EQ(landed, 9);
    for (int n : reactions) EXPECT_EQ(n, 3);
}

std::vector<std::string> theWholeMorning() {
    std::vector<std::string> screens;
    for (int n = 1; n <= activityCount(); ++n) screens.push_back(activityClassName(n));
    screens.insert(screens.end(), {"GamePlaySceneSnapShot", "MainMenu"});
    return screens;
}

std::vector<PlayThrough> playThroughs() {
    return {
        {"WakeUp", "awake.txt", "", {"GamePlaySceneAwake"}, 1, {}},
        {"Shopping", "shopping.txt", "", {"GamePlaySceneShopping"}, 1, twelveGoodsInTheCart},
        {"SpaToFreePlay", "spa.txt", "--seed 3", {"GamePlaySceneSpaAndMakeUp"}, 0, fourMakeUpsEachDelightTheChild},
        {"DressUpToFreePlay", "dressup.txt", "--seed 4", {"GamePlaySceneDressUp"}, 0, threeItemsOnEachChild},
        {"WashAndCut", "wash_cut.txt", "", {"GamePlaySceneWashCut"}, 1, thePepperIsCutLast},
        {"SandwichByPlainNames", "sandwich.txt", "", {"GamePlaySceneSandwich"}, 1, plainNamesReachTheToppings},
        {"Juice", "juice.txt", "", {"GamePlaySceneJuiceMaking"}, 1, teaCornerAnswersInTurn},
        {"Cleaning", "cleaning.txt", "", {"GamePlaySceneCleaning"}, 1, {}},
        {"Eating", "eating.txt", "", {"GamePlaySceneEating"}, 1, {}},
        {"DishWashingToTheSnapshotAndHome", "dishwashing.txt", "",
         {"GamePlaySceneDishWashing", "GamePlaySceneSnapShot", "MainMenu"}, 1, {}},
        // Every activity but the two that end in free play gives its panel.
        {"TheWholeMorningFromTheTitleToTheSnapshot", "morning.txt", "", theWholeMorning(), activityCount() - 2, {}},
    };
}

// Its name alone, so that each case has a plain name for ctest.
void PrintTo(const PlayThrough& p, std::ostream* os) { *os << p.name; }

class ScriptPlaysThrough : public ::testing::TestWithParam<PlayThrough> {};

}  // namespace

TEST_P(ScriptPlaysThrough, ItsScreensPanelsAndPhotos) {
    const PlayThrough& p = GetParam();
    const fs::path script = fs::path(WB_SOURCE_DIR) / "tests/scripts" / p.script;
    ProgramRun r = play(script.string(), p.args, true);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> scenes;
    for (auto& s : r.of("scene")) scenes.push_back(s.str("layer"));
    std::vector<std::string> expected = {"Policy", "Splash", "MainMenu", "GamePlaySceneSelection"};
    expected.insert(expected.end(), p.screensAfterTheMap.begin(), p.screensAfterTheMap.end());
    EXPECT_EQ(scenes, expected);
    EXPECT_EQ(animsNamed(r, "ToyRewardGiven"), p.panels);
    const std::vector<std::string> shots = shotsOf(script);
    ASSERT_FALSE(shots.empty());
    for (const std::string& file : shots) {
        bool taken = false;
        for (auto& c : r.of("capture")) {
            const std::string path = c.str("path");
            taken = taken || (c.boolean("ok") && path.size() > file.size() &&
                              path.compare(path.size() - file.size() - 1, std::string::npos, "/" + file) == 0);
        }
        EXPECT_TRUE(taken) << file << " was not taken";
    }
    if (p.showsItsOwn) p.showsItsOwn(r);
    expectNoWarnings(r);
    expectOneVoiceAtATime(r);
    int activities = 0;
    for (const std::string& s : p.screensAfterTheMap) activities += s != "GamePlaySceneSnapShot" && s != "MainMenu";
    expectNothingSaidUnderTheAdvert(r, activities);
}

// The whole morning on the phone and tablet shapes children have, with the drawings kept
// in shape: the same screens, panels and photos as the exact fit (taps by node name land
// through the view), and every view the trace gives has one scale and shows at most
// 1440 x 720 points, the whole design area in it. The desktop's banner makes room on the
// way, so the view changes at least once.
class MorningKeepingShapes : public ::testing::TestWithParam<const char*> {};

TEST_P(MorningKeepingShapes, PlaysThroughWithOneScale) {
    const fs::path script = fs::path(WB_SOURCE_DIR) / "tests/scripts/morning.txt";
    ProgramRun r = play(script.string(), std::string("--view shapes --size ") + GetParam(), true);
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> scenes;
    for (auto& s : r.of("scene")) scenes.push_back(s.str("layer"));
    std::vector<std::string> expected = {"Policy", "Splash", "MainMenu", "GamePlaySceneSelection"};
    const std::vector<std::string> morning = theWholeMorning();
    expected.insert(expected.end(), morning.begin(), morning.end());
    EXPECT_EQ(scenes, expected);
    EXPECT_EQ(animsNamed(r, "ToyRewardGiven"), activityCount() - 2);
    int captured = 0;
    for (auto& c : r.of("capture")) captured += c.boolean("ok");
    EXPECT_EQ(captured, static_cast<int>(shotsOf(script).size()) + 1) << "every shot and the last photo";
    int keepingShapes = 0;
    for (auto& v : r.of("view")) {
        if (v.str("policy") != "keep-shapes") continue;
        ++keepingShapes;
        EXPECT_DOUBLE_EQ(v.num("scaleX"), v.num("scaleY"));
        json_t* vis = v["visible"].get();
        ASSERT_TRUE(json_is_array(vis) && json_array_size(vis) == 4);
        const double x = json_number_value(json_array_get(vis, 0)), y = json_number_value(json_array_get(vis, 1));
        const double w = json_number_value(json_array_get(vis, 2)), h = json_number_value(json_array_get(vis, 3));
        EXPECT_LE(x, 0.01);
        EXPECT_LE(y, 0.01);
        EXPECT_GE(x + w, 959.99);
        EXPECT_GE(y + h, 639.99);
        EXPECT_LE(w, 1440.01);
        EXPECT_LE(h, 720.01);
    }
    EXPECT_GE(keepingShapes, 2) << "set, then made smaller for the banner";
    expectNoWarnings(r);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MorningKeepingShapes,
                         ::testing::Values("2400x1080", "2340x1080", "1920x1080", "1280x800", "2048x1536", "960x640"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string("At") + i.param; });

// One voice at a time and the words after the advert mend faults: they hold as the game
// first was too.
TEST(Program, AsOriginalTheMorningStillSaysOneLineAtATimeAndNothingUnderTheAdvert) {
    ProgramRun r = play(std::string(WB_SOURCE_DIR) + "/tests/scripts/morning.txt", "--as-original", true);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(r.of("voice").empty());
    expectOneVoiceAtATime(r);
    expectNothingSaidUnderTheAdvert(r, 10);
}

INSTANTIATE_TEST_SUITE_P(Program, ScriptPlaysThrough, ::testing::ValuesIn(playThroughs()),
                         [](const ::testing::TestParamInfo<PlayThrough>& i) { return std::string(i.param.name); });

// A photo is drawn at the end of its frame: the line after a shot waits for the next frame,
// so the picture shows the moment the script stands at, not the tap after it.
TEST(Program, AShotIsTakenBeforeTheTapOnTheLineAfterIt) {
    ProgramRun r = play("wait 11.5\ntap playBtn\nwait 5\ntap rect0\nwait 8\nshot alarm.png\ntap clock\nwait 0.5\nquit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // -1 means not seen yet; the loop keeps the first place of each event.
    int capture = -1, wokeUp = -1;
    // Places in the trace are compared and not times, so the order is clear even when two events
    // carry the same time.
    for (size_t i = 0; i < r.lines.size(); ++i) {
        if (r.lines[i].str("ev") == "capture" && capture < 0) capture = static_cast<int>(i);
        if (r.lines[i].str("ev") == "anim" && r.lines[i].str("anim") == "kidsAwake" && wokeUp < 0)
            wokeUp = static_cast<int>(i);
    }
    ASSERT_GE(capture, 0);
    // Checked on its own because a missing answer, left at -1, would otherwise fail the comparison
    // below with a message about the photo.
    ASSERT_GE(wokeUp, 0) << "the clock did not answer";
    EXPECT_LT(capture, wokeUp) << "the photo was drawn after the tap";
}

namespace {

// Runs the script in a real window under a virtual X server (skipped where there is none).
ProgramRun playInAWindow(const std::string& script, const std::string& extraArgs, bool fromFile) {
    // The server picks a free display and writes its number once it listens, so two
    // window tests running at once never share (or kill) one server.
    const fs::path numberFile = fs::temp_directory_path() / ("wbxvfb-" + std::to_string(::getpid()) + "-" +
                                                              std::to_string(std::rand()));
    const std::string start = "Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>" + numberFile.string() +
                              " > /dev/null 2>&1 & echo $! ";
    FILE* pipe = popen(start.c_str(), "r");
    int xpid = 0;
    if (!pipe || fscanf(pipe, "%d", &xpid) != 1) return {-1, {}, "Xvfb could not be started"};
    pclose(pipe);
    std::string display;
    // A loaded machine (the whole test run at once) can take many seconds to start a server.
    for (int i = 0; i < 600 && display.empty(); ++i) {
        std::ifstream in(numberFile);
        std::string line;
        if (std::getline(in, line) && !line.empty() && in.good()) display = line;
        else usleep(100 * 1000);
    }
    fs::remove(numberFile);
    if (display.empty()) {
        ::kill(xpid, SIGTERM);
        return {-1, {}, "Xvfb gave no display number within 60 s"};
    }
    // A real window, drawn by SDL's software renderer (no GL stack to drag in). Set for the
    // program only: a headless run may be starting beside it.
    ProgramRun r = play(script, extraArgs, fromFile, false, false,
                        "-u SDL_VIDEODRIVER DISPLAY=:" + display +
                            " SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0");
    ::kill(xpid, SIGTERM);
    return r;
}

// The shell's lookup gives 0 only if the command is found, and its output is thrown away.
bool haveXvfb() { return std::system("command -v Xvfb > /dev/null 2>&1") == 0; }

// Wake-up, home, the map's first room again and the clock: every screen on the way
// answered, headless or in a window.
void checkHomeAndAgain(const ProgramRun& r) {
    // A failed ASSERT returns from this helper only, not from the test that called it; here that
    // is enough, as the callers do nothing after it.
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> scenes;
    for (auto& s : r.of("scene")) scenes.push_back(s.str("layer"));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                                "GamePlaySceneAwake", "GamePlaySceneSelection",
                                                "GamePlaySceneAwake"}));
    // Both keep the time of the last match. If the second morning opens at 40 s, an answer at 20 s
    // from the first one is not enough; with no answer at all the value stays -1 and fails too.
    double lastAwake = -1, kidsAwake = -1;
    for (auto& l : r.lines) {
        if (l.str("ev") == "scene" && l.str("layer") == "GamePlaySceneAwake") lastAwake = l.num("t");
        if (l.str("ev") == "anim" && l.str("anim") == "kidsAwake") kidsAwake = l.num("t");
    }
    EXPECT_GT(kidsAwake, lastAwake) << "the clock of the second morning did not answer";
}

}  // namespace

TEST(Program, HomeThenTheFirstRoomAgainAnswers) {
    checkHomeAndAgain(play(std::string(WB_SOURCE_DIR) + "/tests/scripts/awake-home-again.txt", "", true));
}

TEST(Program, PlaysInAWindow) {
    // The skip returns from the test at once, so the lines below can count on a server being
    // installed.
    if (!haveXvfb()) GTEST_SKIP() << "no Xvfb: the window test was skipped";
    ProgramRun r = playInAWindow("wait 2\nshot window.png\nquit\n", "--size 1200x600", false);
    ASSERT_EQ(r.code, 0) << r.err;
    auto caps = r.of("capture");
    ASSERT_EQ(caps.size(), 1u);
    EXPECT_TRUE(caps[0].boolean("ok"));
    bool window = false;
    // The size in the log has to match the --size option given above, which shows that the option
    // reached the window.
    for (auto& l : r.of("log"))
        if (l.str("text").rfind("window 1200x600", 0) == 0) window = true;
    EXPECT_TRUE(window) << r.err;
}

// The game's own events, with their game times: what a window run must share with a
// headless one.
std::vector<std::pair<std::string, double>> gameEvents(const ProgramRun& r) {
    std::vector<std::pair<std::string, double>> out;
    for (auto& l : r.lines) {
        const std::string ev = l.str("ev");
        if (ev == "scene") out.emplace_back(ev + " " + l.str("layer"), l.num("t"));
        if (ev == "anim") out.emplace_back(ev + " " + l.str("node") + " " + l.str("anim"), l.num("t"));
        if (ev == "effect") out.emplace_back(ev + " " + l.str("file"), l.num("t"));
        if (ev == "exit") out.emplace_back(ev, l.num("t"));
    }
    return out;
}

// The same script in a window steps the game as headless does: every scene, animation
// and sound at the same game time (within a frame), and the same end.
TEST(Program, HomeThenTheFirstRoomAgainAnswersInAWindowAtTheHeadlessGameTimes) {
    if (!haveXvfb()) GTEST_SKIP() << "no Xvfb: the window test was skipped";
    const std::string script = std::string(WB_SOURCE_DIR) + "/tests/scripts/awake-home-again.txt";
    // The headless run beside the window's: it takes seconds, the window the script's time.
    std::future<ProgramRun> headlessRun = std::async(std::launch::async, [&] { return play(script, "--seed 7", true); });
    const ProgramRun window = playInAWindow(script, "--seed 7", true);
    const ProgramRun headless = headlessRun.get();
    checkHomeAndAgain(window);
    ASSERT_EQ(headless.code, 0) << headless.err;
    const auto w = gameEvents(window), h = gameEvents(headless);
    ASSERT_EQ(w.size(), h.size());
    for (size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i].first, h[i].first) << "event " << i;
        EXPECT_NEAR(w[i].second, h[i].second, 1.0 / 30 + 1e-3) << w[i].first;
    }
}

// Headless frames run far faster than real time; against a promotion server they
// must still see the answers when a real-time run would, so that the menu's exit
// panel is the rich one every time, not on a fast machine only.
TEST(Program, AgainstAPromotionServerTheMenuGetsTheRichExitPanelEveryTime) {
    engine::testing::HttpServer server;
    // One real picture from the assets serves for all three addresses, so the program gets data it
    // can decode.
    std::stringstream png;
    png << std::ifstream(fs::path(WB_SOURCE_DIR) / "assets/misc/home.png", std::ios::binary).rdbuf();
    // The rules name their pictures by full address, so these have to be built from the address of
    // this very server.
    const std::string pic = server.url("/pics/");
    server.serve(Promotion::kExitRulesPath,
                 "<ids>com.a.one,com.b.two,com.c.three,com.d.four</ids><img>" + pic + "exit.png</img>");
    server.serve(Promotion::kStartRulesPath, "a=on|b=on|useCase=3|load=5|show=1|ids=com.t.a,com.t.b,com.t.c,com.t.d|"
                                             "thumb=" + pic + "thumbs.png|pro=com.p.a|proImg=" + pic + "promo.png");
    for (const char* p : {"/pics/exit.png", "/pics/thumbs.png", "/pics/promo.png"})
        server.serve(p, png.str(), 200, "image/png");
    const char* script = "wait 9\nexpect-scene MainMenu\nkey back\nwait 1\nquit\n";
    int rich = 0;
    // play() gives each run a new process and an empty data folder, so no run can profit from
    // answers an earlier one has stored.
    for (int run = 0; run < 10; ++run) {
        ProgramRun r = play(script, "--promo-url " + server.base());
        ASSERT_EQ(r.code, 0) << r.err;
        // Only the menu's overlay logs as "mainAd"; it lays its panel out as the menu comes in.
        bool richOnMenu = false;
        for (auto& l : r.of("log"))
            richOnMenu = richOnMenu || (l.str("tag") == "mainAd" && l.str("text").find("rate-us") != std::string::npos);
        rich += richOnMenu;
        // Reported inside the loop so that the failing run is named; the sum after the loop gives
        // the overall figure.
        EXPECT_TRUE(richOnMenu) << "run " << run << ": the menu had the plain exit panel";
    }
    EXPECT_EQ(rich, 10);
}

namespace {
// Runs the program with these arguments (no script), the trace to a file.
ProgramRun runProgram(const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("wbe2e-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(std::rand()));
    fs::create_directories(dir / "data");
    // Unlike play(), this does not change folder, so a relative path in `args` counts from the
    // folder the tests run in.
    const std::string cmd = std::string(WB_WOBBLEBEE) + " --trace " + (dir / "trace.txt").string() + " --data " +
                            (dir / "data").string() + " " + args + " > /dev/null 2> " + (dir / "err.txt").string();
    ProgramRun r;
    const int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir / "trace.txt");
    // If the program stops before it writes a trace, the file cannot be read, the loop ends at
    // once and `lines` stays empty.
    for (std::string line; std::getline(in, line);)
        if (engine::Json j = engine::Json::parse(line)) r.lines.push_back(j);
    std::stringstream es;
    es << std::ifstream(dir / "err.txt").rdbuf();
    r.err = es.str();
    fs::remove_all(dir);
    return r;
}
}  // namespace

// Ten minutes of game time of taps, drags, rubs and back keys, half of them what the
// game asks: no crash (and, in the sanitizer build, no leak), no screen stuck, the
// morning's screens reached and a room finished.
TEST(Program, TheMonkeyPlaysTenMinutesWithoutAStuckScreen) {
    ProgramRun r = runProgram("--monkey 7 --seconds 600");
    ASSERT_EQ(r.code, 0) << r.err;
    std::string summary;
    for (auto& l : r.of("log"))
        if (l.str("tag") == "monkey" && l.str("text").find("s of game time:") != std::string::npos)
            summary = l.str("text");
    ASSERT_FALSE(summary.empty()) << "no monkey summary in the trace";
    EXPECT_EQ(summary.rfind("600 s", 0), 0u) << summary;
    std::set<std::string> screens;
    for (auto& sc : r.of("scene")) screens.insert(sc.str("layer"));
    // Past the start-up screens into the menu, the map and at least one activity.
    EXPECT_TRUE(screens.count("MainMenu")) << summary;
    EXPECT_TRUE(screens.count("GamePlaySceneSelection")) << summary;
    EXPECT_GE(screens.size(), 5u) << summary;
    // Half of its gestures are what the game asks: in ten minutes it finishes a room,
    // and its last line says which.
    EXPECT_NE(summary.find("; reached: "), std::string::npos) << summary;
    EXPECT_NE(summary.find("finished "), std::string::npos) << summary;
    EXPECT_NE(summary.find("panel "), std::string::npos) << summary;
    ASSERT_FALSE(r.of("exit").empty());
    EXPECT_EQ(r.of("exit").back().num("code"), 0);
}

// A script that is a folder used to end the program on an uncaught exception (134).
TEST(Program, AScriptThatIsAFolderIsRefusedByName) {
    const fs::path folder = fs::temp_directory_path() / ("wbe2e-script-folder-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ProgramRun r = runProgram("--headless --script " + folder.string());
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find(folder.string() + " cannot be read: it is a folder"), std::string::npos) << r.err;
    fs::remove_all(folder);
}

TEST(Program, AnAssetsFolderWithoutScenesIsRefused) {
    const fs::path empty = fs::temp_directory_path() / ("wbe2e-empty-" + std::to_string(::getpid()));
    fs::create_directories(empty / "scenes");
    // Two ways to be wrong: a folder that exists but has an empty "scenes" inside, and a path that
    // does not exist. Both have to end in the same code and message.
    for (const std::string& where : {empty.string(), (empty / "nothing-here").string()}) {
        ProgramRun r = runProgram("--headless --seconds 1 --assets " + where);
        EXPECT_EQ(r.code, 2) << where;
        EXPECT_NE(r.err.find("no game in assets folder"), std::string::npos) << r.err;
    }
    fs::remove_all(empty);
}

// A kill while the game plays: the loop ends at the next frame, the trace gets its
// exit line, and the settings written so far are on disk.
TEST(Program, SigtermAndSigintEndTheHeadlessLoopCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        const fs::path dir = fs::temp_directory_path() / ("wbe2e-sig-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(sig));
        fs::create_directories(dir / "data");
        const std::string trace = (dir / "trace.txt").string(), data = (dir / "data").string();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            freopen("/dev/null", "w", stderr);
            execl(WB_WOBBLEBEE, WB_WOBBLEBEE, "--headless", "--seconds", "1000000", "--trace", trace.c_str(), "--data",
                  data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The handlers are there before the first scene: the kill comes as soon as the
        // trace shows one (the cap only keeps a broken build from hanging the test).
        bool sceneSeen = false;
        for (int i = 0; i < 3000 && !sceneSeen; ++i) {
            std::ifstream in(trace);
            for (std::string line; !sceneSeen && std::getline(in, line);)
                sceneSeen = engine::Json::parse(line).str("ev") == "scene";
            if (!sceneSeen) usleep(20000);
        }
        ASSERT_TRUE(sceneSeen) << "no scene in the trace";
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal, not ended by it";
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        std::ifstream in(trace);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        engine::Json j = engine::Json::parse(last);
        EXPECT_EQ(j.str("ev"), "exit") << last;
        EXPECT_EQ(j.num("code"), 128 + sig);
        fs::remove_all(dir);
    }
}

TEST(Program, RoomsFinishedKeepTheirStarsOnTheMapAcrossRestarts) {
    // Wake-up, then shopping, each in a run of its own on one data folder; a third run
    // opens the map. --as-original on the same folder shows none.
    const fs::path data = fs::temp_directory_path() / ("wbe2e-stars-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, because the first run has to
    // start with no finished rooms.
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string scripts = std::string(WB_SOURCE_DIR) + "/tests/scripts/";
    // Returns the value written last in that run, or an empty string if the key was not written.
    auto stored = [](const ProgramRun& r) {
        std::string v;
        for (auto& s : r.of("store"))
            if (s.str("key") == "roomsFinished") v = s.str("value");
        return v;
    };
    // play() deletes its own scratch folder after each run, so what carries over to the next one
    // is in this shared folder alone.
    ProgramRun awake = play(scripts + "awake.txt", "--data " + data.string(), true);
    ASSERT_EQ(awake.code, 0) << awake.err;
    EXPECT_EQ(stored(awake), "1");
    ProgramRun shop = play(scripts + "shopping.txt", "--data " + data.string(), true);
    ASSERT_EQ(shop.code, 0) << shop.err;
    // The second run writes the full list, so it must have read the 1 stored by the first and
    // added its own number.
    EXPECT_EQ(stored(shop), "1,2");

    const std::string toMap = "wait 11.5\ntap playBtn\nwait 1.8\nexpect-scene GamePlaySceneSelection\nwait 1\nquit\n";
    // An empty result means that no such line was logged, which is what the last run expects.
    auto starsLine = [](const ProgramRun& r) {
        for (auto& l : r.of("log"))
            if (l.str("text").find("stars on the rooms") != std::string::npos) return l.str("text");
        return std::string();
    };
    ProgramRun map = play(toMap, "--data " + data.string());
    ASSERT_EQ(map.code, 0) << map.err;
    EXPECT_EQ(starsLine(map), "stars on the rooms of activities 1,2");
    // The folder still holds 1,2, as the run before has just shown, so a missing line here comes
    // from the option and not from lost data.
    ProgramRun plain = play(toMap, "--as-original --data " + data.string());
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(starsLine(plain), "");
    fs::remove_all(data);
}

// Every room gets its star, the spa's and the dress-up's too (they end without a reward
// panel): after the whole morning, an --as-original run on the same folder shows none and
// keeps them, and a third run shows all ten.
TEST(Program, TheWholeMorningStarsAllTenRooms) {
    const fs::path data = fs::temp_directory_path() / ("wbe2e-tenstars-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    ProgramRun morning = play(std::string(WB_SOURCE_DIR) + "/tests/scripts/morning.txt", "--data " + data.string(), true);
    ASSERT_EQ(morning.code, 0) << morning.err;
    std::string stored;
    for (auto& s : morning.of("store"))
        if (s.str("key") == "roomsFinished") stored = s.str("value");
    EXPECT_EQ(stored, "1,2,3,4,5,6,7,8,9,10");

    const std::string toMap = "wait 11.5\ntap playBtn\nwait 1.8\nexpect-scene GamePlaySceneSelection\nwait 1\nquit\n";
    auto starsLine = [](const ProgramRun& r) {
        for (auto& l : r.of("log"))
            if (l.str("text").find("stars on the rooms") != std::string::npos) return l.str("text");
        return std::string();
    };
    ProgramRun plain = play(toMap, "--as-original --data " + data.string());
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(starsLine(plain), "");
    ProgramRun third = play(toMap, "--data " + data.string());
    ASSERT_EQ(third.code, 0) << third.err;
    EXPECT_EQ(starsLine(third), "stars on the rooms of activities 1,2,3,4,5,6,7,8,9,10");
    fs::remove_all(data);
}

TEST(Program, TheGateIsOnlyThereWhenAskedForAndAScriptPassesItByName) {
    // Left without a quit so that taps on the gate's keys can be put in before the end.
    const std::string toMoreGames = "wait 11.5\ntap moreGames\nwait 0.5\n";
    auto urls = [](const ProgramRun& r) { return r.of("url").size(); };
    ProgramRun plain = play(toMoreGames + "quit\n", "--seed 5");
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(urls(plain), 1u);
    EXPECT_TRUE(plain.of("gate").empty());

    ProgramRun asked = play(toMoreGames + "quit\n", "--seed 5 --parental-gate");
    ASSERT_EQ(asked.code, 0) << asked.err;
    // With the gate up, the tap alone opens no link; the trace gets one gate event instead, and it
    // carries the answer.
    EXPECT_EQ(urls(asked), 0u);
    ASSERT_EQ(asked.of("gate").size(), 1u);
    const std::string answer = asked.of("gate")[0].str("answer");
    ASSERT_EQ(answer.size(), 3u);

    // The same run again draws the same question: its answer, key by key, opens the link.
    std::string keys;
    // Each digit becomes a tap of its own: an answer of 123 gives taps on parentalGate/1,
    // parentalGate/2 and parentalGate/3, in that order.
    for (char d : answer) keys += std::string("tap parentalGate/") + d + "\n";
    ProgramRun passed = play(toMoreGames + keys + "wait 0.5\nquit\n", "--seed 5 --parental-gate");
    ASSERT_EQ(passed.code, 0) << passed.err;
    ASSERT_EQ(passed.of("gate").size(), 2u);
    // If the same seed drew another question, the keys typed would be wrong; this check tells that
    // case apart from a gate that refuses a right answer.
    EXPECT_EQ(passed.of("gate")[0].str("answer"), answer);
    EXPECT_EQ(passed.of("gate")[1].str("state"), "passed");
    // Passing the gate has to open the link exactly once, as the run without a gate did.
    ASSERT_EQ(urls(passed), 1u);
    EXPECT_EQ(passed.of("url")[0].str("url"), "market://search?q=pub:Mellowick+Studio");
}
