#pragma once
// The shared base of every screen layer and of the level-up panel: the global
// touch gate, the change of scene, canned node animations and a few geometric
// helpers.
#include <functional>
#include <string>
#include <vector>

#include "Music.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "loadBanner.h"

namespace engine {
class Scene;
}

class Animations : public loadBanner {
public:
    // ---- the touch gate ("touchState", true when missing)
    static void enableSceneTouch();
    static void disableSceneTouch();
    static bool isSceneTouchEnable();

    // ---- change of scene: a 0.5 s fade through black
    static void runScene(engine::Scene* scene);
    static void runWithInterScene(engine::Scene* scene);

    // ---- node animations (all but playAnimation repeat until the node's actions stop)
    static void shakeNode(engine::Node* node, float dx, float dy, float t);
    static void scaleUpDown(engine::Node* node, float t, float s1, float s2);
    static void playAnimation(engine::Node* node, int count, const std::string& prefix, float delay, int times,
                              bool reverse);
    static void changeTexture(engine::Sprite* sprite, const std::string& fileName);
    static void shakeNodeEase(engine::Node* node, float dx, float dy, float t);
    static void reSetNode(engine::Node* node);
    static void eyeBlink(engine::Node* node, float t);
    static void removeNodeFromScreen(engine::Node* node, float delay);

    // ---- geometry
    static bool checkCollosion(engine::Node* a, engine::Node* b);
    static engine::Rect getChildRect(engine::Node* parent, engine::Node* child);
    static int getQuardent(engine::Vec2 origin, engine::Vec2 p);
    static void iMover(float ratio, engine::Node* node, engine::Vec2 base, engine::Vec2 target);
    static float getAngle(engine::Vec2 p);

    // ---- hit tests and waits every screen shares
    // A node is on screen when it and every ancestor are visible and at a non-zero scale.
    static bool isShown(const engine::Node* node);
    // The world point lies in the node's bounding box and the node is on screen.
    static bool hitsWorld(const engine::Node* node, engine::Vec2 world);
    // The same for a point in this layer's space (a touch converted to the layer).
    bool hits(const engine::Node* node, engine::Vec2 p) const;
    // The two nodes' bounding boxes meet, compared on screen, whatever their parents.
    static bool boxesMeet(const engine::Node* a, const engine::Node* b);
    // Of the candidates, the one whose drawing is top-most at the world point: a tap
    // anywhere on a character's pictures picks it, and where two overlap, the one drawn
    // over the other. A drawing is every shown picture of the node's subtree (by its
    // box; a picture at opacity 0 is not drawn); null when no candidate is drawn there.
    static engine::Node* drawnOnTopAt(const std::vector<engine::Node*>& candidates, engine::Vec2 world);
    // Runs fn after `seconds` on `on`; leaving the screen (or stopping the node's
    // actions) cancels it. A tag other than -1 lets the caller cancel it alone.
    static engine::Action* after(engine::Node* on, float seconds, std::function<void()> fn, int tag = -1);
    engine::Action* after(float seconds, std::function<void()> fn, int tag = -1) {
        return after(this, seconds, std::move(fn), tag);
    }

protected:
    Animations();
    ~Animations() override = default;

    Music animationsMusic_;  // reads the sound settings when made; the screens use the Music base
};
