// The promotion rules and their pictures, against a real server on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/Promotion.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/store.h"
#include "harness.h"
#include "http_server.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HttpServer;

namespace {

// The eight bytes a PNG begins with and 200 of filler, 208 in all. It cannot be drawn, but these
// tests only ask whether a picture was fetched and stored.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'p');

// The numbers 3, 7 and 2 differ from the defaults 2, 5 and 1, so finding them in the store proves
// that the rules were read. An empty promoUrl leaves the last entry in place with no value, which
// still parses.
std::string startRules(const std::string& base, const std::string& promoUrl) {
    return "a=on|b=off|useCase=3|load=7|show=2|ids=com.mellow.one,com.mellow.two,com.mellow.three,com.mellow.four|"
           "thumb=" + base + "/pics/thumbs.png|pro=com.mellow.promo|proImg=" + promoUrl;
}
// The tests compare the stored rules with this same text, so the server and the check must both
// use this function with the same base.
std::string exitRules(const std::string& base) {
    return "<ids>com.a.one,com.b.two,com.c.three,com.d.four</ids><img>" + base + "/pics/exit.png</img>";
}

// Promotion is one object for the whole process, so it is reset before and after each test;
// otherwise its download state and server address would carry over. The destructor's reset runs
// while the harness and server still exist, since members are destroyed after the destructor's
// body.
struct Net {
    Harness h;
    HttpServer server;
    Net() {
        Promotion::resetForTests();
        Promotion::instance()->setServerBase(server.base());
        // As the splash leaves them at every launch.
        Store& st = h.store();
        st.setBool("laodingImages", true);
        // All three start false, so a flag found true later must have been set by a download.
        st.setBool("downloadAdImageComplete", false);
        st.setBool("downloadExitImageComplete", false);
        st.setBool("downloadThumbImageComplete", false);
        h.run(Scene::create());
    }
    ~Net() { Promotion::resetForTests(); }
    // Returns false if the condition has not come true by the limit, so callers wrap it in
    // ASSERT_TRUE.
    bool settle(const std::function<bool()>& done) { return engine::testing::framesUntil(h, done, 5); }
    bool fileExists(const char* name) const { return std::filesystem::exists(h.dataDir() + "/" + name); }
    // Call it before callForLinks. A test that wants one thing to go wrong serves that path again
    // afterwards, and the later answer replaces the good one.
    void serveGood() {
        server.serve(Promotion::kStartRulesPath, startRules(server.base(), server.url("/pics/promo.png")));
        server.serve(Promotion::kExitRulesPath, exitRules(server.base()));
        for (const char* p : {"/pics/thumbs.png", "/pics/promo.png", "/pics/exit.png"})
            server.serve(p, kPng, 200, "image/png");
    }
};

}  // namespace

