#pragma once
// The persistent key-value store: one SQLite database in the writable folder, one
// row a key, each write committed at once. Values keep their type.
//
// Step by step, at open: the file is checked (SQLite's integrity check, cell sizes
// checked on every read), every row that can be read is read, the table's definition
// is compared with ours. Then one of three things holds:
// - the file takes writes: each change is committed as it is made;
// - the file cannot be written now (no space, read-only file or folder, locked, an I/O
//   error): the game plays on from what was read, one log line says so, and every later
//   change tries again, carrying all the changes not yet kept; nothing is renamed;
// - the file is damaged (SQLite says corrupt or not a database, or the check fails):
//   it is moved aside to <file>.corrupt-<time> and every readable key is carried into a
//   fresh file. A table of the wrong definition in a sound file is rebuilt in place
//   from its readable rows.
// It does not guess: any other failure counts as "not now", never as damage.
#include <map>
#include <set>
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

    // Whether every change so far is in the file.
    bool allKept() const { return unsaved_.empty() && db_ != nullptr; }

private:
    enum class Opened { Writable, NotNow, Damaged };
    Opened openWritable();
    void writableSideFiles();
    Opened failure(int rc, const char* doing);
    bool checkIntegrity(bool& damaged, std::string& found);
    int readRows(std::map<std::string, Value>& into);
    bool tableIsOurs(bool& ours);
    int rebuildTable();
    void readWithoutWriting();
    bool put(const std::string& key, const Value& v);
    bool moveAside(const char* why);
    void startAfresh(const char* why);
    bool saveUnsaved();
    bool reconnect();
    void cannotWriteNow();
    void close();
    void write(const std::string& key, const Value& v);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    int lastError_ = 0;
    std::string reason_;          // SQLite's words for the last failure
    bool writeFailing_ = false;   // said once, until writing works again
    std::map<std::string, Value> values_;
    std::set<std::string> unsaved_;  // changed here, not yet in the file
};

}  // namespace engine
