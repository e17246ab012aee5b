// The host bridge inside the process: outgoing texts, registrations, conversion of
// params, the banner-size report, and replies for layers that are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NDKHelper.h"
#include "engine/node.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Drives both directions of the helper in one process. Each test builds this fixture, which
// collects outgoing texts in `sent` and runs a scene with one layer in it; host texts go in
// through incoming(). A callback shows up only once h.frames() has stepped the scene, so the tests
// register, feed a text, step and then check. Registrations and the sink live in NDKHelper and not
// in the fixture, so they are cleared both on the way in and on the way out.
struct Bridge {
    Harness h;
    std::vector<std::string> sent;
    Layer* layer = nullptr;
    Bridge() {
        NDKHelper::clearSelectors();
        NDKHelper::setHostSink([this](const std::string& s) { sent.push_back(s); });
        Scene* s = Scene::create();
        layer = Layer::create();
        s->addChild(layer);
        h.run(s);
    }
    // This body runs before the members are destroyed, so the sink, which writes to `sent` through
    // `this`, is taken out while `sent` still exists. The selectors go too, since their lambdas
    // refer to locals of a test that is ending.
    ~Bridge() {
        NDKHelper::clearSelectors();
        NDKHelper::setHostSink(nullptr);
    }
    void incoming(const std::string& text) { NDKHelper::HandleIncomingText(text); }
};

}  // namespace

TEST(Bridge, OutgoingMessages) {
    Bridge b;
    SendMessageWithParams("");
    EXPECT_TRUE(b.sent.empty());
    SendMessageWithParams("hideAd");
    SendMessageWithParams("loadAdMobBanner", Value(ValueMap{{"bundleid", Value("loadADMob")}}));
    // Numbers and flags have no outgoing form: their members are left out.
    SendMessageWithParams("x", Value(ValueMap{{"n", Value(3)}, {"s", Value("\xc3\xa9t\xc3\xa9")},
                                               {"list", Value(ValueVector{Value("a"), Value(true)})}}));
    // Four calls give three texts: the empty name sends nothing at all, not even an empty object.
    ASSERT_EQ(b.sent.size(), 3u);
    EXPECT_EQ(b.sent[0], R"({"calling_method_name":"hideAd"})");
    EXPECT_EQ(b.sent[1], R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})");
    EXPECT_EQ(b.sent[2], R"({"calling_method_name":"x","calling_method_params":{"list":["a"],"s":"\u00E9t\u00E9"}})");
    // The same three messages also stand in the harness's event trace, in the order they were
    // sent.
    auto host = b.h.events("host");
    ASSERT_EQ(host.size(), 3u);
    EXPECT_EQ(host[1].str("msg"), "loadAdMobBanner");
}

TEST(Bridge, IncomingParamsAreConvertedAsTheTableSays) {
    Bridge b;
    Value got;
    int calls = 0;
    NDKHelper::AddSelector("g", "reply", [&](Node*, const Value& v) { got = v, ++calls; }, b.layer);
    b.incoming(R"({"calling_method_name":"reply","calling_method_params":
        {"value":3,"real":2.5,"yes":true,"no":false,"none":null,"s":"t","list":[1,"a",[false]],"obj":{"k":1}}})");
    EXPECT_EQ(calls, 0);  // not inside the native call: at the layer's next action update
    b.h.frames(1);
    ASSERT_EQ(calls, 1);
    // Numbers and flags reach the callback as strings, 3 as "3" and true as "1", and the
    // conversion goes down into nested lists and objects. A null member is dropped, so has() must
    // be false for it.
    EXPECT_EQ(got["value"], Value("3"));
    EXPECT_EQ(got["real"], Value("2.5"));
    EXPECT_EQ(got["yes"], Value("1"));
    EXPECT_EQ(got["no"], Value("0"));
    EXPECT_FALSE(got.has("none"));
    EXPECT_EQ(got["s"], Value("t"));
    EXPECT_EQ(got["list"], Value(ValueVector{Value("1"), Value("a"), Value(ValueVector{Value("0")})}));
    EXPECT_EQ(got["obj"]["k"], Value("1"));

    // No params: the callback gets nothing.
    b.incoming(R"({"calling_method_name":"reply"})");
    b.h.frames(1);
    EXPECT_EQ(calls, 2);
    // Until this second call `got` held the first message's map, so a null value here was handed
    // over by the callback.
    EXPECT_TRUE(got.isNull());
}

