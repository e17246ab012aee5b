#pragma once
// Photographs of the screen. A capture asked for during a frame is taken once that
// frame has been drawn (before it is shown), written as a PNG and reported to its
// callback on the main thread. The file is replaced whole or not at all: a failed
// capture keeps the previous photo.
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// ok is false when nothing was written; fullPath is where the photo was meant to go.
using CaptureCallback = std::function<void(bool ok, const std::string& fullPath)>;

// A bare file name ("GalleryImageName.png") goes into the writable folder; a path
// with a folder in it is used as given. done may be empty. A capture that is not
// durable (a script's screenshot) does not wait for the disk (Files::writeFileAtomic).
void captureScreen(const std::string& file, CaptureCallback done, bool durable = true);

// Where captureScreen(file) writes.
std::string captureTargetPath(const std::string& file);

// The surface as PNG bytes appended to out (an opaque picture without its alpha
// channel); false and a log line on failure.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out);

// Encodes the surface as PNG and writes it atomically beside-then-over path.
// Logs and returns false on any failure, leaving an existing file untouched.
bool savePngAtomically(SDL_Surface* surface, const std::string& path, bool durable = true);

// For renderers: whether a capture waits for the frame being drawn, and the hand-over
// of that frame (null when it could not be read: every waiting capture fails).
// Each capture writes its file, emits the trace event "capture" {ok, path} and then
// calls its callback; captures asked for inside a callback wait for the next frame.
bool hasPendingCaptures();
void completePendingCaptures(SDL_Surface* frame);
// Forgets waiting captures without calling them (their callers are going away).
void dropPendingCaptures();

}  // namespace engine
