#include "engine/store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/trace.h"

namespace engine {

namespace {
// Column "kind" keeps the type the value was written with.
enum Kind { kBool = 0, kInt = 1, kFloat = 2, kString = 3 };

std::unique_ptr<Store>& sharedStore() {
    static std::unique_ptr<Store> s;
    return s;
}

Json valueJson(const Store::Value& v) {
    if (auto b = std::get_if<bool>(&v)) return Json::adopt(json_boolean(*b));
    if (auto i = std::get_if<int>(&v)) return Json::adopt(json_integer(*i));
    if (auto f = std::get_if<float>(&v)) return Json::adopt(json_real(*f));
    const auto& s = std::get<std::string>(v);
    return Json::adopt(json_stringn(s.data(), s.size()));
}
}  // namespace

Store& Store::get() {
    auto& s = sharedStore();
    if (!s) s = std::make_unique<Store>(Files::get().writablePath() + "store.db");
    return *s;
}

void Store::shutdown() { sharedStore().reset(); }

namespace {
// The table as this store makes it, as SQLite keeps its definition.
constexpr const char* kTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string quoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}
}  // namespace

Store::Store(const std::string& path) : path_(path) {
    switch (openWritable()) {
        case Opened::Writable: return;
        case Opened::Damaged: startAfresh("is damaged"); return;
        case Opened::NotNow:
            readWithoutWriting();
            cannotWriteNow();
            return;
    }
}

// Changes that could not be kept get one more try.
Store::~Store() {
    if (!unsaved_.empty() && (db_ || reconnect()) && db_) saveUnsaved();
    close();
}

Store::Opened Store::failure(int rc, const char* doing) {
    const bool said = db_ && (sqlite3_errcode(db_) & 0xff) == (rc & 0xff);
    reason_ = std::string(doing) + ": " + (said ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    lastError_ = rc & 0xff;
    close();
    return isDamage(rc) ? Opened::Damaged : Opened::NotNow;
}

// Opens the file for reading and writing and reads it. The rows read are added to
// values_ without replacing any (after a failed write, the ones held here are newer).
Store::Opened Store::openWritable() {
    close();
    writableSideFiles();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "open");
    sqlite3_busy_timeout(db_, 2000);
    // A damaged page is found when it is read, not when a write lands on it and makes
    // the file unreadable at the next start.
    exec(db_, "PRAGMA cell_size_check=ON");
    bool damaged = false;
    std::string found;
    if (!checkIntegrity(damaged, found)) {
        rc = sqlite3_extended_errcode(db_);
        if (!isDamage(rc)) return failure(rc, "check");
        found = sqlite3_errmsg(db_);
        damaged = true;
    }
    std::map<std::string, Value> read;
    rc = readRows(read);
    values_.insert(read.begin(), read.end());
    if (damaged || isDamage(rc)) {
        reason_ = "integrity check: " + (found.empty() ? std::string(sqlite3_errmsg(db_)) : found);
        close();
        return Opened::Damaged;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) return failure(rc, "read");
    if (sqlite3_db_readonly(db_, "main") == 1) return failure(SQLITE_READONLY, "the file is read-only");
    // WAL: a commit is one append to the log, and a kill at any moment leaves either
    // the old or the new value. NORMAL sync keeps every commit across a process kill
    // (the OS holds the written pages); only a power cut may lose the last commits.
    if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=NORMAL"))
        return failure(sqlite3_extended_errcode(db_), "set up");
    bool ours = false;
    if (!tableIsOurs(ours)) return failure(sqlite3_extended_errcode(db_), "read the table's definition");
    if (!ours && (rc = rebuildTable()) != SQLITE_OK) return failure(rc, "rebuild the table");
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", -1, &put_,
                            nullptr);
    if (rc != SQLITE_OK) return failure(rc, "prepare");
    return Opened::Writable;
}

// SQLite makes the log and its index with the file's permissions: made while the file
// was read-only, they would keep it from being written after it is writable again.
void Store::writableSideFiles() {
    struct stat file{};
    if (::stat(path_.c_str(), &file) != 0 || ::access(path_.c_str(), W_OK) != 0) return;
    for (const char* side : {"-wal", "-shm"}) {
        const std::string p = path_ + side;
        if (::access(p.c_str(), F_OK) == 0 && ::access(p.c_str(), W_OK) != 0 &&
            ::chmod(p.c_str(), file.st_mode & 0777) == 0)
            WB_LOGI("store", "store side file %s made writable again, as its store file is", p.c_str());
    }
}

