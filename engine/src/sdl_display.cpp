#include "engine/audio.h"
#include "engine/capture.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/sdl_backend.h"
#include "engine/trace.h"

namespace engine {

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayOptions& opts) {
    // SDL picks its video driver in SDL_InitSubSystem, so the hints have to be set before that
    // call.
    if (opts.headless) {
        // Headless means no screen and no sound card, whatever the environment says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        // The offscreen window's own pixels, not a GL texture behind them: no GL
        // library is loaded (it would leak and slow every test down).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    // Naming a render driver turns SDL's command batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        WB_LOGE("display", "cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // From here an early return destroys d, and the destructor undoes whatever was made so far. It
    // allows for a missing window or renderer.
    std::unique_ptr<SdlDisplay> d(new SdlDisplay());
    d->headless_ = opts.headless;
    // Each side falls back on its own: a width of 0 with a height of 480 opens 960x480.
    const int w = opts.width > 0 ? opts.width : 960, h = opts.height > 0 ? opts.height : 640;
    const Uint32 flags = opts.headless ? 0 : SDL_WINDOW_RESIZABLE;
    d->window_ = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!d->window_) {
        WB_LOGE("display", "cannot open a %dx%d window: %s", w, h, SDL_GetError());
        return nullptr;  // the destructor gives the video subsystem back
    }
    if (opts.headless) {
        // Software only, and never vsync: headless frames go as fast as they can.
        d->sdlRenderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        d->sdlRenderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!d->sdlRenderer_) {
            WB_LOGW("display", "no accelerated renderer (%s); drawing in software", SDL_GetError());
            d->sdlRenderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!d->sdlRenderer_) {
        WB_LOGE("display", "cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(d->sdlRenderer_, &info) == 0)
        WB_LOGI("display", "%s %dx%d, renderer %s", opts.headless ? "offscreen" : "window", w, h, info.name);
    d->backend_ = std::make_unique<SdlRenderer>(d->sdlRenderer_);
    // Gives the Director its first frame size; later ones come with SDL_WINDOWEVENT_SIZE_CHANGED.
    d->syncFrameSize();
    return d;
}

// Undoes open() in reverse: texture handles, renderer, window, then the subsystems. The handles go
// first because their SDL textures die with the SDL renderer.
SdlDisplay::~SdlDisplay() {
    backend_.reset();  // hands the textures' handles back first
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Director& SdlDisplay::director() const { return *Director::getInstance(); }

void SdlDisplay::syncFrameSize() {
    int w = 0, h = 0;
    // This is the size in output pixels, which can differ from the window's. If it cannot be read
    // or is empty, the Director keeps the size it had.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    director().setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

void SdlDisplay::present() { SDL_RenderPresent(sdlRenderer_); }

bool SdlDisplay::pumpEvents() {
    SDL_Event e;
    bool open = true;
    // The queue is emptied even after a quit event, and a later event cannot turn open back to
    // true.
    while (SDL_PollEvent(&e))
        if (!handleEvent(e)) open = false;
    return open;
}

void SdlDisplay::cancelTouches() {
    // Fingers on the glass when the app leaves never come up; end them as cancelled.
    EventDispatcher& ev = director().eventDispatcher();
    if (mouseDown_) {
        if (const Touch* t = ev.activeTouch(0)) ev.dispatchTouch(TouchPhase::Cancelled, 0, t->location);
        mouseDown_ = false;
    }
    for (auto& [finger, id] : fingers_)
        if (const Touch* t = ev.activeTouch(id)) ev.dispatchTouch(TouchPhase::Cancelled, id, t->location);
    fingers_.clear();
}

// One pause for both reasons: an advert's activity takes the focus without sending the
// app to the background (SDL pauses on its own only when the activity stops), and the
// home key does both, one after the other.
void SdlDisplay::setAway(bool background, bool unfocused, const char* why) {
    const bool wasAway = away();
    background_ = background;
    unfocused_ = unfocused;
    if (away() == wasAway) return;
    if (away()) {
        cancelTouches();
        Json f = Json::object();
        f.set("why", why);
        Trace::get().emit("away", f);
        if (callbacks_.didEnterBackground) callbacks_.didEnterBackground();
        else director().stopAnimation();
        Audio::get().pauseOutput();
    } else {
        Trace::get().emit("back");
        Audio::get().resumeOutput();
        if (callbacks_.willEnterForeground) callbacks_.willEnterForeground();
        else director().startAnimation();
    }
}

// Gives the touch id of an SDL finger, or -1 for an unknown one when create is false. Ids of
// lifted fingers are used again: with 1 and 3 taken, a new finger gets 2.
int SdlDisplay::touchIdFor(SDL_FingerID f, bool create) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The mouse is touch 0; fingers take the smallest free number above it.
    int id = 1;
    for (;;) {
        bool taken = false;
        for (auto& [k, v] : fingers_)
            if (v == id) taken = true;
        if (!taken) break;
        ++id;
    }
    fingers_[f] = id;
    return id;
}

namespace {
KeyCode keyFor(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        // Keys without a code of their own are still reported, all as Other.
        default: return KeyCode::Other;
    }
}
}  // namespace

bool SdlDisplay::handleEvent(const SDL_Event& e) {
    EventDispatcher& ev = director().eventDispatcher();
    Director& d = director();
    // Window coordinates to output pixels (they differ on high-density screens).
    int outW = 0, outH = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &ww, &wh);
    auto windowToPixels = [&](float x, float y) {
        const float fx = ww > 0 ? static_cast<float>(outW) / ww : 1;
        const float fy = wh > 0 ? static_cast<float>(outH) / wh : 1;
        return Vec2(x * fx, y * fy);
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: return false;
        case SDL_APP_WILLENTERBACKGROUND: setAway(true, unfocused_, "background"); break;
        case SDL_APP_DIDENTERFOREGROUND: setAway(false, unfocused_, "background"); break;
        case SDL_RENDER_DEVICE_RESET: {
            Json f = Json::object();
            f.set("uploads", static_cast<int>(backend_->forgetUploads()));
            Trace::get().emit("render-reset", f);
            break;
        }
        // The game draws into no render target of its own: nothing to redo, the next
        // frame is drawn whole anyway.
        case SDL_RENDER_TARGETS_RESET: break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    syncFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: setAway(true, unfocused_, "background"); break;
                case SDL_WINDOWEVENT_RESTORED: setAway(false, unfocused_, "background"); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: setAway(background_, true, "focus"); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setAway(background_, false, "focus"); break;
                default: break;
            }
            break;
        // A touch screen sends every finger a second time as the mouse; fingers are
        // taken from their own events, so those copies are skipped.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            ev.dispatchTouch(TouchPhase::Began, 0, d.frameToDesign(windowToPixels(e.button.x, e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            ev.dispatchTouch(TouchPhase::Moved, 0, d.frameToDesign(windowToPixels(e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            ev.dispatchTouch(TouchPhase::Ended, 0, d.frameToDesign(windowToPixels(e.button.x, e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vec2 px(e.tfinger.x * outW, e.tfinger.y * outH);
            const Vec2 p = d.frameToDesign(px);
            if (e.type == SDL_FINGERDOWN) {
                if (fingers_.count(e.tfinger.fingerId)) break;
                ev.dispatchTouch(TouchPhase::Began, touchIdFor(e.tfinger.fingerId, true), p);
            } else {
                const int id = touchIdFor(e.tfinger.fingerId, false);
                if (id < 0) break;
                if (e.type == SDL_FINGERMOTION) {
                    ev.dispatchTouch(TouchPhase::Moved, id, p);
                } else {
                    fingers_.erase(e.tfinger.fingerId);
                    ev.dispatchTouch(TouchPhase::Ended, id, p);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // a held key is one press
            const KeyCode k = keyFor(e.key.keysym.sym);
            ev.dispatchKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        default: break;
    }
    return true;
}

}  // namespace engine
