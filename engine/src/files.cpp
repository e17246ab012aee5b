/*
 * Finds files by name under an asset root and its search paths, reads them whole, and writes files
 * so that a half-written one does not take the place of the old. Folder names are stored with a
 * closing slash, so the lookups simply join strings. Set the asset root before asking for relative
 * names, as it is put before them at each lookup.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

namespace {
// An empty folder stays empty: a slash added to it would turn the names joined to it into absolute
// ones.
std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

// A folder given relative is meant from the current directory, as a shell user
// means it; resolved once, the names looked up in it are never taken for names
// relative to the asset root.
std::string fromHere(const std::string& dir) {
    if (dir.empty() || Files::isAbsolute(dir)) return dir;
    std::error_code ec;
    const auto abs = std::filesystem::absolute(dir, ec);
    return ec ? dir : abs.lexically_normal().string();
}
}  // namespace

Files& Files::get() {
    static Files f;
    return f;
}

void Files::setAssetRoot(const std::string& dir) { root_ = withSlash(fromHere(dir)); }

// A relative path is kept as given and joined to the asset root at lookup, so it may be added
// before the root is set.
void Files::addSearchPath(const std::string& dir) { searchPaths_.push_back(withSlash(dir)); }

bool Files::isRegularFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Appends to out without clearing it; after a read error the bytes read so far stay there and the
// result is false.
bool Files::readBytes(const std::string& full, std::vector<unsigned char>& out) {
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return false;
    unsigned char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.insert(out.end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// An empty result means the file could be read. One byte is tried because a folder can open and
// fail only on reading, and errno is saved before fclose can change it.
std::string Files::whyUnreadable(const std::string& full) {
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return std::strerror(errno);
    char byte;
    const bool failed = std::fread(&byte, 1, 1, f) != 1 && std::ferror(f);
    const int err = errno;
    std::fclose(f);
    return failed ? std::strerror(err) : "";
}

// The root wins over the search paths, and those go in the order they were added. With root /g/
// and path hd/, a.png is tried as /g/a.png, then /g/hd/a.png.
std::string Files::fullPathFor(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return isRegularFile(name) ? name : "";
    if (isRegularFile(root_ + name)) return root_ + name;
    for (const auto& sp : searchPaths_) {
        const std::string base = isAbsolute(sp) ? sp : root_ + sp;
        if (isRegularFile(base + name)) return base + name;
    }
    return "";
}

std::optional<std::string> Files::readText(const std::string& name) const {
    const std::string full = fullPathFor(name);
    if (full.empty()) {
        WB_LOGW("files", "file not found: %s", name.c_str());
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        WB_LOGW("files", "cannot read %s", full.c_str());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Creates each parent in turn: for /a/b it makes /a, then /a/b. The empty piece before a leading
// slash is skipped, and a folder that exists already is no failure.
bool Files::makeDirs(const std::string& dir) {
    std::string cur;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!cur.empty() && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < dir.size()) cur += dir[i];
    }
    return true;
}

void Files::setWritablePath(const std::string& dir) {
    writable_ = withSlash(fromHere(dir));
    if (!makeDirs(writable_)) WB_LOGE("files", "cannot create writable folder %s", writable_.c_str());
}

bool Files::writeFileAtomic(const std::string& path, const void* data, size_t size, bool durable) {
    // The temporary file sits beside the target, hence on the same file system, where rename
    // replaces the old file in one step.
    const std::string tmp = path + ".part";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        WB_LOGW("files", "cannot write %s: %s", tmp.c_str(), strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { ok = false; break; }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Flushed before the rename, so the new name does not reach the disk ahead of its contents.
    if (ok && durable && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        WB_LOGW("files", "writing %s failed: %s", path.c_str(), strerror(errno));
        ::unlink(tmp.c_str());
    }
    return ok;
}

}  // namespace engine
