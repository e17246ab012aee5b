#pragma once
// Pictures from outside the package (the promotion server's downloads), decoded off
// the game's thread. The game's code runs on one thread, the main loop; this adds one
// worker that does nothing but turn a file's bytes into pixels and hand them back. The
// director's frame takes what it made, once a frame, puts it into the texture cache
// like any decoded picture and runs the asker's callback there, on the main thread. So
// a picture, however slow or large, never costs a frame more than a look at a queue.
//
// Step by step:
// - decode() reads the file's header on the main thread (33 bytes) and refuses at
//   once, before anything is allocated, a file that is not a PNG or claims more than
//   the asker's limits (and the engine's pixel budget);
// - the worker decodes it with our own decoder (8-bit RGB, RGBA or palette, with or
//   without transparency), which stops at the time limit; a file it turns down, or of
//   another kind (16 bits, grey, interlaced), is dropped, never handed to SDL_image,
//   which may take seconds over a small damaged file or never end, and cannot be stopped;
// - a later frame takes the result: the pixels into the cache under the file's path,
//   or one log line; a picture past its time limit is dropped the same way, even if
//   the worker is still on it. The trace has "picture" {path, ok[, why]} for each.
// It does not decode two pictures at once, nor hold a picture the cache has dropped.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class TextureCache;

class PictureDecoder {
public:
    struct Limits {
        int maxWidth = 2048, maxHeight = 2048;
        double seconds = 3;  // from the moment the worker begins it
    };
    using Done = std::function<void(bool ok)>;

    static PictureDecoder& get();
    // Waits for the worker (bounded: it stops at its time limit) and forgets every ask.
    static void shutdown();
    // The director's frame: finished pictures into the cache, callbacks run. Nothing
    // to do (no decoder made) costs nothing.
    static void deliverFinished(TextureCache& cache);
    // Whether the cache holds the picture decoded from the file as it is now.
    static bool isDecoded(const TextureCache& cache, const std::string& fullPath);
    // For headless runs, which step faster than real time: while the worker has a
    // picture, blocks until it has none or `seconds` of wall time have passed, so a
    // picture arrives at the game time it would in a window. At once when idle.
    static void waitWhileBusy(double seconds);

    // Decodes the file off the frame; `done` runs in a later frame (a refusal at the
    // header too, so an asker never sees its callback run inside its own call).
    void decode(const std::string& fullPath, const Limits& limits, Done done);
    size_t pending() const;

    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    struct Impl;

private:
    PictureDecoder();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