// False when the check could not run; `damaged` when it ran and found a fault.
bool Store::checkIntegrity(bool& damaged, std::string& found) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &q, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) {
        const char* says = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        damaged = !says || std::string(says) != "ok";
        if (damaged) {
            found = says ? says : "it failed";
            for (char& c : found) c = c == '\n' ? ' ' : c;  // one log line
        }
    }
    sqlite3_finalize(q);
    return rc == SQLITE_ROW;
}

// Every row that can be read, into `into`: forwards until the first fault, then
// backwards from the end up to it, so one damaged page costs only its own rows. A
// table of another definition gives what its key, kind and value columns hold.
int Store::readRows(std::map<std::string, Value>& into) {
    bool hasKey = false, hasKind = false, hasValue = false;
    sqlite3_stmt* cols = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('kv')", -1, &cols, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(cols)) == SQLITE_ROW) {
        const char* n = reinterpret_cast<const char*>(sqlite3_column_text(cols, 0));
        const std::string name = n ? n : "";
        hasKey = hasKey || name == "key";
        hasKind = hasKind || name == "kind";
        hasValue = hasValue || name == "value";
    }
    sqlite3_finalize(cols);
    if (rc != SQLITE_DONE) return rc;
    if (!hasKey || !hasValue) return SQLITE_DONE;  // no table of ours, or nothing of it to read
    const std::string select = std::string("SELECT key, ") + (hasKind ? "kind" : "NULL") + ", value FROM kv";
    auto scan = [&](const char* order) {
        sqlite3_stmt* q = nullptr;
        int r = sqlite3_prepare_v2(db_, (select + " ORDER BY rowid " + order).c_str(), -1, &q, nullptr);
        if (r == SQLITE_ERROR) r = sqlite3_prepare_v2(db_, select.c_str(), -1, &q, nullptr);  // no rowid
        if (r == SQLITE_ERROR) return SQLITE_DONE;  // a kv it cannot read: nothing readable
        if (r != SQLITE_OK) return r;
        while ((r = sqlite3_step(q)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (!k || into.count(k)) continue;
            int kind = sqlite3_column_type(q, 1) == SQLITE_NULL ? -1 : sqlite3_column_int(q, 1);
            if (kind == -1) {  // no kind column: the value's own type says
                const int t = sqlite3_column_type(q, 2);
                kind = t == SQLITE_INTEGER ? kInt : t == SQLITE_FLOAT ? kFloat : kString;
            }
            switch (kind) {
                case kBool: into[k] = sqlite3_column_int(q, 2) != 0; break;
                case kInt: into[k] = sqlite3_column_int(q, 2); break;
                case kFloat: into[k] = static_cast<float>(sqlite3_column_double(q, 2)); break;
                default: {
                    const char* s = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                    into[k] = std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(q, 2)));
                }
            }
        }
        sqlite3_finalize(q);
        return r;
    };
    rc = scan("ASC");
    if (rc != SQLITE_DONE) {
        WB_LOGE("store", "reading %s: %s", path_.c_str(), sqlite3_errmsg(db_));
        scan("DESC");
    }
    return rc;
}

// Ours: the table kv as we define it with its key's index, and nothing else on it
// (no trigger, no other index, no view of that name) that could refuse a write.
bool Store::tableIsOurs(bool& ours) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'kv' OR name = 'kv'", -1,
                           &q, nullptr) != SQLITE_OK)
        return false;
    int rows = 0, rc;
    bool table = false, other = false;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        ++rows;
        auto text = [&](int c) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q, c));
            return std::string(t ? t : "");
        };
        if (text(0) == "table" && text(1) == "kv" && text(2) == kTable)
            table = true;
        else if (!(text(0) == "index" && text(1) == "sqlite_autoindex_kv_1" && sqlite3_column_type(q, 2) == SQLITE_NULL))
            other = true;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) return false;
    if (rows == 0) return exec(db_, kTable) && (ours = true);  // a new file
    ours = table && !other;
    return true;
}

