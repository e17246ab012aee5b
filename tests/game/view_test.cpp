// The keep-shapes view on the phones and tablets children have: at each screen shape the
// corner buttons keep to the visible screen's corners, wholly on it and apart; round
// drawings (a corner button, the sound button, the wake-up clock, the dining-table plate)
// come out in photos of the frame in the shape they have at the design size, where the
// exact fit stretches them; nothing waiting off the room shows; the bands beyond the
// widest view are the room's colour.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "GamePlaySceneSelection.h"
#include "MainMenu.h"
#include "ScreenView.h"
#include "activities/ActivityFrame.h"
#include "ads/Promotion.h"
#include "box_overlap.h"
#include "assets/manifest.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

struct ScreenShape {
    int w, h;
};
const ScreenShape kShapes[] = {{2400, 1080}, {2340, 1080}, {1920, 1080}, {1280, 800}, {2048, 1536}, {960, 640}};

// The game's own assets found and no server asked: no promotion, no rules from outside.
void playOffline(Harness& h) {
    for (const auto& p : assets::searchPaths()) Files::get().addSearchPath(p);
    Promotion::resetForTests();
    h.store().setString("rulesMetaResponce", "NULL");
    h.store().setString("rulesExitMetaResponce", "NULL");
}

SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

bool plumAt(SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return std::abs(p[0] - 0x2a) < 24 && std::abs(p[1] - 0x1f) < 24 && std::abs(p[2] - 0x3d) < 24;
}

// A round drawing's width over its height: from outline (the drawings' dark plum) to
// outline along the row and the column through the middle of `area` (pixels, from the
// top-left), so that what shows through the picture's clear corners does not count.
// Nothing when no outline is there.
struct Outline {
    double aspect = 0;  // width over height
    int across = 0;     // the smaller of the two, in pixels
};
Outline outlineAspect(SDL_Surface* s, SDL_Rect area) {
    const int cx = area.x + area.w / 2, cy = area.y + area.h / 2;
    int left = -1, right = -1, up = -1, down = -1;
    for (int x = area.x; x < area.x + area.w; ++x)
        if (plumAt(s, x, cy)) {
            if (left < 0) left = x;
            right = x;
        }
    for (int y = area.y; y < area.y + area.h; ++y)
        if (plumAt(s, cx, y)) {
            if (up < 0) up = y;
            down = y;
        }
    if (left < 0 || up < 0 || right == left || down == up) return {};
    return {static_cast<double>(right - left + 1) / (down - up + 1), std::min(right - left, down - up) + 1};
}

struct WakeUpAt {
    Harness h;
    explicit WakeUpAt(ScreenShape shape, ViewPolicy policy = ViewPolicy::KeepShapes, int activity = 1)
        : h([shape] {
              HarnessOptions o;
              o.width = shape.w;
              o.height = shape.h;
              return o;
          }()) {
        playOffline(h);
        h.director().setViewPolicy(policy);
        h.run(activityScene(activity));
        h.advance(9);  // the loading overlay has gone, the buttons are in
    }
    ~WakeUpAt() { Promotion::resetForTests(); }
    ActivityFrame* frame() const { return dynamic_cast<ActivityFrame*>(h.scene()->getChildren().front()); }
};

TEST(KeepShapesView, CornerButtonsKeepToTheScreensCornersWholeAndApart) {
    for (const ScreenShape shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        WakeUpAt s(shape);
        ASSERT_NE(s.frame(), nullptr);
        const ActivityDef& def = s.frame()->def();
        const Rect vis = s.h.director().getVisibleRect();
        struct Button {
            const char* name;
            Vec2 laidOut;  // where the design area's layout puts it
        };
        const Button buttons[] = {
            {"homeBtn", def.home}, {"nextBtn", def.next}, {"photoBtn", def.photo}, {"soundBtn", def.sound}};
        std::vector<Rect> boxes;
        for (const Button& b : buttons) {
            Node* n = s.h.find(b.name);
            ASSERT_NE(n, nullptr) << b.name;
            const Rect r = screenBox(n);
            EXPECT_TRUE(r.minX() >= vis.minX() - 0.25f && r.maxX() <= vis.maxX() + 0.25f &&
                        r.minY() >= vis.minY() - 0.25f && r.maxY() <= vis.maxY() + 0.25f)
                << b.name << " reaches past the visible screen";
            // Its distance to the nearest corner of the screen is the layout's distance to
            // the design area's corner, within 4 % of the screen.
            const bool right = b.laidOut.x >= 480, top = b.laidOut.y >= 320;
            const Vec2 c = r.center();
            const float dx = right ? vis.maxX() - c.x : c.x - vis.minX();
            const float dy = top ? vis.maxY() - c.y : c.y - vis.minY();
            const float laidDx = right ? 960 - b.laidOut.x : b.laidOut.x;
            const float laidDy = top ? 640 - b.laidOut.y : b.laidOut.y;
            EXPECT_LE(std::fabs(dx - laidDx), 0.04f * vis.size.width) << b.name << " drifted from its corner across";
            EXPECT_LE(std::fabs(dy - laidDy), 0.04f * vis.size.height) << b.name << " drifted from its corner up";
            for (const Rect& other : boxes) EXPECT_FALSE(overlap(r, other)) << b.name << " lies over another button";
            boxes.push_back(r);
        }
    }
}

