#pragma once
// Asset lookup and the writable folder. A relative name is tried against the asset
// root, then against each search path in order; an absolute name is used as is.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    static Files& get();

    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return root_; }
    void addSearchPath(const std::string& dir);  // appended at the end
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void clearSearchPaths() { searchPaths_.clear(); }

    // Full path of an existing file, or "" when the name resolves to nothing.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    std::optional<std::string> readText(const std::string& name) const;  // logs when missing

    // Writable folder, always ending in '/'. Created when set.
    void setWritablePath(const std::string& dir);
    const std::string& writablePath() const { return writable_; }

    // Writes data to a temporary file beside path, flushes it to disk and renames it
    // over path, so readers see the old file or the whole new one, never a part.
    // Without durable the flush is left to the system: the file is still replaced
    // whole, but may not survive a power cut (a script's screenshot, not a photo).
    static bool writeFileAtomic(const std::string& path, const void* data, size_t size, bool durable = true);
    static bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }
    static bool isRegularFile(const std::string& p);
    // Appends a whole file's bytes to out; false when it cannot be opened or read. Safe
    // on any thread (it touches no shared state).
    static bool readBytes(const std::string& full, std::vector<unsigned char>& out);
    // Why a file found by name cannot be read (the system's words, "Permission denied"),
    // or "" when it can: a reader's own error for such a file seldom says so.
    static std::string whyUnreadable(const std::string& full);
    static bool makeDirs(const std::string& dir);

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

}  // namespace engine