// Drops whatever is named kv or hangs on it, makes our table and writes back what
// was read, in one transaction: a failure leaves the file as it was.
int Store::rebuildTable() {
    WB_LOGW("store", "store file %s has a table of another definition; rebuilt with its %zu readable keys",
            path_.c_str(), values_.size());
    std::vector<std::pair<std::string, std::string>> drops;
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                "SELECT type, name FROM sqlite_master WHERE (tbl_name = 'kv' OR name = 'kv') "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY type = 'table' OR type = 'view'",
                                -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    while (sqlite3_step(q) == SQLITE_ROW) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        const char* n = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        if (t && n) drops.emplace_back(t, n);
    }
    sqlite3_finalize(q);
    if (!exec(db_, "BEGIN")) return sqlite3_extended_errcode(db_);
    bool ok = true;
    for (const auto& [type, name] : drops) {
        const char* what = type == "table" ? "TABLE" : type == "view" ? "VIEW" : type == "index" ? "INDEX" : "TRIGGER";
        ok = ok && exec(db_, (std::string("DROP ") + what + " IF EXISTS " + quoted(name)).c_str());
    }
    ok = ok && exec(db_, kTable);
    ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", -1, &put_,
                                  nullptr) == SQLITE_OK;
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = put(it->first, it->second);
    if (put_) sqlite3_finalize(put_);
    put_ = nullptr;
    ok = ok && exec(db_, "COMMIT");
    if (ok) return SQLITE_OK;
    rc = sqlite3_extended_errcode(db_);
    exec(db_, "ROLLBACK");
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

// The file cannot be written now: read it as it lies. A read-only connection first
// (it sees a log's commits when their side files can be read); "immutable" where even
// that needs a side file it cannot make.
void Store::readWithoutWriting() {
    auto readWith = [&](const std::string& name, int flags) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            std::swap(db, db_);
            exec(db_, "PRAGMA cell_size_check=ON");
            std::map<std::string, Value> read;
            rc = readRows(read);
            values_.insert(read.begin(), read.end());
            std::swap(db, db_);
        }
        sqlite3_close(db);
        return rc == SQLITE_DONE;
    };
    if (::access(path_.c_str(), F_OK) != 0) return;  // nothing there to read
    if (readWith(path_, SQLITE_OPEN_READONLY)) return;
    std::string uri = "file:";
    for (char ch : path_) {
        if (ch == '%' || ch == '?' || ch == '#') {
            char esc[4];
            snprintf(esc, sizeof esc, "%%%02X", static_cast<unsigned char>(ch));
            uri += esc;
        } else {
            uri += ch;
        }
    }
    readWith(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void Store::cannotWriteNow() {
    if (writeFailing_) return;
    writeFailing_ = true;
    WB_LOGE("store",
            "cannot write store file %s now (%s): playing on with the %zu settings read; changes will not be kept "
            "until writing works again (tried at every change)",
            path_.c_str(), reason_.c_str(), values_.size());
}

bool Store::moveAside(const char* why) {
    const std::string aside = path_ + ".corrupt-" + std::to_string(static_cast<long>(time(nullptr)));
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        // Tried again at every change: said once, as long as writing fails.
        if (!writeFailing_)
            WB_LOGE("store", "store file %s %s (%s) and could not be moved aside: %s", path_.c_str(), why,
                    reason_.c_str(), strerror(errno));
        return false;
    }
    // Its side files belong to it: beside a new file they would be read as the new one's.
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (::access((path_ + side).c_str(), F_OK) == 0) ::rename((path_ + side).c_str(), (aside + side).c_str());
    WB_LOGE("store", "store file %s %s (%s); moved aside to %s and started a new one with its %zu readable keys",
            path_.c_str(), why, reason_.c_str(), aside.c_str(), values_.size());
    return true;
}

// The damaged file goes aside and a fresh one takes every key held (read from the old
// one, or changed since). When it cannot be moved or the new one cannot be written,
// the keys wait in memory like any change that could not be kept.
void Store::startAfresh(const char* why) {
    close();
    for (const auto& [k, v] : values_) unsaved_.insert(k);
    if (!moveAside(why) || openWritable() != Opened::Writable) {
        close();
        cannotWriteNow();
        return;
    }
    if (!saveUnsaved()) cannotWriteNow();
}

