/*
 * Downloads batches of files to disk through libcurl's multi interface, advancing a little on each
 * frame instead of using threads of its own. A started batch is checked and queued at once; the
 * frame hook then calls poll, which hands queued files to curl, collects finished transfers and
 * last of all runs the user's callbacks. Those callbacks wait in an outbox, so none runs inside
 * curl or before startBatch has returned the batch's id. Bytes go to a temporary file beside the
 * target, which gets its real name only once it is complete.
 */
#include "engine/downloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <map>
#include <set>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "net_common.h"

namespace engine {

namespace {
// Appended to the storage path, so "a/b.png" is first written as "a/b.png.download". Staying in
// the same directory lets the final rename replace the target in one step.
constexpr const char* kPartSuffix = ".download";

void traceFile(const std::string& url, const std::string& path, const std::string& id, bool ok,
               const std::string& error) {
    Json f = Json::object();
    f.set("url", url).set("ok", ok).set("path", path).set("id", id);
    if (!ok) f.set("error", error);
    Trace::get().emit("download", f);
}
}  // namespace

// Held by shared_ptr so that the frame hook can keep a weak reference and poll can hold a strong
// one while it runs. A callback may therefore destroy the Downloader without freeing this object
// under poll.
struct Downloader::Impl : std::enable_shared_from_this<Downloader::Impl>, net::Waitable {
    // done counts failed files too, so the batch is over when done equals total; failed only
    // decides whether the success callback is heard.
    struct Batch {
        std::string identifier;
        int total = 0, done = 0, failed = 0;
    };
    // One accepted file. It has no destructor to release easy and fd, so each way out must do
    // that: finish, dropJob, or the failure branches of begin.
    struct Job {
        int batch = 0;
        DownloadUnit unit;
        std::string tmp;
        CURL* easy = nullptr;
        int fd = -1;
        int64_t bytes = 0, reported = 0;  // progress is told once bytes arrive
        long badStatus = 0;  // a non-2xx answer seen in the first body bytes
        bool overSize = false, writeFailed = false;
        int writeErrno = 0;
        size_t maxBytes = 0;
        char error[CURL_ERROR_SIZE] = {};
    };
    // A callback waiting for poll to run it. The batch id lets poll skip it if the batch has been
    // cancelled by then.
    struct Outgoing {
        int batch = 0;
        bool last = false;  // the batch's final event
        std::function<void()> fn;
    };

    net::Limits limits;
    SuccessCallback onSuccess, onFileSuccess;
    ErrorCallback onError;
    ProgressCallback onProgress;

    CURLM* multi = nullptr;
    std::map<int, Batch> batches;
    std::list<std::unique_ptr<Job>> queued;  // begin on the next frame
    std::list<std::unique_ptr<Job>> live;    // handed to curl
    // Storage paths of queued and live jobs. Two jobs with one path would write over the same
    // temporary file.
    std::set<std::string> busyPaths;
    std::vector<Outgoing> outbox;
    int nextBatch = 1;
    bool dead = false;
    net::FrameHook hook{[this] { directorGone(); }};

    Impl() {
        limits.connectTimeout = 10;
        limits.totalTimeout = 120;
        limits.stallTimeout = 30;
        // 8 << 20 is 8388608 bytes, 8 MiB for each file.
        limits.maxBytes = 8u << 20;
    }
    ~Impl() { shutdown(); }

    // The hook is a member, so a strong reference inside its function would keep this object alive
    // through itself. shared_from_this needs an owning shared_ptr, which is why the constructor
    // cannot do this.
    void ensureHook() {
        if (hook.attached()) return;
        std::weak_ptr<Impl> weak = shared_from_this();
        hook.attach([weak] {
            if (auto self = weak.lock()) self->poll();
        });
    }

    void post(int batch, bool last, std::function<void()> fn) {
        outbox.push_back({batch, last, std::move(fn)});
    }

    // Counts one file of a batch as finished and queues what its callers hear.
    void fileFinished(int batchId, const DownloadUnit& unit, bool ok, const std::string& error, long status) {
        // The batch must still exist here, as operator[] would otherwise make an empty one. With
        // three files of which one fails, done reaches 3 on the last of them, and failed == 1 then
        // keeps the success callback silent.
        Batch& b = batches[batchId];
        ++b.done;
        if (!ok) ++b.failed;
        traceFile(unit.url, unit.storagePath, b.identifier, ok, error);
        const bool last = b.done == b.total;
        const std::string id = b.identifier;
        if (ok) {
            post(batchId, false, [this, unit, id] {
                // Read when the event is delivered, so a callback set after startBatch still
                // counts. The copy keeps the function alive if it replaces itself through the
                // setter while running.
                auto cb = onFileSuccess;
                if (cb) cb(unit.url, unit.storagePath, id);
            });
        } else {
            WB_LOGW("download", "%s -> %s failed: %s", unit.url.c_str(), unit.storagePath.c_str(), error.c_str());
            DownloadError e{id, unit.url, unit.storagePath, error, status};
            post(batchId, false, [this, e] {
                auto cb = onError;
                if (cb) cb(e);
            });
        }
        if (last) batchFinished(batchId);
    }