struct RoundThing {
    int activity;
    const char* node;
};
// A corner button, the sound button and the wake-up clock; the plate on the dining table.
const RoundThing kRound[] = {{1, "homeBtn"}, {1, "soundBtn"}, {1, "clock"}, {8, "plateBtn"}};

// Shows only n (with what it is made of) until destroyed: every sibling of n and of its
// parents is hidden, so that nothing drawn behind or beside it counts.
class Alone {
public:
    explicit Alone(Node* n) {
        for (Node* a = n; a && a->getParent(); a = a->getParent())
            for (Node* sibling : a->getParent()->getChildren())
                if (sibling != a && sibling->isVisible()) {
                    sibling->setVisible(false);
                    hidden_.push_back(sibling);
                }
    }
    ~Alone() {
        for (Node* h : hidden_) h->setVisible(true);
    }

private:
    std::vector<Node*> hidden_;
};

// Each round thing's outline in a photo of its activity's frame with nothing else shown.
std::vector<Outline> photographedOutlines(ScreenShape shape, ViewPolicy policy) {
    std::vector<Outline> seen;
    for (int activity : {1, 8}) {
        WakeUpAt s(shape, policy, activity);
        const View& v = s.h.director().view();
        for (const RoundThing& r : kRound) {
            if (r.activity != activity) continue;
            Node* n = s.h.find(r.node);
            if (!n) {
                ADD_FAILURE() << r.node << " missing";
                seen.push_back({});
                continue;
            }
            std::string path;
            {
                Alone alone(n);
                if (!s.h.capture("view.png", &path)) return {};
            }
            SDL_Surface* shot = loadRgba(path);
            if (!shot) return {};
            EXPECT_EQ(shot->w, shape.w);  // the photo is at the screen's own shape
            EXPECT_EQ(shot->h, shape.h);
            const Rect box = screenBox(n);
            const Vec2 a = v.toPixels({box.minX(), box.maxY()}), b = v.toPixels({box.maxX(), box.minY()});
            const SDL_Rect area{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                                static_cast<int>(b.y - a.y)};
            seen.push_back(outlineAspect(shot, area));
            EXPECT_GT(seen.back().aspect, 0) << r.node << " not found in the photo";
            SDL_FreeSurface(shot);
        }
    }
    return seen;
}

}  // namespace

// Round within 2 % of their shape in a 3:2 frame at twice the design size (one scale, fine
// enough to measure), and a pixel at each end for the rounding of the smaller drawings.
TEST(KeepShapesView, RoundDrawingsStayRoundOnEveryScreenShape) {
    const std::vector<Outline> drawn = photographedOutlines({1920, 1280}, ViewPolicy::ExactFit);
    ASSERT_EQ(drawn.size(), std::size(kRound));
    struct Case {
        ScreenShape shape;
        ViewPolicy policy;
        bool round;
    };
    std::vector<Case> cases;
    for (const ScreenShape shape : kShapes) cases.push_back({shape, ViewPolicy::KeepShapes, true});
    cases.push_back({{2400, 1080}, ViewPolicy::ExactFit, false});  // 1.48 times too wide
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape.w) + "x" + std::to_string(c.shape.h) + " " + viewPolicyName(c.policy));
        const std::vector<Outline> seen = photographedOutlines(c.shape, c.policy);
        ASSERT_EQ(seen.size(), drawn.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            ASSERT_GT(drawn[i].aspect, 0) << kRound[i].node;
            const double off = std::fabs(seen[i].aspect / drawn[i].aspect - 1);
            const double rounding = 2.0 / std::max(1, seen[i].across);
            if (c.round)
                EXPECT_LE(off, 0.02 + rounding) << kRound[i].node << " is " << seen[i].aspect / drawn[i].aspect
                                                << " times as wide as drawn";
            else
                EXPECT_GT(off, 0.2) << kRound[i].node << " should come out stretched in the exact fit";
        }
    }
}