TEST(PromotionRules, StartRulesByPosition) {
    // The entry names differ from those in startRules, which shows that only the positions count.
    // The numbers include the edges load=0 and show=30, both accepted.
    auto r = Promotion::parseStartRules(
        "x=on|y=on|useCase=1|load=0|show=30|ids=a.b,c.d,e.f,g.h|t=http://h/t.png?x=1|p=old=com.x.y|q=https://h/p.png");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->switchA);
    EXPECT_TRUE(r->switchB);
    EXPECT_EQ(r->useCase, 1);
    EXPECT_EQ(r->load, 0);
    EXPECT_EQ(r->show, 30);
    EXPECT_EQ(r->thumbIds, (std::array<std::string, 4>{"a.b", "c.d", "e.f", "g.h"}));
    // Only the text after an entry's last '=' counts: "1" is no address, "com.x.y" an id.
    EXPECT_EQ(r->thumbUrl, "");
    EXPECT_EQ(r->promoId, "com.x.y");
    EXPECT_EQ(r->promoUrl, "https://h/p.png");

    // The three numbers are compared only when the text parses; in rejected rows they are just
    // filler.
    struct Case {
        const char* text;
        bool parses;
        int useCase, load, show;
    };
    // A wrong shape rejects the whole text, while a bad number only falls back to its default: 7,
    // 99 and -1 become 2, 5 and 1, and so do "x", "3.5" and an empty value. Empty picture
    // addresses and an empty promoted id do not reject the rules. The last row keeps load 30 and
    // show 0, which are in range.
    const Case cases[] = {
        {"NULL", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"a=on|b=on|u=2|l=5|s=1|ids=a.b,c.d,e.f|t=|p=|q=", false, 0, 0, 0},  // three ids
        {"a=on|b=on|u=2|l=5|s=1|ids=a.b,c.d,e.f,g.h|t=", false, 0, 0, 0},    // seven entries
        {"a=on|b=on|u|l=5|s=1|ids=a.b,c.d,e.f,g.h|t=|p=|q=", false, 0, 0, 0},  // no '='
        {"a=on|b=on|u=7|l=99|s=-1|ids=a.b,c.d,e.f,g.h|t=|p=|q=", true, 2, 5, 1},  // out of range: defaults
        {"a=on|b=on|u=x|l=3.5|s=|ids=a.b,c.d,e.f,g.h|t=|p=|q=", true, 2, 5, 1},
        {"a=on|b=on|u=3|l=30|s=0|ids=a.b,c.d,e.f,g.h|t=|p=|q=", true, 3, 30, 0},
    };
    for (const Case& c : cases) {
        auto p = Promotion::parseStartRules(c.text);
        EXPECT_EQ(p.has_value(), c.parses) << c.text;
        // Both conditions are needed: an empty result must not be dereferenced, and a row that
        // should not parse has no numbers to compare.
        if (p && c.parses) {
            EXPECT_EQ(p->useCase, c.useCase) << c.text;
            EXPECT_EQ(p->load, c.load) << c.text;
            EXPECT_EQ(p->show, c.show) << c.text;
        }
    }
}

TEST(PromotionRules, ExitRulesAndWhatTheyMayHold) {
    auto r = Promotion::parseExitRules("<ids>a,b,c,d</ids><img>http://u/x.png</img>");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ids, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_EQ(r->imageUrl, "http://u/x.png");

    // One fault each: the "NULL" placeholder, no text, three ids, then a missing opening ids tag,
    // closing ids tag and closing img tag.
    for (const char* bad : {"NULL", "", "<ids>a,b,c</ids><img>http://u</img>", "a,b,c,d</ids><img>http://u</img>",
                            "<ids>a,b,c,d<img>http://u</img>", "<ids>a,b,c,d</ids><img>http://u"})
        EXPECT_FALSE(Promotion::parseExitRules(bad)) << bad;

    // Ids that are not store package names open nothing; only web pictures download.
    auto odd = Promotion::parseExitRules("<ids>com.ok,1bad,has space,x..y</ids><img>file:///etc/passwd</img>");
    ASSERT_TRUE(odd);
    // A bad id is blanked in its own place and does not reject the rules, so the other ids keep
    // their positions.
    EXPECT_EQ(odd->ids, (std::array<std::string, 4>{"com.ok", "", "", ""}));
    EXPECT_EQ(odd->imageUrl, "");

    struct Id {
        const char* id;
        bool ok;
    };
    // Every part between dots must start with a letter, so an empty part or "1b" fails, while one
    // part alone is enough. Characters such as '&' and '=' are refused because they would change
    // the query of a store link built from the id.
    for (Id c : {Id{"com.mellowickstudio.Wobblebee", true}, Id{"a", true}, Id{"a_1.b2", true}, Id{"", false},
                 Id{".a", false}, Id{"a.", false}, Id{"a.1b", false}, Id{"a;rm", false}, Id{"a&b=c", false}})
        EXPECT_EQ(Promotion::isStoreId(c.id), c.ok) << c.id;
}

