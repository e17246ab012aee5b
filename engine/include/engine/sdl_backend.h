#pragma once
// The SDL2 side of the engine: a renderer that draws the node tree with
// SDL_RenderGeometry, and a display (a window, or an offscreen one when headless)
// that owns it and turns SDL's events into the engine's touches and keys.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/render.h"
#include "engine/view.h"

namespace engine {

class Director;
class Texture;

// Draws design points (960 x 640, y up) onto the renderer's output through the
// director's view (engine/view.h): in keep shapes the game's draws stay inside the
// visible area, the bands beyond it are the director's band colour. Consecutive triangles with the same texture and blend
// mode go to SDL in one call. The draws are kept until the game's frame (then the
// host's part) is complete; on SDL's software renderer what a later draw paints over
// for good is then left out, and pictures are drawn the cheapest way that gives the
// same pixels (one-colour pictures as fills, opaque ones unblended, upright ones as
// copies, large see-through turned ones only where they show, large ones scaled the
// same way frame after frame scaled once and kept, small turned ones, particles and the
// shown parts of large turned ones by the engine's own triangle filler,
// engine/soft_triangles.h).
// The area in pixels of the part of triangle a b c inside a w x h screen.
double triangleAreaOnScreen(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, int w, int h);

class SdlRenderer : public RenderBackend {
public:
    // Does not take the SDL renderer over; it must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the clear colour and takes the output size for this frame.
    void beginFrame() override;
    // Draws what was kept for the game frame and takes the captures that wait for it.
    void gameFrameDrawn() override;
    // Draws what was kept since. Does not present: the owner shows the frame afterwards.
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void flush();

    // The frame drawn so far, as a new opaque ABGR8888 surface at output size (null
    // and a log line on failure). Flushes first.
    SDL_Surface* readPixels();

