#pragma once
// The engine's own filler for textured triangles (particles: hearts, stars, sparks, soft
// dots; the rays of a reward panel) on SDL's software renderer. It gives what SDL's own triangle
// filler gives, pixel for pixel, at a fraction of its cost: SDL works out every pixel of a
// triangle's bounds with two 64-bit divisions and unpacks and packs every colour one by one.
// Step by step, for each triangle:
//   - its corners cut to whole pixels and texels as SDL's software renderer cuts them, the
//     picture's last row and column taken for the far edges;
//   - each row of its bounds (inside the screen's clip) walked only where the row crosses
//     the triangle, a pixel on an edge drawn by the triangle SDL's top-left rule gives it to;
//   - the texel of each pixel is SDL's nearest one: its fixed-point quotient stepped exactly
//     from pixel to pixel, not divided anew;
//   - the texel times the triangle's colour, its colours times its alpha, then blended
//     (normal or additive) into the screen with SDL's whole-number arithmetic, four pixels
//     at a time where there is SSE2 (every x86-64), one at a time elsewhere.
// It does not: mix colours between corners (triangles of one colour only), draw on a screen
// other than 32-bit red-green-blue without alpha (X8R8G8B8), nor take pictures of more than
// kMostSoftPictureSide texels a side or triangles so large that SDL's own whole numbers
// overflow (softTriangleFits says which it takes).
#include <SDL.h>

#include <cstdint>

namespace engine {

constexpr int kMostSoftPictureSide = 2048;

// A picture's pixels as ARGB8888 words (alpha in the top byte), w to a row.
struct SoftPicture {
    const uint32_t* argb = nullptr;
    int w = 0, h = 0;
};

// Where to draw: X8R8G8B8 pixels, pitch of them to a row; nothing outside clip (which lies
// inside the w x h pixels) is touched.
struct SoftScreen {
    uint32_t* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    SDL_Rect clip{};
};

// Whether the triangle a b c of a picture of that size can be drawn here as SDL would draw
// it: one colour at its corners, and small enough for SDL's whole numbers and the filler's.
bool softTriangleFits(int pictureW, int pictureH, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

// Draws the triangle a b c (positions in screen pixels, texture coordinates in 0..1) of
// the picture, modulated by a's colour, as SDL_RenderGeometry on the software renderer
// would with SDL_BLENDMODE_BLEND (or SDL_BLENDMODE_ADD when additive). vector=false takes
// the one-pixel-at-a-time path that every processor has (for comparing the two).
void drawSoftTriangle(const SoftPicture& pic, const SoftScreen& screen, const SDL_Vertex& a, const SDL_Vertex& b,
                      const SDL_Vertex& c, bool additive, bool vector = true);

}  // namespace engine