TEST(Promotion, GoodRulesAreStoredAndPicturesDownloadedOncePerProcess) {
    Net n;
    n.serveGood();
    Promotion::instance()->callForLinks();
    // The exit picture is awaited by its flag, the other two by their files, because their flags
    // end false and waiting for those would never finish.
    ASSERT_TRUE(n.settle([&] { return n.h.store().getBool("downloadExitImageComplete", false) &&
                                      n.fileExists("adImage.png") && n.fileExists("newImage.png"); }));
    Store& st = n.h.store();
    EXPECT_EQ(st.getInt("useCase"), 3);
    EXPECT_EQ(st.getInt("load"), 7);
    EXPECT_EQ(st.getInt("show"), 2);
    EXPECT_EQ(st.getString("rulesExitMetaResponce"), exitRules(n.server.base()));
    EXPECT_EQ(st.getString("exitImagePath"), n.h.dataDir() + "/exitImage.png");
    EXPECT_EQ(st.getString("adImagePath"), n.h.dataDir() + "/adImage.png");
    EXPECT_EQ(st.getString("newImagePath"), n.h.dataDir() + "/newImage.png");
    // Kept as they are: these two end false though their pictures are stored.
    ASSERT_TRUE(n.settle([&] { return Promotion::instance()->completionCounter() == 3; }));
    // The default is true, so this passes only if false was really stored; a missing key would
    // fail it.
    EXPECT_FALSE(st.getBool("downloadAdImageComplete", true));
    EXPECT_FALSE(st.getBool("downloadThumbImageComplete", true));

    // A second call asks for the start rules again but downloads nothing again.
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(n.settle([&] { return n.server.hits(Promotion::kStartRulesPath) == 2; }));
    // Extra frames after the second request, so that a repeated download would have time to reach
    // the server and be counted below.
    engine::testing::framesFor(n.h, 0.3);
    EXPECT_EQ(n.server.hits(Promotion::kExitRulesPath), 1);  // the exit picture is stored: not asked again
    for (const char* p : {"/pics/thumbs.png", "/pics/promo.png", "/pics/exit.png"}) EXPECT_EQ(n.server.hits(p), 1) << p;
}

TEST(Promotion, EmptyOrUnsafePictureAddressesDownloadNothing) {
    Net n;
    n.serveGood();
    // Replaces the good start rules with ones whose promotion address is empty; the thumbnail
    // address stays good.
    n.server.serve(Promotion::kStartRulesPath, startRules(n.server.base(), ""));
    n.server.serve(Promotion::kExitRulesPath, "<ids>a.b,c.d,e.f,g.h</ids><img>file:///etc/hostname</img>");
    Promotion::instance()->callForLinks();
    // The thumbnail's arrival shows that the start rules were handled, so the missing promotion
    // picture below is not merely one that has yet to be asked for.
    ASSERT_TRUE(n.settle([&] { return n.fileExists("newImage.png"); }));
    engine::testing::framesFor(n.h, 0.3);
    EXPECT_EQ(n.server.hits("/pics/promo.png"), 0);
    EXPECT_FALSE(n.fileExists("adImage.png"));
    EXPECT_FALSE(n.fileExists("exitImage.png"));
    // Holds both when the key was never written and when it was set back to "NULL".
    EXPECT_EQ(n.h.store().getString("adImagePath", "NULL"), "NULL");
}

