#pragma once
// A photo's rows filtered "up" for PNG: every byte less the one above it, the channels put
// in PNG's order (red, green, blue, then alpha when the photo keeps it). Cartoon frames
// repeat row over row, so most of a filtered row is zeros.
//
// Step by step, for one row:
//  1. Where the processor has SSSE3 (asked once, at run time), four pixels a step: one
//     subtraction of 16 bytes and one shuffle that orders the channels and drops the
//     unused fourth byte of an opaque photo's pixels.
//  2. Elsewhere (an Android phone, an old x86), two opaque pixels a step as one 64-bit
//     word, subtracted without carries between its bytes and packed to six bytes.
//  3. What is left, and every photo that keeps its alpha, a byte at a time.
//
// It does not:
//  - read formats other than 32-bit pixels with red, green and blue in R G B or B G R
//    order (pixelLayoutOf says which; the caller converts the others first);
//  - write the row's filter byte: the caller puts it before the row.
#include <SDL.h>

#include <cstddef>

namespace engine {

// Where each channel's byte sits in a pixel; a < 0: no alpha.
struct PixelLayout {
    int r, g, b, a;
};

// False for the formats the filter does not read as they are.
bool pixelLayoutOf(const SDL_PixelFormat* f, PixelLayout& out);

// Step 1 where it can, or only steps 2 and 3, as on a processor without SSSE3.
enum class FilterWay { Fastest, Portable };

// Bytes filterRowUp may write past the end of the row (the wide steps write whole words).
constexpr size_t kFilterSpareBytes = 4;

// The w pixels of cur, less those of above (null for the first row: nothing subtracted),
// into out: three bytes a pixel, or four when keepAlpha.
void filterRowUp(unsigned char* out, const Uint8* cur, const Uint8* above, int w, const PixelLayout& l, bool keepAlpha,
                 FilterWay way = FilterWay::Fastest);

}  // namespace engine