    void setClearColor(SDL_Color c) { clear_ = c; }
    SDL_Renderer* sdl() const { return renderer_; }
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    // SDL_RenderGeometry calls since the last beginFrame.
    int drawCalls() const { return drawCalls_; }
    // Draws, pieces of fills and tiles of turned pictures left out since the last
    // beginFrame because a later draw paints over them.
    int leftOut() const { return leftOut_; }
    // Since the last beginFrame: draws whose picture (or none, for fills) is not the one
    // before's, and the pixels the draws cover (each draw's area, overlaps counted again).
    int textureChanges() const { return textureChanges_; }
    long long pixelsDrawn() const { return pixelsDrawn_; }
    // Triangles the engine's own filler drew since the last beginFrame (SDL drew the rest).
    int trianglesFilledHere() const { return filledHere_; }
    // Pictures this renderer holds on the GPU side (one per live uploaded texture).
    size_t uploadedTextures() const { return handles_.size(); }
    // Large pictures it keeps scaled because they are drawn at one size frame after frame.
    size_t keptScaledPictures() const;
    // Large pictures whose pixels it holds for drawing them turned (while they are).
    size_t lentTexelPictures() const;
    // Large pictures from files let go because no frame drew them for a while (a stage
    // of a room the child has left), since this renderer began.
    size_t picturesLetGo() const { return letGo_; }
    // The SDL texture for t, uploaded on first use; null when it cannot be made.
    SDL_Texture* textureFor(Texture* t);
    // Draws the director's current frame through this renderer now, whatever backend
    // the director has (headless runs draw only the frames that are photographed).
    void drawNow(Director& d);
    // The GPU side was lost (SDL made a new context, as on Android after some resumes):
    // every upload is let go, so the next frame uploads each picture it draws again.
    // Returns how many were let go.
    size_t forgetUploads();
    // Textured triangles (particles, turned pictures) through SDL's own filler, as before
    // the engine had one: for comparing the two (tests, benchmarks). Off by default.
    void drawTrianglesThroughSdl(bool on) { sdlTriangles_ = on; }

private:
    struct Handle;
    void updateOutputSize();
    void forget(Handle* h) { handles_.erase(h); }
    // Gives back the uploads of the large pictures from files no frame drew for a while.
    void letGoIdlePictures();
    bool uploadedHere(Texture* t) const;
    // Whether triangles with these corners (design points) lie wholly off the output.
    bool offTheOutput(const Vertex* v, int n) const;
    // One draw of the frame, kept until the frame (or its game part) is complete, so that
    // what a later draw paints over for good need not be drawn first.
    struct Op {
        enum Kind { Geometry, Copy, Fill } kind = Geometry;
        SDL_Texture* tex = nullptr;
        Handle* handle = nullptr;
        BlendMode blend = BlendMode::Normal;
        SDL_Rect src{};   // copy: the picture's part
        SDL_FRect dst{};  // copy: where it goes
        SDL_Rect rect{};  // fill: the pixels
        int flip = 0;
        SDL_Color color{255, 255, 255, 255};  // copy: the modulation; fill: the colour
        size_t firstVert = 0, vertCount = 0, firstIndex = 0, indexCount = 0;  // geometry
        size_t coversAfter = 0;  // how many of covers_ later ops paint
    };
    Handle* handleFor(Texture* t);
    SDL_Texture* decodedIntoTexture(Texture* t, SDL_Surface** view);
    bool copyAsRect(const SDL_Vertex* quad);
    bool fillAsRect(const SDL_FRect& dst, SDL_Color mod);
    void closeBatch();
    Op batchOp(Op::Kind kind) const;  // an op of the open batch's picture and blend
    bool coverOf(const Op& op, SDL_Rect* r) const;
    SDL_Rect boundsOf(const Op& op) const;
    void drawGeometry(const Op& op);
    void drawCopy(const Op& op);
    // The op's picture scaled once to its size and kept, or null where it is not.
    SDL_Texture* keptScaled(const Op& op);
    // The window's pixels when see-through fills may be blended into them here, or null.
    SDL_Surface* screenToBlendOn();
    void drawFill(const Op& op);
    bool drawShownParts(const Op& op);
    bool drawSmallPictureTriangles(const Op& op);
    // The window's pixels when the engine's triangle filler can draw on them, or null.
    SDL_Surface* screenToFillOn();
    // Gives a large picture its pixels for the engine's filler for this frame; false if not.
    bool lendTexels(Handle& h);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool sdlTriangles_ = false;
    SDL_Color clear_{0, 0, 0, 255};
    int outW_ = 0, outH_ = 0;
    View view_;  // this frame's, at the output's size
    bool clipped_ = false;  // the game's draws kept inside the visible area
    SDL_Rect viewClip_{};   // that area in pixels
    std::vector<SDL_Vertex> verts_;  // the frame's triangles, batch after batch
    std::vector<int> indices_;       // each batch's from its own first vertex
    size_t batchVert_ = 0, batchIndex_ = 0;  // where the open batch starts
    std::vector<Op> ops_;
    std::vector<SDL_Rect> covers_;
    SDL_Texture* batchTex_ = nullptr;
    Handle* batchHandle_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    int drawCalls_ = 0;
    int leftOut_ = 0;
    int filledHere_ = 0;
    int textureChanges_ = 0;
    long long pixelsDrawn_ = 0;
    SDL_Texture* lastDrawn_ = nullptr;
    void count(const Op& op);
    std::map<Handle*, Texture*> handles_;
    unsigned long long frame_ = 0;  // frames begun
    std::vector<Texture*> idle_;    // this frame's pictures to let go
    size_t letGo_ = 0;
};

struct DisplayOptions {
    bool headless = false;  // SDL's offscreen video driver, no vsync
    int width = 960, height = 640;
    std::string title;  // the window's, given by the game
};

class SdlDisplay {
public:
    // Opens the window (or the offscreen one) with its renderer, and sets the
    // director's frame size to its pixels. Null and a log line when SDL cannot.
    static std::unique_ptr<SdlDisplay> open(const DisplayOptions& opts);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    SdlRenderer& renderer() { return *backend_; }
    SDL_Window* window() const { return window_; }
    bool headless() const { return headless_; }
    int pixelWidth() const { return backend_->outputWidth(); }
    int pixelHeight() const { return backend_->outputHeight(); }

    void setCallbacks(AppCallbacks cb) { callbacks_ = std::move(cb); }
    bool inBackground() const { return background_; }
    // Away: in the background, or the window lost its focus (an advert or the system in
    // front of it). While away no frame runs and no sound plays.
    bool away() const { return background_ || unfocused_; }

    // Handles every waiting event. Returns false once the window was closed.
    bool pumpEvents();
    // One event: input goes to the director's event dispatcher, size changes to its
    // frame size, going away and coming back (background, focus) to the callbacks and
    // the sound, a lost render device to the renderer. False for a quit request.
    // Trace lines: "away" {why: background or focus}, "back", "render-reset" {uploads}.
    bool handleEvent(const SDL_Event& e);
    void present();

private:
    SdlDisplay() = default;
    Director& director() const;
    void syncFrameSize();
    void setAway(bool background, bool unfocused, const char* why);
    void cancelTouches();
    int touchIdFor(SDL_FingerID f, bool create);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> backend_;
    bool headless_ = false;
    bool background_ = false;
    bool unfocused_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    AppCallbacks callbacks_;
};

}  // namespace engine
