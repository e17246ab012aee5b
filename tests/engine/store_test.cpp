// The key-value store on disk: types kept, values across a restart, a kill in the
// middle of writing, a damaged file moved aside, and a file that cannot be written
// now (full disk, read-only file or folder) read and written again once it can be.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sqlite3.h>

#include <cmath>

#include "engine/files.h"
#include "engine/store.h"
#include "failing_vfs.h"
#include "harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(Store, TypedValuesSurviveARestartAndReachTheTrace) {
    Harness h;
    {
        Store& s = Store::get();
        s.setBool("touchState", false);
        s.setInt("indi", 7);
        s.setFloat("ratio", 0.25f);
        s.setString("rulesMetaResponce", "a=b&c=d");
        s.setInt("indi", 8);  // overwrite
    }
    Store::shutdown();  // as if the process ended
    Store& s = Store::get();
    EXPECT_FALSE(s.getBool("touchState", true));
    EXPECT_EQ(s.getInt("indi"), 8);
    EXPECT_FLOAT_EQ(s.getFloat("ratio"), 0.25f);
    EXPECT_EQ(s.getString("rulesMetaResponce"), "a=b&c=d");
    // Missing keys give the default.
    EXPECT_TRUE(s.getBool("missing", true));
    EXPECT_EQ(s.getInt("missing", -3), -3);
    EXPECT_EQ(s.getString("missing", "NULL"), "NULL");

    // Every write is in the trace with its value's own JSON type.
    auto writes = h.events("store");
    ASSERT_EQ(writes.size(), 5u);
    EXPECT_TRUE(json_is_false(writes[0].data["value"].get()));
    EXPECT_TRUE(json_is_integer(writes[1].data["value"].get()));
    EXPECT_TRUE(json_is_real(writes[2].data["value"].get()));
    EXPECT_EQ(writes[3].str("value"), "a=b&c=d");
}

TEST(Store, ReadsConvertBetweenKinds) {
    Harness h;
    Store& s = Store::get();
    s.setInt("n", 3);
    s.setBool("b", true);
    s.setString("digits", "42");
    s.setString("word", "hello");
    EXPECT_TRUE(s.getBool("n"));
    EXPECT_EQ(s.getInt("b"), 1);
    EXPECT_EQ(s.getInt("digits"), 42);
    EXPECT_EQ(s.getInt("word", -1), -1);
    EXPECT_FLOAT_EQ(s.getFloat("n"), 3.f);
    EXPECT_EQ(s.getString("n", "x"), "x");
}