    // Posted even when files failed or no callback is set, because the event marked last is what
    // makes poll forget the batch.
    void batchFinished(int batchId) {
        const Batch& b = batches[batchId];
        const std::string id = b.identifier;
        const bool allStored = b.failed == 0;
        post(batchId, true, [this, id, allStored] {
            auto cb = onSuccess;
            if (allStored && cb) cb("", "", id);
        });
    }

    // Files refused here are counted and reported like any other failure, only through the outbox.
    // total is set before the loop because fileFinished compares against it; an empty batch never
    // gets that far, so it is finished directly and counts as a success.
    int startBatch(std::vector<DownloadUnit> units, const std::string& identifier) {
        const int batchId = nextBatch++;
        Batch& b = batches[batchId];
        b.identifier = identifier;
        b.total = static_cast<int>(units.size());
        if (units.empty()) batchFinished(batchId);
        for (auto& u : units) {
            std::string why;
            if (!net::fetchableUrl(u.url, &why)) {
                fileFinished(batchId, u, false, "refused: " + why, -1);
            } else if (u.storagePath.empty() || u.storagePath.back() == '/') {
                fileFinished(batchId, u, false, "refused: no file name to store to", -1);
            } else if (busyPaths.count(u.storagePath)) {
                // Catches a path repeated within this batch as well. It calls fileFinished and not
                // end, since end would release the path that the other job still holds.
                fileFinished(batchId, u, false, "refused: already downloading to this path", -1);
            } else {
                busyPaths.insert(u.storagePath);
                auto job = std::make_unique<Job>();
                job->batch = batchId;
                job->unit = std::move(u);
                job->tmp = job->unit.storagePath + kPartSuffix;
                queued.push_back(std::move(job));
            }
        }
        ensureHook();
        return batchId;
    }

    // curl's write callback. Returning less than len makes curl abort the transfer with a general
    // write error, so the real reason is left in the job for finish to read.
    static size_t onWrite(char* data, size_t size, size_t n, void* user) {
        auto* j = static_cast<Job*>(user);
        const size_t len = size * n;
        // The status is checked before the first byte is stored, so the body of an error answer
        // never reaches the disk.
        if (j->bytes == 0) {
            long status = 0;
            curl_easy_getinfo(j->easy, CURLINFO_RESPONSE_CODE, &status);
            if (status < 200 || status >= 300) {
                j->badStatus = status;
                return 0;
            }
        }
        // A file of exactly maxBytes passes. With a limit of 8388608 and 8388000 bytes stored, a
        // chunk of 1000 would make 8389000 and is turned away whole.
        if (static_cast<size_t>(j->bytes) + len > j->maxBytes) {
            j->overSize = true;
            return 0;
        }
        size_t left = len;
        while (left > 0) {
            // write may take only part of the chunk, so the loop goes on from the first byte not
            // yet written. A return of 0 sets no errno, hence the ENOSPC below.
            const ssize_t w = ::write(j->fd, data + (len - left), left);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                j->writeFailed = true;
                j->writeErrno = w < 0 ? errno : ENOSPC;
                return 0;
            }
            left -= static_cast<size_t>(w);
        }
        j->bytes += static_cast<int64_t>(len);
        return len;
    }

    // Also called for jobs still queued, whose fd is -1 and whose temporary file may not exist;
    // the result of unlink is ignored for that reason.
    void discardTemp(Job& j) {
        if (j.fd >= 0) ::close(j.fd);
        j.fd = -1;
        ::unlink(j.tmp.c_str());
    }

