// Opening links: what is accepted, what is refused, where an accepted link goes,
// and that the trace shows exactly the links handed on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/links.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {
// Installs a link handler for as long as the object lives, keeps each address it is given and
// gives the same fixed answer every time. The lambda holds this, so the object must stay where it
// was built. The destructor clears the handler and does not bring back an earlier one.
struct HandlerScope {
    std::vector<std::string> seen;
    explicit HandlerScope(bool answer) {
        setLinkHandler([this, answer](const std::string& u) {
            seen.push_back(u);
            return answer;
        });
    }
    ~HandlerScope() { setLinkHandler(nullptr); }
};

// Looks at the level as well as the tag, so other lines logged under the same tag do not change
// the count.
size_t warningsFrom(Harness& h, const char* tag) {
    size_t n = 0;
    for (auto& e : h.events("log", "tag", tag))
        if (e.str("level") == "warn") ++n;
    return n;
}
}  // namespace

class GoodLinks : public ::testing::TestWithParam<const char*> {};

TEST_P(GoodLinks, GoToTheHandlerAndTheTrace) {
    Harness h;
    HandlerScope handler(true);
    const std::string url = GetParam();
    EXPECT_TRUE(isOpenableLink(url));
    EXPECT_TRUE(openURL(url));
    EXPECT_EQ(handler.seen, std::vector<std::string>{url});
    auto ev = h.events("url");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].str("url"), url);
    EXPECT_EQ(warningsFrom(h, "links"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Links, GoodLinks,
                         ::testing::Values("market://details?id=com.mellowickstudio.wobblebee",
                                           "market://search?q=pub:Mellowick%20Studio",
                                           "https://example.com/apps?id=a.b&x=(1)", "http://127.0.0.1:8080/",
                                           "MARKET://details?id=x"));

class BadLinks : public ::testing::TestWithParam<std::string> {};

// The handler here would accept anything, so an empty seen list shows that the address was turned
// down before the handler was asked.
TEST_P(BadLinks, AreRefusedWithALogLineAndNotTraced) {
    Harness h;
    HandlerScope handler(true);
    const std::string url = GetParam();
    std::string why;
    EXPECT_FALSE(isOpenableLink(url, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(openURL(url));
    EXPECT_TRUE(handler.seen.empty());
    EXPECT_TRUE(h.events("url").empty());
    // One warning in total for the two calls above, so asking isOpenableLink and then openURL must
    // not report the same address twice.
    EXPECT_EQ(warningsFrom(h, "links"), 1u);
}

// The explicit length 22 keeps a NUL byte in the string: 20 characters up to "id=", then "a", then
// the NUL. Built from the bare literal, the string would end before it. The last entry is 8 + 9000
// = 9008 plain characters, so only its length can be the reason to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Links, BadLinks,
    ::testing::Values(std::string(""), std::string("market://details?id=a b"),
                      std::string("market://details?id=\"x\""), std::string("market://details?id='x'"),
                      std::string("market://details?id=a\\b"), std::string("market://details?id=a\nb"),
                      std::string("market://details?id=a\tb"), std::string("market://details?id=a\x7f"),
                      std::string("market://details?id=\xc3\xa9t\xc3\xa9"), std::string("market://details?id=a<b>"),
                      std::string("market://details?id=%zz"), std::string("market://details?id=%4"),
                      std::string("market://details?id=a\0b", 22), std::string("file:///etc/passwd"),
                      std::string("javascript:alert(1)"), std::string("intent://x#Intent;end"),
                      std::string("details?id=x"), std::string("market:"), std::string("https:/example.com"),
                      std::string(9000, 'a').insert(0, "https://")));

// The trace event records that the link was handed on, not that it was opened, so it is expected
// even though openURL returns false.
TEST(Links, AHandlerThatDeclinesIsStillTracedAndReported) {
    Harness h;
    HandlerScope handler(false);
    EXPECT_FALSE(openURL("market://details?id=x"));
    EXPECT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(h.events("url").size(), 1u);
    EXPECT_EQ(warningsFrom(h, "links"), 1u);
}

TEST(Links, WithoutAHandlerOrPermissionTheDesktopOnlyLogs) {
    Harness h;
    setLinkHandler(nullptr);
    // The variable may be set in the shell that runs the tests, so it is removed to make the
    // outcome the same everywhere.
    unsetenv("WB_OPEN_LINKS");
    EXPECT_FALSE(openURL("market://details?id=x"));
    EXPECT_EQ(h.events("url").size(), 1u);
    bool logged = false;
    for (auto& e : h.events("log", "tag", "links")) logged |= e.str("text").find("WB_OPEN_LINKS") != std::string::npos;
    EXPECT_TRUE(logged);
}
