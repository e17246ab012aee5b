#pragma once
// The child's photos, kept: every photo the game takes is also copied into its own file
// in the writable folder's "photos/" ("photo-000001.png", numbered on), the newest
// kPhotosKept of them; the snapshot scene shows them. The photo the host saves to the
// gallery ("GalleryImageName.png") is left as it is, replaced by each capture.
//
// Step by step, keep(): reads the photo just written, writes it whole (atomically, to
// disk) as the next number, then removes the oldest files past kPhotosKept. Traced as
// "photo" {op: "kept" | "removed", path}. A photo that cannot be read or written is
// logged and nothing is removed for it.
//
// It does not: take the photo (the capture does), touch other files of the folder, or
// renumber what is there (a gap left by a removed file stays).
#include <string>
#include <vector>

namespace photoAlbum {

inline constexpr size_t kPhotosKept = 50;
inline constexpr const char* kFolder = "photos/";

// The album's folder (in the writable folder, ending in '/').
std::string folder();
// Copies the photo at `photoPath` into the album; returns the album file ("" on failure).
std::string keep(const std::string& photoPath);
// The album's photos, oldest first, as full paths.
std::vector<std::string> photos();

}  // namespace photoAlbum
