#include "engine/director.h"

#include <algorithm>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/picture_decoder.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "engine/transition.h"

namespace engine {

namespace {
Director* g_director = nullptr;

struct DrawItem {
    Node* node;
    AffineTransform world;
};

void collect(Node* n, const AffineTransform& parentWorld, std::vector<DrawItem>& out) {
    if (!n->isVisible() || n->isHeldOutOfDrawing()) return;
    const AffineTransform world = parentWorld * n->nodeToParentTransform();
    n->sortChildren();
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(kids[i], world, out);
    out.push_back({n, world});
    for (; i < kids.size(); ++i) collect(kids[i], world, out);
}

void drawTree(Node* root, RenderBackend& r) {
    if (!root) return;
    std::vector<DrawItem> items;
    items.reserve(256);
    collect(root, AffineTransform::identity(), items);
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
    });
    for (auto& it : items) it.node->draw(r, it.world);
}
}  // namespace

namespace {
constexpr double kDecodeBudgetPerFrame = 0.004;  // seconds, a quarter of a 60 Hz frame
// Pictures no scene shows any more that stay decoded (and uploaded) after a change, for
// the next scene: the reward panel, the family and the particles come again scene after
// scene. Headless runs only, by default: they decode in the frame they photograph,
// where a window decodes during the fade and keeps its memory for the scene.
constexpr size_t kKeptPictureBytesHeadless = 4u << 20;

// Gives the heap's free pages back to the system. glibc keeps them, and a scene's
// pictures leave holes of megabytes that the next scene's do not quite fill, so the
// process would grow change by change towards the sum of its largest scenes. Other C
// libraries give pages back by themselves.
void giveBackFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Whether a sprite lies wholly off the screen (design points), as a room's panel waiting
// above it does: decoded now it would only sit in memory until it comes down.
bool offTheScreen(const Sprite* s, const Rect& screen) {
    const Size size = s->getContentSize();
    const AffineTransform t = s->nodeToWorldTransform();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (Vec2 c : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
        const Vec2 w = t.apply(c);
        x0 = first ? w.x : std::min(x0, w.x), x1 = first ? w.x : std::max(x1, w.x);
        y0 = first ? w.y : std::min(y0, w.y), y1 = first ? w.y : std::max(y1, w.y);
        first = false;
    }
    return x1 <= screen.minX() || x0 >= screen.maxX() || y1 <= screen.minY() || y0 >= screen.maxY();
}

// The pictures a tree would draw now: those of shown nodes on the screen that are not
// wholly clear.
void picturesShown(Node* n, const Rect& screen, std::vector<Texture*>& out) {
    if (!n->isVisible()) return;
    if (auto* s = dynamic_cast<Sprite*>(n)) {
        if (s->getTexture() && s->getDisplayedOpacity() > 0 && !offTheScreen(s, screen)) out.push_back(s->getTexture());
    } else if (auto* p = dynamic_cast<ParticleSystem*>(n)) {
        if (p->getTexture()) out.push_back(p->getTexture());
    }
    for (Node* c : n->getChildren()) picturesShown(c, screen, out);
}
}  // namespace

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

void Director::destroyInstance() {
    if (!g_director) return;
    Director* d = g_director;
    d->running_.reset();
    d->next_.reset();
    if (d->overlay_) {
        d->overlay_->onExit();
        d->overlay_->cleanup();
        d->overlay_.reset();
    }
    AutoreleasePool::get().clear();
    d->dispatcher_.removeAllEventListeners();
    d->textures_->removeAllTextures();
    delete d;
    g_director = nullptr;
}

Director::Director() : textures_(std::make_unique<TextureCache>()) {}
Director::~Director() = default;

void Director::setOverlayNode(Node* node) {
    if (overlay_) {
        overlay_->onExit();
        overlay_->cleanup();
    }
    overlay_ = node;
    if (overlay_) {
        overlay_->onEnter();
        overlay_->onEnterTransitionDidFinish();
    }
}

void Director::runWithScene(Scene* scene) {
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    next_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        WB_LOGE("director", "replaceScene: no scene given; the running one stays");
        return;
    }
    next_ = scene;
    changeAskedAt_ = time_;
    Audio::sceneChanging();  // the old scene's voice line ends with it
}

void Director::replaceSceneWithFade(Scene* scene, float duration, Color3B color) {
    if (!scene) {
        WB_LOGE("director", "replaceScene: no scene given; the running one stays");
        return;
    }
    // A fade still running ends now, so each change gets a whole fade of its own.
    if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) t->finish();
    if (next_) WB_LOGW("director", "scene change asked twice in one frame; the later one wins");
    Scene* from = running_.get();
    next_ = TransitionFade::create(duration, scene, from, color);
    changeAskedAt_ = time_;
    Audio::sceneChanging();  // the old scene's voice line ends with it
}

Scene* Director::getTargetScene() const {
    Scene* s = next_ ? next_.get() : running_.get();
    if (auto* t = dynamic_cast<TransitionFade*>(s)) return t->inScene();
    return s;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionFade*>(running_.get()) || dynamic_cast<TransitionFade*>(next_.get());
}

void Director::setNextScene() {
    RefPtr<Scene> next = std::move(next_);
    next_.reset();
    auto* trans = dynamic_cast<TransitionFade*>(next.get());
    RefPtr<Scene> old = running_;
    if (old && !trans) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_ = next;
    if (trans) {
        trans->onEnter();  // starts the fade; the scenes get their callbacks from it
    } else {
        next->onEnter();
        next->onEnterTransitionDidFinish();
        becameRunning(next.get());
    }
}