TEST(Store, AKillWhileWritingLosesNoCompletedWrite) {
    Harness h;
    const std::string path = h.dataDir() + "/kill.db";
    for (int round = 0; round < 3; ++round) {
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: report each completed write, keep writing until killed.
            close(ack[0]);
            Store s(path);
            for (int i = 0;; ++i) {
                s.setInt("k" + std::to_string(i % 500), i);
                s.setString("last", std::to_string(i));
                if (write(ack[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(ack[1]);
        int last = -1, got;
        while (last < 300 + round * 200 && read(ack[0], &got, sizeof got) == sizeof got) last = got;
        kill(child, SIGKILL);
        // Writes acknowledged before the kill landed may still be in the pipe.
        while (read(ack[0], &got, sizeof got) == sizeof got) last = got;
        close(ack[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Store s(path);
        ASSERT_TRUE(s.isOpen());
        const int stored = std::stoi(s.getString("last", "-1"));
        EXPECT_GE(stored, last) << "round " << round;  // nothing acknowledged was lost
        // The 499 keys written before the last "last" hold their newest values; the
        // one after it may or may not have landed before the kill.
        for (int i = std::max(0, stored - 498); i <= stored; ++i)
            ASSERT_EQ(s.getInt("k" + std::to_string(i % 500), -1), i) << "key written before the kill";
        const int next = s.getInt("k" + std::to_string((stored + 1) % 500), -1);
        EXPECT_TRUE(next == stored + 1 || next == stored + 1 - 500 || next == -1) << next;
    }
}

TEST(Store, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    Harness h;
    const std::string path = h.dataDir() + "/broken.db";
    {
        std::ofstream out(path, std::ios::binary);
        out << "this is not a database, just some bytes that happen to be here................"
            << std::string(8192, 'x');
    }
    Store s(path);
    EXPECT_TRUE(s.isOpen());
    s.setBool("soundState", true);
    EXPECT_TRUE(s.getBool("soundState"));
    bool asideFound = false;
    for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
        if (e.path().filename().string().rfind("broken.db.corrupt-", 0) == 0) asideFound = true;
    EXPECT_TRUE(asideFound);
    bool logged = false;
    for (auto& e : h.events("log"))
        if (e.str("text").find("moved aside") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);

    // The fresh store keeps what is written to it.
    Store again(path);
    EXPECT_TRUE(again.getBool("soundState"));
}

namespace {
// The root page of the store's key index, found through SQLite itself.
long keyIndexPage(const std::string& path) {
    sqlite3* db = nullptr;
    long page = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type='index' AND tbl_name='kv'", -1, &q,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            page = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return page;
}

bool logSays(Harness& h, const std::string& words) {
    for (auto& e : h.events("log"))
        if (e.str("text").find(words) != std::string::npos) return true;
    return false;
}
}  // namespace

// A damaged index page leaves every row readable, but every write fails; the first
// failed write carries the readable keys into a fresh file, and later runs save again.
TEST(Store, AFileThatReadsButCannotBeWrittenIsRepairedOnTheFirstWrite) {
    Harness h;
    const std::string path = h.dataDir() + "/damaged.db";
    {
        Store s(path);
        for (int i = 0; i < 40; ++i) s.setInt("level" + std::to_string(i), i * 3);
        s.setString("name", "Wobble");
    }
    const long page = keyIndexPage(path);
    ASSERT_GT(page, 1);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * 4096);
        const std::string junk(4096, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    {
        Store s(path);
        ASSERT_EQ(s.getInt("level39", -1), 117) << "the rows are still readable";
        s.setBool("soundState", false);
        EXPECT_TRUE(logSays(h, "moved aside")) << "a failed write went unnoticed";
        s.setInt("level0", 99);  // the fresh file takes writes at once
    }
    bool aside = false;
    for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
        aside = aside || e.path().filename().string().rfind("damaged.db.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
    Store next(path);
    EXPECT_EQ(next.getInt("level0", -1), 99);
    EXPECT_EQ(next.getInt("level38", -1), 114);
    EXPECT_EQ(next.getString("name"), "Wobble");
    EXPECT_FALSE(next.getBool("soundState", true));
}

TEST(Store, AReadOnlyFileIsStillReadAndSaysSettingsWillNotBeKept) {
    Harness h;
    const std::string path = h.dataDir() + "/locked.db";
    {
        Store s(path);
        s.setInt("level", 7);
        s.setBool("soundState", false);
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // Root writes read-only files anyway: then the reading is done as "nobody", for
    // whom neither the file nor its folder is writable.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::geteuid() == 0) {
            std::filesystem::permissions(h.dataDir(), std::filesystem::perms::owner_all |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::group_exec |
                                                          std::filesystem::perms::others_read |
                                                          std::filesystem::perms::others_exec);
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        }
        Store s(path);
        if (s.getInt("level") != 7) _exit(11);
        if (s.getBool("soundState", true)) _exit(12);
        s.setInt("level", 8);  // kept for this run
        if (s.getInt("level") != 8) _exit(13);
        if (!logSays(h, "will not be kept")) _exit(14);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no user to read as; 11, 12: not read; 13: not kept; 14: no log line";
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Store(path).getInt("level"), 7) << "the file was neither moved nor written";
}

TEST(Store, ReadsOfNumbersOutOfRangeGiveTheDefault) {
    Harness h;
    Store s(h.dataDir() + "/range.db");
    s.setFloat("huge", 3e9f);
    s.setFloat("nan", std::nanf(""));
    s.setString("long", "99999999999999999999");
    s.setString("fine", "-42");
    EXPECT_EQ(s.getInt("huge", -1), -1);
    EXPECT_EQ(s.getInt("nan", -1), -1);
    EXPECT_EQ(s.getInt("long", -1), -1);
    EXPECT_EQ(s.getInt("fine", -1), -42);
}

namespace {
namespace fs = std::filesystem;

// The child's progress, as a morning leaves it.
void writeProgress(const std::string& path) {
    Store s(path);
    s.setInt("level", 4);
    s.setBool("soundState", false);
    s.setString("roomsDone", "sandwich,juice");
    for (int i = 0; i < 30; ++i) s.setInt("star" + std::to_string(i), i % 3);
}

// 0 when the progress of writeProgress() is all there, else which part is not.
int progressMissing(const Store& s) {
    if (s.getInt("level", -1) != 4) return 1;
    if (s.getBool("soundState", true)) return 2;
    if (s.getString("roomsDone") != "sandwich,juice") return 3;
    for (int i = 0; i < 30; ++i)
        if (s.getInt("star" + std::to_string(i), -1) != i % 3) return 4;
    return 0;
}

// Files moved aside, not counting the side files that go with them.
int filesMovedAside(const std::string& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const size_t at = name.find(".corrupt-");
        n += at != std::string::npos && name.find_first_not_of("0123456789", at + 9) == std::string::npos;
    }
    return n;
}

void setMode(const std::string& path, fs::perms p) {
    std::error_code ec;
    fs::permissions(path, p, ec);
}
const fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
const fs::perms kWritableFolder = kReadOnlyFolder | fs::perms::owner_write;
const fs::perms kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
const fs::perms kWritableFile = kReadOnlyFile | fs::perms::owner_write;

// A way the store's file cannot be written for a while, and the way it comes back.
struct CannotWriteNow {
    const char* name;
    void (*stop)(const std::string& dir, const std::string& file, FailingDisk& disk);
    void (*mend)(const std::string& dir, const std::string& file, FailingDisk& disk);
};
const CannotWriteNow kCannotWriteNow[] = {
    {"a full disk", [](const std::string&, const std::string&, FailingDisk& d) { d.setFull(true); },
     [](const std::string&, const std::string&, FailingDisk& d) { d.setFull(false); }},
    {"a read-only folder with a writable file",
     [](const std::string& dir, const std::string&, FailingDisk&) { setMode(dir, kReadOnlyFolder); },
     [](const std::string& dir, const std::string&, FailingDisk&) { setMode(dir, kWritableFolder); }},
    {"a read-only file", [](const std::string&, const std::string& f, FailingDisk&) { setMode(f, kReadOnlyFile); },
     [](const std::string&, const std::string& f, FailingDisk&) { setMode(f, kWritableFile); }},
    {"a read-only file in a read-only folder",
     [](const std::string& dir, const std::string& f, FailingDisk&) {
         setMode(f, kReadOnlyFile);
         setMode(dir, kReadOnlyFolder);
     },
     [](const std::string& dir, const std::string& f, FailingDisk&) {
         setMode(dir, kWritableFolder);
         setMode(f, kWritableFile);
     }},
};
}  // namespace

// Each way in a child process, as "nobody" when the tests run as root (root writes
// read-only files anyway). The child's exit code says what went wrong.
TEST(Store, AFileThatCannotBeWrittenNowIsReadAndKeepsEveryChangeOnceItCanBeAgain) {
    for (const CannotWriteNow& way : kCannotWriteNow) {
        Harness h;
        const std::string dir = h.dataDir() + "/phone";
        fs::create_directories(dir);
        const std::string file = dir + "/store.db";
        writeProgress(file);
        if (::geteuid() == 0) {
            setMode(h.dataDir(), kReadOnlyFolder | fs::perms::owner_write);  // "nobody" may go through it
            ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
            for (auto& e : fs::directory_iterator(dir)) ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
        }
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (::geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
            FailingDisk disk;
            way.stop(dir, file, disk);
            {
                Store s(file);
                if (int m = progressMissing(s)) _exit(20 + m);
                s.setInt("level", 5);      // played on, not kept yet
                s.setBool("newRoom", true);
                if (s.getInt("level") != 5 || s.allKept()) _exit(11);
                if (filesMovedAside(dir) != 0) _exit(12);
                int lines = 0;
                for (auto& e : h.events("log")) lines += e.str("text").find("cannot write store file") != std::string::npos;
                if (lines != 1) _exit(13);
                way.mend(dir, file, disk);
                s.setInt("star0", 2);  // the next change carries the others along
                if (!s.allKept()) _exit(14);
                if (!logSays(h, "takes writes again")) _exit(15);
            }
            Store again(file);
            if (again.getInt("level") != 5 || !again.getBool("newRoom") || again.getInt("star0") != 2) _exit(16);
            if (int m = progressMissing(again); m > 1 && m != 4) _exit(30 + m);
            if (filesMovedAside(dir) != 0) _exit(17);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << way.name;
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << way.name << ": 10 no user to run as; 2x progress not read; 11 change not held or called kept; "
            << "12 moved aside; 13 not one log line; 14 not kept once writable; 15 no line; 16, 3x lost at restart";
        setMode(dir, kWritableFolder);
    }
}

// A disk that fills up in the middle of a morning: the changes wait, nothing is moved,
// and the last try at closing keeps them once there is room.
TEST(Store, ChangesMadeWhileTheDiskIsFullAreKeptAtTheNextWriteThatFits) {
    Harness h;
    FailingDisk disk;
    const std::string path = h.dataDir() + "/filling.db";
    {
        Store s(path);
        s.setInt("level", 1);
        disk.setFull(true);
        for (int i = 0; i < 20; ++i) s.setInt("star" + std::to_string(i), 3);
        EXPECT_FALSE(s.allKept());
        EXPECT_GT(disk.refused(), 0);
        EXPECT_EQ(filesMovedAside(h.dataDir()), 0);
        disk.setFull(false);
    }  // closing tries once more
    Store again(path);
    EXPECT_EQ(again.getInt("level"), 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(again.getInt("star" + std::to_string(i)), 3) << i;
}

namespace {
std::string tableDefinition(const std::string& path) {
    sqlite3* db = nullptr;
    std::string sql;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT group_concat(sql, ';') FROM sqlite_master WHERE tbl_name='kv'", -1, &q,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0))
            sql = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return sql;
}
}  // namespace

// Files found damaged by the store fuzzer: one took a session's writes and was unreadable
// at the next start, one refused every write. Both are damaged: moved aside at the first
// open, and a session's writes are there at the next start.
TEST(Store, DamagedFilesFoundByTheFuzzerKeepTheNextSessionsWrites) {
    for (const char* name : {"store-silent-then-lost.db", "store-schema-every-write-fails.db"}) {
        Harness h;
        const std::string path = h.dataDir() + "/store.db";
        fs::copy_file(fs::path(WB_SOURCE_DIR) / "tests/fixtures/store" / name, path);
        setMode(path, kWritableFile);
        {
            Store s(path);
            EXPECT_TRUE(logSays(h, "moved aside")) << name;
            s.setInt("level", 6);
            s.setString("roomsDone", "spa");
            EXPECT_TRUE(s.allKept()) << name;
        }
        Store next(path);
        EXPECT_EQ(next.getInt("level"), 6) << name;
        EXPECT_EQ(next.getString("roomsDone"), "spa") << name;
        EXPECT_EQ(filesMovedAside(h.dataDir()), 1) << name << ": the second start found it sound";
    }
}

// A sound file whose table is not ours (an odd definition, something on it that refuses
// writes) is rebuilt in place from its readable rows; nothing is moved aside.
TEST(Store, ATableOfAnotherDefinitionIsRebuiltFromItsReadableRows) {
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"a stray column", "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind,INTEGER NOT NULL, value);"
                           "INSERT INTO kv VALUES('level', 1, 0, 7);"},
        {"no kind column", "CREATE TABLE kv (key TEXT PRIMARY KEY, value);INSERT INTO kv VALUES('level', 7);"},
        {"a trigger refusing writes",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "INSERT INTO kv VALUES('level', 1, 7);"
         "CREATE TRIGGER no BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;"},
        {"an index making values unique",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "INSERT INTO kv VALUES('level', 1, 7);CREATE UNIQUE INDEX one ON kv(value);"},
        {"a view of that name", "CREATE TABLE t (key, kind, value);INSERT INTO t VALUES('level', 1, 7);"
                                "CREATE VIEW kv AS SELECT * FROM t;"},
    };
    for (const auto& c : cases) {
        Harness h;
        const std::string path = h.dataDir() + "/odd.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        sqlite3_close(db);
        {
            Store s(path);
            EXPECT_EQ(s.getInt("level", -1), 7) << c.what;
            s.setInt("other", 7);  // the same value again: no index may refuse it
            s.setInt("level", 8);
            EXPECT_TRUE(s.allKept()) << c.what;
        }
        EXPECT_EQ(tableDefinition(path),
                  "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
            << c.what;
        Store next(path);
        EXPECT_EQ(next.getInt("level"), 8) << c.what;
        EXPECT_EQ(next.getInt("other"), 7) << c.what;
        EXPECT_EQ(filesMovedAside(h.dataDir()), 0) << c.what;
    }
}

// A damaged file in a folder that cannot be written now: read as far as it reads, said
// once, and moved aside (its keys and the new ones carried) once the folder is writable.
TEST(Store, ADamagedFileThatCannotBeMovedAsideYetIsMovedOnceItCan) {
    Harness h;
    const std::string dir = h.dataDir() + "/phone";
    fs::create_directories(dir);
    const std::string file = dir + "/store.db";
    writeProgress(file);
    const long page = keyIndexPage(file);
    ASSERT_GT(page, 1);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * 4096);
        const std::string junk(4096, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    if (::geteuid() == 0) {
        setMode(h.dataDir(), kReadOnlyFolder | fs::perms::owner_write);
        ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        setMode(dir, kReadOnlyFolder);
        {
            Store s(file);
            if (int m = progressMissing(s)) _exit(20 + m);
            for (int i = 0; i < 5; ++i) s.setInt("level", 5 + i);
            int unmoved = 0;
            for (auto& e : h.events("log")) unmoved += e.str("text").find("could not be moved aside") != std::string::npos;
            if (unmoved != 1 || filesMovedAside(dir) != 0) _exit(11);
            setMode(dir, kWritableFolder);
            s.setBool("newRoom", true);
            if (!s.allKept() || filesMovedAside(dir) != 1) _exit(12);
        }
        Store again(file);
        if (again.getInt("level") != 9 || !again.getBool("newRoom")) _exit(13);
        if (int m = progressMissing(again); m > 1) _exit(30 + m);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user; 2x not read; 11 not said once or moved; 12 not moved or kept; "
                                         "13, 3x lost at restart";
    setMode(dir, kWritableFolder);
}