    // Opens the temporary file and hands the transfer to curl; false on failure
    // (already reported).
    bool begin(std::unique_ptr<Job>& j) {
        const std::string& path = j->unit.storagePath;
        const size_t slash = path.rfind('/');
        // For "a/b/c.png" the last slash is at 3 and "a/b" is made. A bare name, or a file
        // directly under "/", needs no directory.
        if (slash != std::string::npos && slash > 0) Files::makeDirs(path.substr(0, slash));
        j->fd = ::open(j->tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (j->fd < 0) {
            end(*j, false, std::string("cannot write ") + j->tmp + ": " + strerror(errno), -1);
            return false;
        }
        net::globalInit();
        if (!multi) multi = curl_multi_init();
        j->easy = multi ? curl_easy_init() : nullptr;
        if (!j->easy) {
            discardTemp(*j);
            end(*j, false, "libcurl could not make a transfer", -1);
            return false;
        }
        // Copied as the transfer begins, so a later change of the limit reaches queued files but
        // not this one.
        j->maxBytes = limits.maxBytes;
        net::applySafeOptions(j->easy, limits, j->error);
        curl_easy_setopt(j->easy, CURLOPT_URL, j->unit.url.c_str());
        curl_easy_setopt(j->easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(j->easy, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
        // curl keeps this raw pointer, and the error buffer inside the job too. Moving the
        // unique_ptr between lists leaves the Job at the same address, so both stay valid.
        curl_easy_setopt(j->easy, CURLOPT_WRITEDATA, j.get());
        curl_easy_setopt(j->easy, CURLOPT_PRIVATE, j.get());
        if (curl_multi_add_handle(multi, j->easy) != CURLM_OK) {
            curl_easy_cleanup(j->easy);
            j->easy = nullptr;
            discardTemp(*j);
            end(*j, false, "libcurl would not take the transfer", -1);
            return false;
        }
        return true;
    }

    // Ends an accepted job. The path is released before any callback runs, so an error callback
    // can ask for the same path again.
    void end(Job& j, bool ok, const std::string& error, long status) {
        busyPaths.erase(j.unit.storagePath);
        fileFinished(j.batch, j.unit, ok, error, status);
    }

    // Posts at most one event for each change in the byte count, so an empty file gets none.
    // bytesExpected stays -1 while the server has told no length.
    void reportProgress(Job& j) {
        if (j.bytes == j.reported) return;
        j.reported = j.bytes;
        const Batch& b = batches[j.batch];
        DownloadProgress p{b.identifier, j.unit.url, j.unit.storagePath, j.bytes, -1, b.done, b.total};
        curl_off_t cl = -1;
        if (j.easy && curl_easy_getinfo(j.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl) == CURLE_OK && cl >= 0)
            p.bytesExpected = cl;
        post(j.batch, false, [this, p] {
            auto cb = onProgress;
            if (cb) cb(p);
        });
    }

    // Progress is posted before the result, so callers hear the last bytes before the file's
    // success or error. The handle must leave the multi handle before its cleanup, and its status
    // and length must be read before that cleanup as well.
    void finish(CURL* easy, CURLcode code) {
        auto it = live.begin();
        while (it != live.end() && (*it)->easy != easy) ++it;
        curl_multi_remove_handle(multi, easy);
        if (it == live.end()) {
            curl_easy_cleanup(easy);
            return;
        }
        std::unique_ptr<Job> j = std::move(*it);
        live.erase(it);
        reportProgress(*j);

        long status = -1;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t expected = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        std::string error;
        // The job's own flags are looked at before curl's code, because a transfer that onWrite
        // stopped would otherwise show only as a write error.
        if (j->badStatus) {
            error = "server answered " + std::to_string(j->badStatus);
        } else if (j->overSize || code == CURLE_FILESIZE_EXCEEDED) {
            error = "file larger than " + std::to_string(j->maxBytes) + " bytes";
        } else if (j->writeFailed) {
            error = std::string("cannot write ") + j->tmp + ": " + strerror(j->writeErrno);
        } else if (code != CURLE_OK) {
            error = net::describe(code, j->error);
        } else if (status < 200 || status >= 300) {
            error = "server answered " + std::to_string(status);  // an empty non-2xx answer
        } else if (expected >= 0 && expected != j->bytes) {
            error = "got " + std::to_string(j->bytes) + " of " + std::to_string(expected) + " bytes";
        }
        curl_easy_cleanup(easy);
        j->easy = nullptr;
        if (error.empty()) {
            // On disk before it takes the good name, so a crash leaves old or new.
            bool ok = ::fsync(j->fd) == 0;
            // close stands before ok in the condition so that it runs even when fsync has failed;
            // the other way round the descriptor would leak.
            ok = ::close(j->fd) == 0 && ok;
            j->fd = -1;
            if (!ok || ::rename(j->tmp.c_str(), j->unit.storagePath.c_str()) != 0) {
                error = "cannot store " + j->unit.storagePath + ": " + strerror(errno);
                ::unlink(j->tmp.c_str());
            }
        } else {
            discardTemp(*j);
        }
        // A status of 0 means no answer came, and is passed on as -1.
        end(*j, error.empty(), error, j->badStatus ? j->badStatus : (status > 0 ? status : -1));
    }

    bool onTheWire() const override { return !dead && multi && !live.empty(); }
    // Finishes transfers without waiting for a frame, but runs no user callback; the events stay
    // in the outbox until the next poll.
    void waitOnTheWire(int ms) override {
        if (onTheWire()) net::waitPerformAndCollect(multi, ms, [this](CURL* e, CURLcode c) { finish(e, c); });
    }

    void poll() {
        if (dead) return;
        while (!queued.empty()) {
            std::unique_ptr<Job> j = std::move(queued.front());
            queued.pop_front();
            if (begin(j)) live.push_back(std::move(j));
        }
        if (multi && !live.empty()) {
            net::performAndCollect(multi, [this](CURL* e, CURLcode c) { finish(e, c); });
            for (auto& j : live) reportProgress(*j);
        }
        // What happened so far; anything a callback starts is heard next frame.
        std::vector<Outgoing> box;
        // Callbacks may post new events, for instance by starting a batch with a refused file.
        // Swapping first keeps them from growing the vector being walked.
        box.swap(outbox);
        for (auto& o : box) {
            // A callback may have destroyed the Downloader, whose shutdown sets dead.
            if (dead) break;
            if (!batches.count(o.batch)) continue;  // cancelled meanwhile
            o.fn();
            if (o.last) batches.erase(o.batch);
        }
        if (!dead && queued.empty() && live.empty() && outbox.empty()) hook.detach();
    }

    // Writes a trace entry but posts no event, so user callbacks are not told of dropped files.
    // The batch is looked up with find so that none is created by accident.
    void dropJob(Job& j, const char* why) {
        if (j.easy) {
            curl_multi_remove_handle(multi, j.easy);
            curl_easy_cleanup(j.easy);
            j.easy = nullptr;
        }
        discardTemp(j);
        busyPaths.erase(j.unit.storagePath);
        auto b = batches.find(j.batch);
        traceFile(j.unit.url, j.unit.storagePath, b != batches.end() ? b->second.identifier : "", false, why);
    }

    // Jobs go first because dropJob still reads the batch's identifier. Erasing the batch also
    // silences events already posted for it, since poll skips those of unknown batches.
    void cancelBatch(int batchId, const char* why) {
        for (auto* list : {&queued, &live})
            for (auto it = list->begin(); it != list->end();) {
                if ((*it)->batch == batchId) {
                    dropJob(**it, why);
                    it = list->erase(it);
                } else {
                    ++it;
                }
            }
        batches.erase(batchId);
    }

    void cancelAll(const char* why) {
        // The ids are copied because cancelBatch erases from the map that would otherwise be
        // walked.
        std::vector<int> ids;
        for (auto& [id, b] : batches) ids.push_back(id);
        for (int id : ids) cancelBatch(id, why);
        outbox.clear();
    }

    // Leaves dead unset, so batches can still be started afterwards.
    void directorGone() {
        if (!queued.empty() || !live.empty())
            WB_LOGW("download", "engine stopped with %zu file(s) open; dropped", queued.size() + live.size());
        cancelAll("cancelled: engine stopped");
    }

    // Reached from both ~Downloader and ~Impl; dead makes the second call do nothing. The
    // transfers are removed and cleaned up before the multi handle they belong to.
    void shutdown() {
        if (dead) return;
        dead = true;
        cancelAll("cancelled");
        hook.detach();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }
};

Downloader::Downloader() : impl_(std::make_shared<Impl>()) {}
// Shuts down explicitly, since releasing impl_ may not destroy it: poll holds a reference of its
// own while a callback runs.
Downloader::~Downloader() { impl_->shutdown(); }

void Downloader::setSuccessCallback(SuccessCallback fn) { impl_->onSuccess = std::move(fn); }
void Downloader::setErrorCallback(ErrorCallback fn) { impl_->onError = std::move(fn); }
void Downloader::setProgressCallback(ProgressCallback fn) { impl_->onProgress = std::move(fn); }
void Downloader::setFileSuccessCallback(SuccessCallback fn) { impl_->onFileSuccess = std::move(fn); }

void Downloader::setConnectionTimeout(double seconds) { impl_->limits.connectTimeout = seconds; }
void Downloader::setTotalTimeout(double seconds) { impl_->limits.totalTimeout = seconds; }
void Downloader::setStallTimeout(double seconds) { impl_->limits.stallTimeout = seconds; }
void Downloader::setMaxFileBytes(size_t bytes) { impl_->limits.maxBytes = bytes; }
void Downloader::setMaxRedirects(long n) { impl_->limits.maxRedirects = n; }

int Downloader::startBatch(std::vector<DownloadUnit> units, const std::string& identifier) {
    // Batch ids start at 1, so 0 never names a real batch.
    if (impl_->dead) return 0;
    return impl_->startBatch(std::move(units), identifier);
}

void Downloader::cancelBatch(int batch) {
    if (!impl_->dead) impl_->cancelBatch(batch, "cancelled");
}
void Downloader::cancelAll() {
    if (!impl_->dead) impl_->cancelAll("cancelled");
}

// Files already finished are not counted, even if their callbacks have yet to run.
size_t Downloader::pendingFiles() const { return impl_->queued.size() + impl_->live.size(); }

}  // namespace engine