TEST(Bridge, FirstRegistrationWinsAndGroupsComeAndGo) {
    Bridge b;
    std::vector<std::string> calls;
    NDKHelper::AddSelector("AdSelectors", "onCloseReturn", [&](Node*, const Value&) { calls.push_back("first"); },
                           b.layer);
    NDKHelper::AddSelector("other", "onCloseReturn", [&](Node*, const Value&) { calls.push_back("second"); },
                           b.layer);
    b.incoming(R"({"calling_method_name":"onCloseReturn"})");
    b.h.frames(1);
    // Both registrations carry the same name, but one message makes one call.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    b.incoming(R"({"calling_method_name":"onCloseReturn"})");
    b.h.frames(1);
    // The second registration was kept while the first one shadowed it, so the same text reaches
    // it as soon as the group is removed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // With the first group gone, the entry of group "other" has moved up to index 0.
    NDKHelper::RemoveAtIndex(0);
    NDKHelper::RemoveAtIndex(5);  // out of range: nothing
    EXPECT_TRUE(NDKHelper::selectorList().empty());
}

TEST(Bridge, BadTextNamelessOrUnknownMessagesCallNothing) {
    Bridge b;
    int calls = 0;
    NDKHelper::AddSelector("g", "reply", [&](Node*, const Value&) { ++calls; }, b.layer);
    ::testing::internal::CaptureStderr();
    b.incoming("{\"calling_method_name\": \"reply\",\n  oops}");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("error: on line 2:"), std::string::npos) << err;
    // These three are well-formed JSON: an object without a name, a name with no registration, and
    // an array where an object is expected.
    b.incoming(R"({"calling_method_params":{"a":"b"}})");
    b.incoming(R"({"calling_method_name":"nobody"})");
    b.incoming(R"([1,2])");
    // Callbacks come at an update and not inside incoming(), so a zero count means something only
    // after frames have passed.
    b.h.frames(2);
    EXPECT_EQ(calls, 0);
}

TEST(Bridge, ReplyForAGoneLayerIsDropped) {
    Bridge b;
    int calls = 0;
    Layer* panel = Layer::create();
    b.layer->addChild(panel);
    NDKHelper::AddSelector("AdSelectors", "onCloseReturn", [&](Node*, const Value&) { ++calls; }, panel);
    // Gone before the reply arrives.
    panel->removeFromParent();
    b.incoming(R"({"calling_method_name":"onCloseReturn"})");
    b.h.frames(2);
    EXPECT_EQ(calls, 0);

    // Gone between the reply and the next update.
    Layer* other = Layer::create();
    b.layer->addChild(other);
    NDKHelper::AddSelector("x", "returnFromAD", [&](Node*, const Value&) { ++calls; }, other);
    b.incoming(R"({"calling_method_name":"returnFromAD"})");
    // The text has already come in, but its callback waits for the next update; taking the layer
    // out now must cancel that pending call.
    other->removeFromParent();
    b.h.frames(2);
    EXPECT_EQ(calls, 0);
}

TEST(Bridge, BannerSizeReport) {
    // `params` is raw JSON spliced into the message, so a case can hold a value of the wrong type.
    // `height` is read for accepted cases only.
    struct Case {
        const char* params;
        float frameHeight;
        bool accepted;
        int height;
    };
    const Case cases[] = {
        {R"({"bundleid":"90"})", 640, true, 90},
        {R"({"bundleid":"150px"})", 1080, true, 150},  // leading digits
        {R"({"bundleid":"abc"})", 640, false, 0},
        {R"({"bundleid":90})", 640, false, 0},  // not a string
        {R"({"bundleid":"99999999999999999999"})", 640, false, 0},
        {R"({"bundleid":"320"})", 640, false, 0},  // half the scene or more
        {R"({"bundleid":"-5"})", 640, false, 0},
    };
    for (const Case& c : cases) {
        // A fresh bridge for each case: the refused ones check that the keys are absent, which a
        // store left over from an accepted case would spoil.
        Bridge b;
        // The limit depends on the height: 320 is exactly half of 640 and is refused, so the bound
        // itself is already too much.
        b.h.director().setFrameSize(960, c.frameHeight);
        int calls = 0;
        NDKHelper::AddSelector("bannerSel", "returnFromBanner", [&](Node*, const Value&) { ++calls; }, b.layer);
        b.incoming(std::string(R"({"calling_method_name":"returnFromBanner","calling_method_params":)") + c.params +
                   "}");
        b.h.frames(1);
        EXPECT_EQ(calls, 0) << c.params;  // the report never reaches a selector
        if (c.accepted) {
            // The fallback -1 tells a missing entry apart from a stored height.
            EXPECT_EQ(b.h.store().getInt("adData", -1), c.height) << c.params;
            EXPECT_TRUE(b.h.store().getBool("scaleY", false));
            EXPECT_EQ(b.sent, (std::vector<std::string>{R"({"calling_method_name":"hideAd"})"}));
        } else {
            EXPECT_FALSE(b.h.store().has("adData")) << c.params;
            EXPECT_FALSE(b.h.store().has("scaleY"));
            EXPECT_TRUE(b.sent.empty());
        }
    }
}