namespace {

bool shownOnScreen(Node* n) {
    for (Node* p = n; p; p = p->getParent())
        if (!p->isVisible() || p->getScaleX() == 0 || p->getScaleY() == 0 || p->getDisplayedOpacity() == 0)
            return false;
    return true;
}

// Pictures waiting wholly outside the design area (to slide or fly in later) that the
// visible screen shows some of. What keeps to the screen's corners is meant to be there,
// and so is what a picture of the room carries (the shop's goods on its far shelves).
void parkedInSight(Node* n, const Rect& vis, std::vector<std::string>& out) {
    if (!n->isVisible() || Director::getInstance()->isPinned(n)) return;
    auto* holder = dynamic_cast<Sprite*>(n->getParent());
    if (holder && holder->getTexture() && screenBox(holder).intersectsRect(Rect(0, 0, 960, 640))) return;
    if (auto* sp = dynamic_cast<Sprite*>(n); sp && sp->getTexture() && shownOnScreen(sp)) {
        const Rect r = screenBox(sp);
        const bool parked = !r.intersectsRect(Rect(0.5f, 0.5f, 959, 639));
        if (parked && r.intersectsRect(Rect(vis.minX() + 0.5f, vis.minY() + 0.5f, vis.size.width - 1,
                                            vis.size.height - 1)))
            out.push_back(sp->getName() + " at (" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + ")");
    }
    for (Node* c : n->getChildren()) parkedInSight(c, vis, out);
}

}  // namespace

