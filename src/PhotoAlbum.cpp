/*
 * Keeps a numbered album of photo files in one folder. The folder itself is the only record:
 * keep() and photos() list it afresh through numbered(), which picks out the names that fit and
 * sorts them by number. The highest number present decides the next name, and the lowest ones are
 * the first to be removed.
 */
#include "PhotoAlbum.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/trace.h"

using namespace engine;
namespace fs = std::filesystem;

namespace photoAlbum {

namespace {
constexpr const char* kPrefix = "photo-";
constexpr const char* kSuffix = ".png";

// The number in "photo-000012.png", or -1 for any other name.
long numberOf(const std::string& name) {
    const size_t p = std::char_traits<char>::length(kPrefix), s = std::char_traits<char>::length(kSuffix);
    if (name.size() <= p + s || name.compare(0, p, kPrefix) != 0 || name.compare(name.size() - s, s, kSuffix) != 0)
        return -1;
    const std::string digits = name.substr(p, name.size() - p - s);
    // Nine digits at most keep stol in range even where long has 32 bits: 999999999 still fits.
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return -1;
    return std::stol(digits);
}

struct Numbered {
    long number;
    std::string path;
};

std::vector<Numbered> numbered() {
    std::vector<Numbered> out;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder(), ec)) {
        if (!e.is_regular_file(ec)) continue;
        const long n = numberOf(e.path().filename().string());
        if (n >= 0) out.push_back({n, e.path().string()});
    }
    // Directory order is unspecified, and sorting by name would put 1000000 before 999999 once the
    // numbers outgrow their six digits.
    std::sort(out.begin(), out.end(), [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
    return out;
}

void trace(const char* op, const std::string& path) {
    Json f = Json::object();
    f.set("op", op);
    f.set("path", path);
    Trace::get().emit("photo", f);
}
}  // namespace

std::string folder() { return Files::get().writablePath() + kFolder; }

std::string keep(const std::string& photoPath) {
    std::ifstream in(photoPath, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a missing file as well as an empty one.
    if (bytes.empty()) {
        WB_LOGW("photos", "the photo %s could not be read: it is not kept", photoPath.c_str());
        return "";
    }
    if (!Files::makeDirs(folder())) {
        WB_LOGW("photos", "the album folder %s cannot be made: the photo is not kept", folder().c_str());
        return "";
    }
    std::vector<Numbered> have = numbered();
    // One past the highest number, not the count: with 3 to 52 present the next is 53, so no
    // existing file is overwritten.
    const long next = have.empty() ? 1 : have.back().number + 1;
    char name[32];
    std::snprintf(name, sizeof name, "%s%06ld%s", kPrefix, next, kSuffix);
    const std::string path = folder() + name;
    if (!Files::writeFileAtomic(path, bytes.data(), bytes.size())) {
        WB_LOGW("photos", "the photo could not be written to %s: it is not kept", path.c_str());
        return "";
    }
    trace("kept", path);
    // The new photo counts towards the limit: with 50 kept before, the list now has 51 entries and
    // the loop removes just the first.
    have.push_back({next, path});
    // Only once the new one is safe do the oldest go.
    for (size_t i = 0; i + kPhotosKept < have.size(); ++i) {
        // A failed removal does not stop the loop, and the file is listed again at the next
        // keep(), which retries it.
        std::error_code ec;
        if (fs::remove(have[i].path, ec))
            trace("removed", have[i].path);
        else
            WB_LOGW("photos", "the old photo %s could not be removed", have[i].path.c_str());
    }
    return path;
}

std::vector<std::string> photos() {
    std::vector<std::string> out;
    for (auto& n : numbered()) out.push_back(n.path);
    return out;
}

}  // namespace photoAlbum
