#pragma once
// The persistent key-value store: one SQLite database in the writable folder, one
// row a key, each write committed at once. Values keep their type. A damaged file is
// moved aside and what could be read of it carried into a fresh one; a read-only
// file is read, and writes are kept for this run only.
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
public:
    using Value = std::variant<bool, int, float, std::string>;

    // The process-wide store, opened on first use at writablePath() + "store.db".
    static Store& get();
    // Closes the process-wide store; the next get() reopens it (tests, restarts).
    static void shutdown();

    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    const std::string& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }

private:
    bool open();
    bool openReadOnly();
    bool loadAll();
    bool put(const std::string& key, const Value& v);
    void moveAside(const char* why);
    bool startAfresh(const char* why);
    void close();
    void write(const std::string& key, const Value& v);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    int lastError_ = 0;
    std::map<std::string, Value> values_;
};

}  // namespace engine
