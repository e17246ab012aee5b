#pragma once
// A PNG decoded a few rows at a time, so a large picture can be spread over several
// frames of a fade. Only 8-bit pictures, not interlaced: RGB or RGBA (the kinds the asset
// pipeline writes; for those the pixels are exactly what SDL_image gives), RGB with a
// transparent colour, and a palette with or without transparency (as a web server's
// pictures often are): as ABGR8888, opaque where the file has no alpha, as libpng
// expands them. Anything else is left to SDL_image; a file of these kinds that turns out
// damaged is refused.
// A picture is done only when its compressed data ends where it should, with the
// zlib checksum right; one beyond the pixel budget is refused before any allocation.
#include <SDL.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The most pixels a picture may have (64 MB decoded); the game's largest has under one million.
constexpr unsigned long long kMostPicturePixels = 4096ull * 4096ull;

class PngRows {
public:
    // Null when the file is not one of the kinds above (or cannot be read).
    static std::unique_ptr<PngRows> open(const std::string& fullPath);
    // Whether a PNG's header and the chunks before its data say it is of the kinds
    // above: then this decoder's refusal means the file is damaged.
    static bool isItsKind(const std::vector<unsigned char>& file);
    static bool isItsKind(const std::string& fullPath);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    enum class Step { More, Done, Failed };
    // Decodes rows until all are done or the performance counter passes `until`
    // (at least a few rows each call). Asked for everything before any row is done
    // (`until` ~0), it decodes the whole picture in one go, several times faster.
    Step run(Uint64 until);
    // Decodes the whole picture, before any row is done, straight into the caller's
    // pixels (ABGR8888, height() rows of `pitch` bytes: a texture's own memory), so no
    // surface is made and copied. take() then has nothing to hand over.
    Step runInto(void* pixels, int pitch);
    bool begun() const { return row_ != 0 || filled_ != 0 || pixels_ != nullptr; }
    // The finished pixels (after Done), handed over once.
    SDL_Surface* take();
    int width() const { return w_; }
    int height() const { return h_; }
    // Whether no pixel can be see-through: RGB without a transparent colour.
    bool opaque() const { return channels_ == 3 && !keyed_; }

private:
    PngRows() = default;
    bool nextData();  // points zlib at the next IDAT chunk's bytes; false at the end
    bool havePixels();  // where the rows go: the caller's, else a surface of our own
    bool finishRow();
    Step decodeAtOnce();
    void storeRow(const unsigned char* pixels);  // one unfiltered row into out_ at row_
    bool streamEnds();  // after the last row: the data ends here, its checksum right

    std::vector<unsigned char> file_;
    size_t at_ = 0;         // the next chunk's start in file_
    size_t firstData_ = 0;  // the first IDAT chunk's start
    z_stream z_{};
    bool zOpen_ = false;
    int w_ = 0, h_ = 0, channels_ = 0;  // channels_ 1: palette indexes
    unsigned char palette_[256 * 4] = {};  // RGBA, opaque black beyond the file's entries
    int paletteSize_ = 0;
    bool keyed_ = false;  // RGB with a transparent colour: key_
    unsigned char key_[3] = {};
    size_t stride_ = 0;  // bytes of one row's pixels in the file
    std::vector<unsigned char> prev_, cur_;  // filter byte first
    size_t filled_ = 0;
    int row_ = 0;
    SDL_Surface* out_ = nullptr;   // our own pixels, when no caller gave theirs
    unsigned char* pixels_ = nullptr;
    size_t pitch_ = 0;
};

}  // namespace engine