TEST(Promotion, FailuresLeaveThePlainLayoutsAndTheDefaults) {
    // Each setup runs after Net's constructor, so it can replace the server address set there. The
    // first case needs none: nothing has been served, so every request is answered with 404.
    struct Case {
        const char* what;
        std::function<void(Net&)> setup;
    };
    const Case cases[] = {
        {"404 answers", [](Net&) {}},
        {"malformed rules",
         [](Net& n) {
             // Two entries instead of eight. Their values 1 and 3 differ from the stored 2 and 5,
             // so rules applied in part would show.
             n.server.serve(Promotion::kStartRulesPath, "useCase=1|load=3");
             n.server.serve(Promotion::kExitRulesPath, "<ids>only,two</ids>");
         }},
        {"over-size answers",
         [](Net& n) {
             // 2 << 20 is 2,097,152 bytes of 'x' for each answer.
             n.server.serve(Promotion::kStartRulesPath, std::string(2 << 20, 'x'));
             n.server.serve(Promotion::kExitRulesPath, std::string(2 << 20, 'x'));
         }},
        {"no server", [](Net&) { Promotion::instance()->setServerBase("http://127.0.0.1:" + std::to_string(HttpServer::closedPort())); }},
        {"offline (no server set)", [](Net&) { Promotion::instance()->setServerBase(""); }},
    };
    for (const Case& c : cases) {
        Net n;
        n.h.store().setInt("useCase", 2);
        n.h.store().setInt("load", 5);
        n.h.store().setInt("show", 1);
        c.setup(n);
        Promotion::instance()->callForLinks();
        // A fixed time, since failure gives no event that all five cases share to wait for.
        engine::testing::framesFor(n.h, 0.5);
        Store& st = n.h.store();
        EXPECT_EQ(st.getInt("useCase"), 2) << c.what;
        EXPECT_EQ(st.getInt("load"), 5) << c.what;
        EXPECT_EQ(st.getInt("show"), 1) << c.what;
        // Does not say what the store must hold, only that it must not parse; a missing key reads
        // as "NULL", which does not parse either.
        EXPECT_FALSE(Promotion::parseStartRules(st.getString("rulesMetaResponce", "NULL"))) << c.what;
        EXPECT_FALSE(Promotion::parseExitRules(st.getString("rulesExitMetaResponce", "NULL"))) << c.what;
        EXPECT_FALSE(st.getBool("downloadExitImageComplete", false)) << c.what;
        EXPECT_FALSE(n.fileExists("exitImage.png")) << c.what;
    }
}

TEST(Promotion, AFailedPictureClearsOnlyItsOwnKeys) {
    // A failed picture takes its rules and its flag with it, and nothing else: the
    // menu must not promote an app whose picture it has not got.
    struct Case {
        const char* picture;
        bool exitRulesKept, startRulesKept;
        const char* flag;  // the failed picture's completion flag, false at the end
        const char* file;  // never left in the writable folder
    };
    // The thumbnail's failure costs no rules, the exit picture's costs the exit rules and the
    // promotion picture's costs the start rules.
    const Case cases[] = {
        {"/pics/thumbs.png", true, true, "downloadThumbImageComplete", "newImage.png"},
        {"/pics/exit.png", false, true, "downloadExitImageComplete", "exitImage.png"},
        {"/pics/promo.png", true, false, "downloadAdImageComplete", "adImage.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Net n;
        n.serveGood();
        n.server.serve(c.picture, "gone", 404);
        Promotion::instance()->callForLinks();
        // Reaches three although one picture failed, so the counter counts finished downloads, not
        // successful ones. Waiting for it means that no late arrival can change the keys checked
        // below.
        ASSERT_TRUE(n.settle([&] { return Promotion::instance()->completionCounter() == 3; }));
        Store& st = n.h.store();
        // Whatever order the three arrived in.
        EXPECT_EQ(st.getString("rulesExitMetaResponce") != "NULL", c.exitRulesKept);
        EXPECT_EQ(st.getString("rulesMetaResponce") != "NULL", c.startRulesKept);
        EXPECT_FALSE(st.getBool(c.flag, true));
        // Where the exit rules survive, the exit picture must have come through too, with its flag
        // set and its text unchanged by the other picture's failure.
        if (c.exitRulesKept) {
            EXPECT_TRUE(st.getBool("downloadExitImageComplete", false));
            EXPECT_EQ(st.getString("rulesExitMetaResponce"), exitRules(n.server.base()));
        }
        EXPECT_FALSE(n.fileExists(c.file));
    }
}
