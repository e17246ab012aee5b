/*
 * Puts a thin layer between SQLite and its default VFS, so that a test can make writes fail at
 * will. The constructor saves the current default in realVfs and registers wrapperVfs in its
 * place; vOpen then pairs a wrapper object with a real one for each file, and the f functions hand
 * calls on to the real half. One flag, diskFull, turns fWrite and an extending fShmMap into
 * errors, and refuse() counts them. This state is global to the process, so only one FailingDisk
 * may live at a time: a second would find the wrapper as the default and forward to itself.
 */
#include "failing_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {
sqlite3_vfs* realVfs = nullptr;
// SQLite keeps a pointer to a registered VFS, not a copy, so this needs static storage.
sqlite3_vfs wrapperVfs;
std::atomic<bool> diskFull{false};
std::atomic<long> refusedWrites{0};

// The wrapper's file: the real VFS's file object lies right behind it.
struct File {
    // Must stay the first member: SQLite only sees a sqlite3_file pointer, and real() casts that
    // back to File.
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int refuse(int code) {
    ++refusedWrites;
    return code;
}

int fClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fRead(sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), b, n, at); }
int fWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
    if (diskFull) return refuse(SQLITE_FULL);
    return real(f)->pMethods->xWrite(real(f), b, n, at);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int fSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int fLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int fUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int fCheck(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int fSector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fCaps(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Only a call that may grow the shared memory is refused; other mappings still work when full.
    // The refusal counts in refused() like a write.
    if (diskFull && extend) return refuse(SQLITE_IOERR_SHMSIZE);
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fShmLock(sqlite3_file* f, int at, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), at, n, flags); }
void fShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }

// Version 2 includes the shared-memory calls that WAL mode needs but not memory-mapped fetches, so
// the last two entries stay null.
const sqlite3_io_methods ioMethods = {2,      fClose,   fRead,    fWrite,  fTruncate,   fSync,     fSize,
                                      fLock,  fUnlock,  fCheck,   fControl, fSector,    fCaps,     fShmMap,
                                      fShmLock, fShmBarrier, fShmUnmap, nullptr, nullptr};

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* w = reinterpret_cast<File*>(f);
    // szOsFile asks SQLite for room for both objects, so the real one begins right after the
    // wrapper: with 8-byte pointers, at byte 16.
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    w->real->pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, w->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper shows
    // its methods only if the real file has some to forward to.
    w->base.pMethods = w->real->pMethods ? &ioMethods : nullptr;
    return rc;
}
int vDelete(sqlite3_vfs*, const char* name, int sync) { return realVfs->xDelete(realVfs, name, sync); }
int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return realVfs->xAccess(realVfs, name, flags, out); }
int vFull(sqlite3_vfs*, const char* name, int n, char* out) { return realVfs->xFullPathname(realVfs, name, n, out); }
int vRandom(sqlite3_vfs*, int n, char* out) { return realVfs->xRandomness(realVfs, n, out); }
int vSleep(sqlite3_vfs*, int us) { return realVfs->xSleep(realVfs, us); }
int vTime(sqlite3_vfs*, double* t) { return realVfs->xCurrentTime(realVfs, t); }
int vError(sqlite3_vfs*, int n, char* out) { return realVfs->xGetLastError(realVfs, n, out); }
int vTime64(sqlite3_vfs*, sqlite3_int64* t) { return realVfs->xCurrentTimeInt64(realVfs, t); }
}  // namespace

FailingDisk::FailingDisk() {
    realVfs = sqlite3_vfs_find(nullptr);
    std::memset(&wrapperVfs, 0, sizeof wrapperVfs);
    wrapperVfs.iVersion = 2;
    wrapperVfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs->szOsFile;
    wrapperVfs.mxPathname = realVfs->mxPathname;
    wrapperVfs.zName = "wb-failing-disk";
    wrapperVfs.xOpen = vOpen;
    wrapperVfs.xDelete = vDelete;
    wrapperVfs.xAccess = vAccess;
    wrapperVfs.xFullPathname = vFull;
    wrapperVfs.xRandomness = vRandom;
    wrapperVfs.xSleep = vSleep;
    wrapperVfs.xCurrentTime = vTime;
    wrapperVfs.xGetLastError = vError;
    wrapperVfs.xCurrentTimeInt64 = vTime64;
    diskFull = false;
    refusedWrites = 0;
    sqlite3_vfs_register(&wrapperVfs, 1);
}

FailingDisk::~FailingDisk() {
    sqlite3_vfs_unregister(&wrapperVfs);
    diskFull = false;
}

void FailingDisk::setFull(bool full) { diskFull = full; }
long FailingDisk::refused() const { return refusedWrites; }
