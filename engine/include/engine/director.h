#pragma once
// The director runs one scene at a time and steps the world by a given dt: actions,
// timers, frame hooks, a pending scene change, drawing, then the end-of-frame
// release of autoreleased objects.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/view.h"

namespace engine {

class Node;
class Scene;
class RenderBackend;
class TextureCache;

// Called by the director for services it does not own (window, capture, audio).
class Platform {
public:
    virtual ~Platform() = default;
    virtual void onEnd() {}
};

class Director {
public:
    static Director* getInstance();
    // Frees the running scene and every service; the next getInstance() is fresh.
    static void destroyInstance();

    // The first scene; entered on the next frame.
    void runWithScene(Scene* scene);
    // Replaces the running scene on the next frame, with no transition.
    void replaceScene(Scene* scene);
    // Replaces the running scene through a fade of `duration` seconds through `color`.
    void replaceSceneWithFade(Scene* scene, float duration, Color3B color = Color3B::black());
    Scene* getRunningScene() const { return running_.get(); }
    // The scene that will be running once a pending change or fade is over.
    Scene* getTargetScene() const;
    bool isInTransition() const;

    // One frame of dt seconds. Does nothing while the loop is stopped.
    void mainLoop(double dt);
    double totalTime() const { return time_; }
    unsigned long frameCount() const { return frames_; }

    // Background and foreground: a stopped loop advances nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }

    // Ends the program after this frame with the given exit code.
    void end(int code = 0);
    bool hasEnded() const { return ended_; }
    // Takes back an end (the monkey starts the game again when it quits itself).
    void cancelEnd() { ended_ = false; exitCode_ = 0; }
    int exitCode() const { return exitCode_; }

    // Geometry: the design area and the screen meet through the view (engine/view.h),
    // exact fit unless told otherwise. The trace says the view ("view" {policy, scaleX,
    // scaleY, visible}) when it is first set and whenever it changes.
    void setDesignResolution(float w, float h) { design_ = Size(w, h); updateView(); }
    void setFrameSize(float wPixels, float hPixels) { frame_ = Size(wPixels, hPixels); updateView(); }
    void setViewPolicy(ViewPolicy p) { policy_ = p; updateView(); }
    ViewPolicy viewPolicy() const { return policy_; }
    // Pixels the host's banner takes at the top of the screen; the keep-shapes view fits
    // the design area below them (exact fit ignores them: the game squeezes its layer).
    void setTopInset(float pixels) { topInset_ = pixels; updateView(); }
    float topInset() const { return topInset_; }
    const View& view() const { return view_; }
    Size getFrameSize() const { return frame_; }
    // The design points the child sees (the design area itself in exact fit).
    Size getVisibleSize() const { return view_.visible.size; }
    Vec2 getVisibleOrigin() const { return view_.visible.origin; }
    Rect getVisibleRect() const { return view_.visible; }
    Size getWinSize() const { return design_; }
    Size getWinSizeInPixels() const { return Size(design_.width * contentScale_, design_.height * contentScale_); }
    float getContentScaleFactor() const { return contentScale_; }
    float getScaleX() const { return view_.scaleX; }
    float getScaleY() const { return view_.scaleY; }
    Vec2 frameToDesign(Vec2 pixelsTopLeft) const { return view_.toDesign(pixelsTopLeft); }
    // Keeps a node at a point laid out for the design area, moved with the visible
    // area's nearest corner, now and whenever the view changes (until the node goes).
    void pinToScreen(Node* node, Vec2 designPos);
    bool isPinned(const Node* node) const;
    // The colour of the plain bands beyond the visible area (keep shapes): the running
    // screen's own. Black unless set.
    void setBandColor(Color3B c) { band_ = c; }
    Color3B bandColor() const { return band_; }
    // Called after every change of the view (a screen that lays itself out again).
    int addViewListener(std::function<void(const View&)> fn);
    void removeViewListener(int id);

    // A node drawn above every scene and asked first for input, outside the scene
    // changes (the desktop stand-in of the app's host draws its ads there).
    void setOverlayNode(Node* node);
    Node* getOverlayNode() const { return overlay_.get(); }

    // The view the game draws into: made once, by name, when the game starts.
    bool hasView() const { return !viewName_.empty(); }
    void createView(const std::string& name) { viewName_ = name; }
    const std::string& viewName() const { return viewName_; }
    struct GLContextAttrs {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    void setGLContextAttrs(const GLContextAttrs& a) { glAttrs_ = a; }
    const GLContextAttrs& glContextAttrs() const { return glAttrs_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return scheduler_.actions(); }
    EventDispatcher& eventDispatcher() { return dispatcher_; }
    TextureCache& textureCache() { return *textures_; }
    // The bytes of pictures no scene shows any more that stay decoded after a change,
    // until the next one begins (engine/texture.h); by default some headless, none
    // when every frame is drawn.
    size_t keptPictureBytes() const;
    void setKeptPictureBytes(size_t bytes) { keptPictureBytes_ = bytes; }

    void setRenderBackend(RenderBackend* r) { backend_ = r; }
    RenderBackend* renderBackend() const { return backend_; }
    void drawScene();
    void setPlatform(Platform* p) { platform_ = p; }
    Platform* platform() const { return platform_; }

    // Observers of scene changes (the trace writes one "scene" line per screen).
    void setSceneChangedCallback(std::function<void(Scene*)> fn) { sceneChanged_ = std::move(fn); }

private:
    friend class TransitionFade;
    Director();
    ~Director();
    void setNextScene();
    void finishTransition(Scene* in);
    void becameRunning(Scene* s);
    void updateView();

    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    std::unique_ptr<TextureCache> textures_;
    std::optional<size_t> keptPictureBytes_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<Node> overlay_;
    std::string viewName_;
    GLContextAttrs glAttrs_;
    RenderBackend* backend_ = nullptr;
    Platform* platform_ = nullptr;
    std::function<void(Scene*)> sceneChanged_;
    bool sceneChangeEnded_ = false;
    bool givingBackMemory_ = false;  // a change began: free heap pages go back next frame
    double changeAskedAt_ = 0;  // game time of the last scene change asked for  // set when a scene became running, until the frame ends

    double time_ = 0;
    unsigned long frames_ = 0;
    double interval_ = 1.0 / 30;
    bool animating_ = true;
    bool ended_ = false;
    int exitCode_ = 0;
    bool displayStats_ = false;
    Size design_{960, 640};
    Size frame_{960, 640};
    float contentScale_ = 1;
    ViewPolicy policy_ = ViewPolicy::ExactFit;
    Color3B band_ = Color3B::black();
    float topInset_ = 0;
    View view_;
    bool viewTraced_ = false;
    struct Pin {
        WeakRef<Node> node;
        Vec2 designPos;
    };
    std::vector<Pin> pins_;
    std::vector<std::pair<int, std::function<void(const View&)>>> viewListeners_;
    int nextViewListener_ = 1;
};

// The name of the screen a scene shows: the class of its first layer, else its own.
std::string sceneLayerName(Scene* scene);

}  // namespace engine