void Director::finishTransition(Scene* in) {
    RefPtr<Scene> keep = running_;
    auto* trans = dynamic_cast<TransitionFade*>(keep.get());
    if (Scene* out = trans ? trans->outScene() : nullptr) {
        out->onExit();
        out->cleanup();
    }
    dispatcher_.setEnabled(true);
    running_ = in;
    if (trans) {
        trans->onExit();
        trans->cleanup();
    }
    in->onEnterTransitionDidFinish();
    becameRunning(in);
}

void Director::becameRunning(Scene* s) {
    sceneChangeEnded_ = true;
    Json f = Json::object();
    f.set("layer", sceneLayerName(s));
    Trace::get().emit("scene", f);
    if (sceneChanged_) sceneChanged_(s);
}

void Director::mainLoop(double dt) {
    if (!animating_ || ended_) return;
    time_ += dt;
    ++frames_;
    Trace::get().setTime(time_);
    scheduler_.update(dt);
    Audio::tick(dt);
    PictureDecoder::deliverFinished(*textures_);
    const bool changing = static_cast<bool>(next_);
    if (changing) {
        // Pictures are kept for the next scene only: those of the scene before last that
        // the new one has not asked for go before the two scenes' own meet in the fade.
        textures_->removeUnusedTextures();
        setNextScene();
        givingBackMemory_ = backend_ != nullptr;
    }
    // While a fade covers the change, the pictures the new scene shows are decoded a few
    // at a time, so its first frame does not wait for all of them. Those it keeps hidden
    // wait until they are first drawn: decoded now they would only sit in memory (and
    // take from the fade's frames). The frame that began the change has built the new
    // scene already and decodes nothing. Headless runs draw only what they photograph
    // and decode only that.
    // The frame after it gives back the memory the pictures let go as it began held, out
    // of its share of decoding time (headless runs, with few pictures, skip that).
    if (backend_ && !changing && isInTransition()) {
        double budget = kDecodeBudgetPerFrame;
        if (givingBackMemory_) {
            givingBackMemory_ = false;
            const auto t0 = std::chrono::steady_clock::now();
            giveBackFreeMemory();
            budget -= std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        if (auto* t = dynamic_cast<TransitionFade*>(running_.get()); t && t->inScene() && budget > 0) {
            std::vector<Texture*> shown;
            picturesShown(t->inScene(), view_.screen(), shown);
            textures_->decodeWaiting(shown, budget);
        }
    }
    drawScene();
    AutoreleasePool::get().clear();
    if (sceneChangeEnded_) {
        // The scene that left is gone by now: its pictures that no one shows any more go
        // too, and those the two scenes share were never decoded twice. In a window the
        // megabytes they held go back at once (a millisecond or two, in a frame with no
        // decoding left in it), or the new scene would run on beside them.
        sceneChangeEnded_ = false;
        textures_->removeUnusedTextures(keptPictureBytes());
        Audio::dropIdleEffects(changeAskedAt_);
        if (backend_) giveBackFreeMemory();
    }
}

void Director::drawScene() {
    if (!backend_) return;
    backend_->beginFrame();
    if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) {
        drawTree(t->progress() < 0.5f ? t->outScene() : t->inScene(), *backend_);
        t->drawOverlay(*backend_);
    } else {
        drawTree(running_.get(), *backend_);
    }
    backend_->gameFrameDrawn();
    if (overlay_) drawTree(overlay_.get(), *backend_);
    backend_->endFrame();
}

void Director::end(int code) {
    if (ended_) return;
    ended_ = true;
    exitCode_ = code;
    Json f = Json::object();
    f.set("code", code);
    Trace::get().emit("exit", f);
    if (platform_) platform_->onEnd();
}

void Director::updateView() {
    const View v = computeView(policy_, frame_, design_, topInset_);
    if (viewTraced_ && v == view_) return;
    view_ = v;
    viewTraced_ = true;
    Json f = Json::object();
    f.set("policy", viewPolicyName(v.policy));
    f.set("scaleX", static_cast<double>(v.scaleX));
    f.set("scaleY", static_cast<double>(v.scaleY));
    json_t* visible = json_array();
    for (float n : {v.visible.minX(), v.visible.minY(), v.visible.size.width, v.visible.size.height})
        json_array_append_new(visible, json_real(static_cast<double>(n)));
    f.set("visible", Json::adopt(visible));
    Trace::get().emit("view", f);
    std::erase_if(pins_, [](const Pin& p) { return !p.node; });
    for (const Pin& p : pins_) p.node.get()->setPosition(view_.pinned(p.designPos));
    // A listener may add or remove listeners: call a copy.
    auto listeners = viewListeners_;
    for (auto& [id, fn] : listeners) fn(view_);
}

void Director::pinToScreen(Node* node, Vec2 designPos) {
    if (!node) return;
    node->setPosition(view_.pinned(designPos));
    for (Pin& p : pins_)
        if (p.node.get() == node) {
            p.designPos = designPos;
            return;
        }
    std::erase_if(pins_, [](const Pin& p) { return !p.node; });
    pins_.push_back({WeakRef<Node>(node), designPos});
}

bool Director::isPinned(const Node* node) const {
    return std::any_of(pins_.begin(), pins_.end(), [node](const Pin& p) { return node && p.node.get() == node; });
}

int Director::addViewListener(std::function<void(const View&)> fn) {
    const int id = nextViewListener_++;
    viewListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Director::removeViewListener(int id) {
    std::erase_if(viewListeners_, [id](const auto& l) { return l.first == id; });
}

size_t Director::keptPictureBytes() const {
    if (keptPictureBytes_) return *keptPictureBytes_;
    return backend_ ? 0 : kKeptPictureBytesHeadless;
}

std::string sceneLayerName(Scene* scene) {
    if (!scene) return "";
    for (Node* c : scene->getChildren())
        if (dynamic_cast<Layer*>(c)) return c->className();
    return scene->className();
}

}  // namespace engine