// What waits off the design area (the quit panel, the pen, trays, items, the privacy
// card) stays out of sight at the widest and the tallest shapes, on every screen.
TEST(KeepShapesView, NothingParkedOffTheRoomShowsInTheWiderView) {
    struct Screen {
        const char* name;
        Scene* (*make)();
        int activity = 0;  // or the activity of this number
    };
    std::vector<Screen> screens = {{"MainMenu", &MainMenu::createScene},
                                   {"GamePlaySceneSelection", &GamePlaySceneSelection::createScene}};
    for (int n = 1; n <= activityCount(); ++n) screens.push_back({activityClassName(n), nullptr, n});
    for (const ScreenShape shape : {ScreenShape{2400, 1080}, ScreenShape{2048, 1536}}) {
        for (const Screen& sc : screens) {
            SCOPED_TRACE(std::string(sc.name) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
            HarnessOptions o;
            o.width = shape.w;
            o.height = shape.h;
            Harness h(o);
            playOffline(h);
            h.director().setViewPolicy(ViewPolicy::KeepShapes);
            h.run(sc.make ? sc.make() : activityScene(sc.activity));
            h.advance(9);  // the overlay gone, the opening played
            std::vector<std::string> seen;
            parkedInSight(h.scene(), h.director().getVisibleRect(), seen);
            for (const std::string& s : seen) ADD_FAILURE() << s << " waits in sight";
            Promotion::resetForTests();
        }
    }
}

// The same while a close-up is down over its room: the wash-and-cut's sink, with the
// fruits still to come waiting at its left and the washed ones gone at its right.
TEST(KeepShapesView, NothingParkedShowsBesideTheSinkCloseUp) {
    HarnessOptions o;
    o.width = 2400;
    o.height = 1080;
    Harness h(o);
    playOffline(h);
    h.store().setInt("useCase", 3);
    h.director().setViewPolicy(ViewPolicy::KeepShapes);
    h.run(activityScene(5));
    h.advance(9);
    ASSERT_TRUE(h.tap("rect0"));  // the fruits to the sink
    h.advance(2.5);
    struct Moment {
        const char* when;
        std::function<void()> play;
    };
    const Moment moments[] = {
        {"the sink down", [] {}},
        {"the first fruit washed and gone",
         [&] {
             ASSERT_TRUE(h.rub("wash/sponge", "wash/bubble", 260));
             h.advance(0.6);
             ASSERT_TRUE(h.tap("wash/nullButton"));
             h.advance(4.2);
         }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.when);
        m.play();
        std::vector<std::string> seen;
        parkedInSight(h.scene(), h.director().getVisibleRect(), seen);
        for (const std::string& s : seen) ADD_FAILURE() << s << " waits in sight";
    }
    Promotion::resetForTests();
}

// A close-up card brought in over its room dims the whole screen around it at the
// widest and the tallest shapes, not a 960 x 640 patch with the room bright beside it.
TEST(KeepShapesView, ACloseUpsDimCoversTheWholeScreen) {
    struct CloseUp {
        int activity;
        const char* panel;  // brought to (0, 0) by the room when its step comes
    };
    const CloseUp closeUps[] = {{1, "geometry"}, {1, "bagW"}, {3, "earClean"}, {7, "/teaMaking"},
                                {7, "/biscuitArranging"}};
    for (const ScreenShape shape : {ScreenShape{2400, 1080}, ScreenShape{2048, 1536}}) {
        for (const CloseUp& c : closeUps) {
            SCOPED_TRACE(std::string(c.panel) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
            HarnessOptions o;
            o.width = shape.w;
            o.height = shape.h;
            Harness h(o);
            playOffline(h);
            h.store().setInt("useCase", 3);
            h.director().setViewPolicy(ViewPolicy::KeepShapes);
            h.run(activityScene(c.activity));
            h.advance(9);
            auto* frame = dynamic_cast<ActivityFrame*>(h.scene()->getChildren().front());
            ASSERT_NE(frame, nullptr);
            Node* panel = frame->sceneChild(c.panel);
            ASSERT_NE(panel, nullptr);
            Node* dim = panel->getChildByName("dim");
            ASSERT_NE(dim, nullptr);
            panel->setPosition(0, 0);
            h.frames(1);
            const Rect vis = h.director().getVisibleRect();
            const Rect box = screenBox(dim);
            EXPECT_TRUE(box.minX() <= vis.minX() && box.minY() <= vis.minY() && box.maxX() >= vis.maxX() &&
                        box.maxY() >= vis.maxY())
                << "the dim is (" << box.minX() << ", " << box.minY() << ") to (" << box.maxX() << ", " << box.maxY()
                << "), the screen (" << vis.minX() << ", " << vis.minY() << ") to (" << vis.maxX() << ", "
                << vis.maxY() << ")";
            Promotion::resetForTests();
        }
    }
}

// A full-screen close-up brought over the room (the sink, the cutting board, the family's
// table, the lunch box, the milk) hides the whole room at the widest and the tallest
// shapes: the first thing it draws reaches across all the screen shows, so no edge of it
// and nothing of the room is in sight.
TEST(KeepShapesView, FullScreenCloseUpsCoverAllTheScreenShows) {
    struct CloseUps {
        int activity;
        std::vector<const char*> nodes;  // each brought to (0, 0), where the game brings it
    };
    const CloseUps cases[] = {{5, {"wash", "PT"}}, {7, {"/juiceTeaCookie"}}, {9, {"box", "bottle"}}};
    for (const ScreenShape shape : {ScreenShape{2400, 1080}, ScreenShape{2048, 1536}}) {
        for (const CloseUps& c : cases) {
            WakeUpAt s(shape, ViewPolicy::KeepShapes, c.activity);
            const Rect vis = s.h.director().getVisibleRect();
            for (const char* name : c.nodes) {
                SCOPED_TRACE(std::string(name) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
                Node* closeUp = s.h.find(name);
                ASSERT_NE(closeUp, nullptr);
                ASSERT_FALSE(closeUp->getChildren().empty());
                closeUp->setPosition(Vec2(0, 0));
                // Drawn first: the lowest z, the earliest of those.
                Node* first = closeUp->getChildren().front();
                for (Node* child : closeUp->getChildren())
                    if (child->getLocalZOrder() < first->getLocalZOrder()) first = child;
                auto* cover = dynamic_cast<Sprite*>(first);
                ASSERT_TRUE(cover && cover->getTexture() && cover->isVisible()) << first->getName();
                const Rect r = screenBox(cover);
                EXPECT_TRUE(r.minX() <= vis.minX() + 0.5f && r.maxX() >= vis.maxX() - 0.5f &&
                            r.minY() <= vis.minY() + 0.5f && r.maxY() >= vis.maxY() - 0.5f)
                    << first->getName() << " covers (" << r.minX() << ", " << r.minY() << ") to (" << r.maxX()
                    << ", " << r.maxY() << ") of the visible (" << vis.minX() << ", " << vis.minY() << ") to ("
                    << vis.maxX() << ", " << vis.maxY() << ")";
            }
        }
    }
}

// A screen wider than 1440 points shows plain bands at its sides in the room's own
// colour, not black; the view itself is the game's choice (ScreenView).
TEST(KeepShapesView, BandsBeyondTheWidestViewAreTheRoomsOwnColour) {
    HarnessOptions o;
    o.width = 3200;  // 2.96 : 1
    o.height = 1080;
    Harness h(o);
    playOffline(h);
    screenView::choose(true);
    screenView::apply();
    h.run(activityScene(1));
    h.advance(9);
    std::string path;
    ASSERT_TRUE(h.capture("bands.png", &path));
    SDL_Surface* shot = loadRgba(path);
    ASSERT_NE(shot, nullptr);
    const Rect vis = h.director().view().visiblePixels();
    ASSERT_GT(vis.minX(), 20) << "no band at this shape";
    const Color3B band = screenView::bandColor("GamePlaySceneAwake");
    EXPECT_NE(band, Color3B::black());
    auto at = [shot](int x, int y) {
        const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return Color3B(p[0], p[1], p[2]);
    };
    for (int x : {2, static_cast<int>(vis.minX()) - 2, static_cast<int>(vis.maxX()) + 2, shot->w - 3})
        for (int y : {10, shot->h / 2, shot->h - 10}) EXPECT_EQ(at(x, y), band) << "at " << x << ", " << y;
    SDL_FreeSurface(shot);
    screenView::choose(false);
    Promotion::resetForTests();
}

// The banner gets its room without squeezing anything: the layer keeps scale 1 both
// ways, the view fits the design area below the banner (smaller, evenly, on a phone;
// unchanged on a 4:3 tablet, whose room's top goes under the banner), and the corner
// buttons sit below it.
TEST(KeepShapesView, ABannerMakesRoomWithoutSqueezingAnything) {
    struct Case {
        ScreenShape shape;
        int bannerPixels;
        bool shrinks;
    };
    const Case cases[] = {{{2400, 1080}, 84, true}, {{2048, 1536}, 80, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape.w) + "x" + std::to_string(c.shape.h));
        HarnessOptions o;
        o.width = c.shape.w;
        o.height = c.shape.h;
        Harness h(o);
        playOffline(h);
        h.director().setViewPolicy(ViewPolicy::KeepShapes);
        const float before = h.director().getScaleY();
        h.store().setBool("scaleY", true);  // a banner of this height is on screen
        h.store().setInt("adData", c.bannerPixels);
        h.run(activityScene(1));
        h.advance(9);
        Node* layer = h.scene()->getChildren().front();
        EXPECT_EQ(layer->getScaleX(), 1);
        EXPECT_EQ(layer->getScaleY(), 1);
        const View& v = h.director().view();
        EXPECT_EQ(v.topInset, c.bannerPixels);
        EXPECT_EQ(v.scaleX, v.scaleY);
        if (c.shrinks) EXPECT_LT(v.scaleY, before);
        else EXPECT_EQ(v.scaleY, before);
        EXPECT_GE(v.toPixels({0, 640}).y, c.bannerPixels - 0.01f) << "the design area is whole below the banner";
        for (const char* name : {"homeBtn", "photoBtn"}) {
            Node* b = h.find(name);
            ASSERT_NE(b, nullptr);
            EXPECT_GE(v.toPixels({0, screenBox(b).maxY()}).y, c.bannerPixels - 0.01f) << name << " under the banner";
        }
        Promotion::resetForTests();
    }
}

// A photo holds what the child saw, at the screen's own shape; its fly-away thumbnail
// keeps that shape (one scale) and drops out of sight at every shape.
TEST(KeepShapesView, APhotoIsTheScreensShapeAndItsThumbnailKeepsIt) {
    for (const ScreenShape shape : {ScreenShape{2400, 1080}, ScreenShape{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        WakeUpAt s(shape);
        ASSERT_TRUE(s.h.tap("photoBtn"));
        s.h.advance(0.3);
        const auto captures = s.h.events("capture");
        ASSERT_FALSE(captures.empty());
        SDL_Surface* photo = loadRgba(captures.back().data.str("path"));
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->w, shape.w);
        EXPECT_EQ(photo->h, shape.h);
        SDL_FreeSurface(photo);
        Node* thumb = s.h.find("photoThumb");
        ASSERT_NE(thumb, nullptr);
        EXPECT_FLOAT_EQ(thumb->getScaleX(), thumb->getScaleY());
        const Rect screen = s.h.director().view().screen();
        EXPECT_NEAR(screenBox(thumb).size.width, screen.size.width / 2, 1) << "half the screen across";
        s.h.advance(2.5);  // it has dropped out at the bottom
        EXPECT_LT(screenBox(thumb).maxY(), s.h.director().getVisibleRect().minY());
    }
}
