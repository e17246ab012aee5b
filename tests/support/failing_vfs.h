#pragma once
// A disk that can fill up: while a FailingDisk lives, every SQLite connection opened
// through the default VFS goes through a wrapper of the real one, which refuses writes
// with SQLITE_FULL (and a shared-memory side file its first page) when told the disk
// is full. Reads and everything else go to the real files.
//
// It does not fake errors of any other kind, nor count space: full is full.

class FailingDisk {
public:
    FailingDisk();   // registers the wrapper as the default VFS
    ~FailingDisk();  // the real VFS is the default again
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void setFull(bool full);
    // How many writes were refused so far.
    long refused() const;
};