// Every change not yet in the file, in one transaction.
bool Store::saveUnsaved() {
    if (!put_) return false;
    bool began = exec(db_, "BEGIN"), wrote = began;
    for (auto it = unsaved_.begin(); wrote && it != unsaved_.end(); ++it) wrote = put(*it, values_[*it]);
    if (!began || (wrote && !exec(db_, "COMMIT"))) {
        lastError_ = sqlite3_extended_errcode(db_) & 0xff;
        reason_ = std::string("write: ") + sqlite3_errmsg(db_);
        wrote = false;
    }
    if (!wrote) {
        exec(db_, "ROLLBACK");
        return false;
    }
    if (writeFailing_)
        WB_LOGI("store", "store file %s takes writes again: %zu changes kept", path_.c_str(), unsaved_.size());
    writeFailing_ = false;
    lastError_ = 0;
    unsaved_.clear();
    return true;
}

// After a failure to write: the file opened again, as at the start.
bool Store::reconnect() {
    switch (openWritable()) {
        case Opened::Writable: return true;
        case Opened::Damaged: startAfresh("is damaged"); return db_ != nullptr;  // a fresh file then
        case Opened::NotNow: return false;
    }
    return false;
}

void Store::close() {
    if (put_) sqlite3_finalize(put_);
    put_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool Store::put(const std::string& key, const Store::Value& v) {
    if (!put_) return false;
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>) {
                sqlite3_bind_int(put_, 2, kBool);
                sqlite3_bind_int(put_, 3, x ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int>) {
                sqlite3_bind_int(put_, 2, kInt);
                sqlite3_bind_int(put_, 3, x);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_int(put_, 2, kFloat);
                sqlite3_bind_double(put_, 3, x);
            } else {
                sqlite3_bind_int(put_, 2, kString);
                sqlite3_bind_text(put_, 3, x.data(), static_cast<int>(x.size()), SQLITE_TRANSIENT);
            }
        },
        v);
    const int rc = sqlite3_step(put_);
    if (rc != SQLITE_DONE) {
        lastError_ = rc & 0xff;
        reason_ = "writing key " + key + ": " + sqlite3_errmsg(db_);
    }
    sqlite3_reset(put_);
    return rc == SQLITE_DONE;
}

void Store::write(const std::string& key, const Store::Value& v) {
    values_[key] = v;
    unsaved_.insert(key);
    Json f = Json::object();
    f.set("key", key).set("value", valueJson(v));
    Trace::get().emit("store", f);
    if ((db_ || reconnect()) && db_ && saveUnsaved()) return;
    if (!db_) return;  // not writable now: said once already
    if (isDamage(lastError_)) {
        // A file that reads but cannot be written would keep every later setting from
        // being saved: carry what we hold (this key too) into a fresh one.
        startAfresh("cannot be written (damaged)");
        return;
    }
    // No space, an I/O error, a lock: the next change tries again on a fresh connection.
    close();
    cannotWriteNow();
}

void Store::setBool(const std::string& key, bool v) { write(key, v); }
void Store::setInt(const std::string& key, int v) { write(key, v); }
void Store::setFloat(const std::string& key, float v) { write(key, v); }
void Store::setString(const std::string& key, const std::string& v) { write(key, v); }

// Reads convert between the number kinds; a string is read as a number only when
// it is one in full, otherwise the default is returned.
bool Store::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const Value& v = it->second;
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<int>(&v)) return *i != 0;
    if (auto f = std::get_if<float>(&v)) return *f != 0;
    const auto& s = std::get<std::string>(v);
    if (s == "true") return true;
    if (s == "false") return false;
    return def;
}

int Store::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const Value& v = it->second;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto i = std::get_if<int>(&v)) return *i;
    int n = def;
    if (auto f = std::get_if<float>(&v)) return wholeNumber(*f, n) ? n : def;
    const auto& s = std::get<std::string>(v);
    char* end = nullptr;
    errno = 0;
    const long l = strtol(s.c_str(), &end, 10);
    return (!s.empty() && *end == '\0' && errno == 0 && wholeNumber(static_cast<double>(l), n)) ? n : def;
}

float Store::getFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const Value& v = it->second;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.f : 0.f;
    if (auto i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto f = std::get_if<float>(&v)) return *f;
    const auto& s = std::get<std::string>(v);
    char* end = nullptr;
    float n = strtof(s.c_str(), &end);
    return (!s.empty() && *end == '\0') ? n : def;
}

std::string Store::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

}  // namespace engine
