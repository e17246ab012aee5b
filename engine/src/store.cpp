#include "engine/store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>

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

Store::Store(const std::string& path) : path_(path) {
    // A file we may read but not write: its settings count, though new ones are lost.
    if (::access(path_.c_str(), F_OK) == 0 && ::access(path_.c_str(), W_OK) != 0) {
        if (openReadOnly()) {
            WB_LOGW("store", "store file %s is read-only: settings are read but will not be kept", path_.c_str());
            return;
        }
        WB_LOGE("store", "store file %s is read-only and unreadable; settings will not be kept", path_.c_str());
        return;
    }
    if (open() && loadAll()) return;
    // Unreadable or corrupt: keep the old file for inspection and start afresh.
    values_.clear();
    startAfresh("was unreadable");
}

void Store::moveAside(const char* why) {
    const std::string aside = path_ + ".corrupt-" + std::to_string(static_cast<long>(time(nullptr)));
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        ::unlink((path_ + "-wal").c_str());
        ::unlink((path_ + "-shm").c_str());
        WB_LOGE("store", "store file %s %s; moved aside to %s and started a new one", path_.c_str(), why,
                aside.c_str());
    } else {
        WB_LOGE("store", "store file %s %s and could not be moved aside", path_.c_str(), why);
    }
}

bool Store::startAfresh(const char* why) {
    close();
    moveAside(why);
    std::map<std::string, Value> keep;
    keep.swap(values_);
    if (!open() || !loadAll()) {
        close();
        values_ = std::move(keep);
        WB_LOGE("store", "cannot open store %s; settings will not be kept", path_.c_str());
        return false;
    }
    // What could still be read goes into the new file, in one transaction.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = true;
    for (const auto& [k, v] : keep) {
        values_[k] = v;
        ok = put(k, v) && ok;
    }
    ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    if (!ok) WB_LOGE("store", "carrying %zu keys into the new store %s failed", keep.size(), path_.c_str());
    return ok;
}

bool Store::openReadOnly() {
    // Read-only, a WAL file cannot be opened the usual way (its index must be
    // writable); "immutable" reads the file as it lies.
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
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
        !loadAll()) {
        close();
        values_.clear();
        return false;
    }
    // Kept open for nothing: every write is refused without a database to try.
    close();
    return true;
}

Store::~Store() { close(); }

bool Store::open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        WB_LOGE("store", "sqlite open %s: %s", path_.c_str(), db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL: a commit is one append to the log, and a kill at any moment leaves either
    // the old or the new value. NORMAL sync keeps every commit across a process kill
    // (the OS holds the written pages); only a power cut may lose the last commits.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    char* err = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        WB_LOGE("store", "sqlite setup %s: %s", path_.c_str(), err ? err : "?");
        sqlite3_free(err);
        return false;
    }
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", -1, &put_,
                           nullptr) != SQLITE_OK) {
        WB_LOGE("store", "sqlite prepare: %s", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool Store::loadAll() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM kv", -1, &q, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (!k) continue;
        switch (sqlite3_column_int(q, 1)) {
            case kBool: values_[k] = sqlite3_column_int(q, 2) != 0; break;
            case kInt: values_[k] = sqlite3_column_int(q, 2); break;
            case kFloat: values_[k] = static_cast<float>(sqlite3_column_double(q, 2)); break;
            default: {
                const char* s = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                values_[k] = std::string(s ? s : "", static_cast<size_t>(sqlite3_column_bytes(q, 2)));
            }
        }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
        WB_LOGE("store", "reading %s: %s", path_.c_str(), sqlite3_errmsg(db_));
        return false;
    }
    return true;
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
    if (rc == SQLITE_DONE) {
        sqlite3_reset(put_);
        return true;
    }
    lastError_ = rc & 0xff;
    WB_LOGE("store", "writing key %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(put_);
    return false;
}

void Store::write(const std::string& key, const Store::Value& v) {
    values_[key] = v;
    Json f = Json::object();
    f.set("key", key).set("value", valueJson(v));
    Trace::get().emit("store", f);
    if (!put_ || put(key, v)) return;
    // A file that reads but cannot be written would keep every later setting from
    // being saved: carry what we hold (this key too) into a fresh one.
    if (lastError_ == SQLITE_CORRUPT || lastError_ == SQLITE_NOTADB) startAfresh("cannot be written (damaged)");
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
