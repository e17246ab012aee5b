#pragma once
// Batches of file downloads on libcurl's multi interface, advanced once a frame from
// a director frame hook; every callback runs on the main thread.
//
//   auto dl = std::make_shared<engine::Downloader>();
//   dl->setSuccessCallback([](const std::string&, const std::string&, const std::string& id) { ... });
//   dl->setErrorCallback([](const engine::DownloadError& e) { ... });
//   dl->startBatch({{url, Files::get().writablePath() + "adImage.png"}}, "promotionLoader");
//   dl->setConnectionTimeout(4);   // applies to the batch above: transfers begin next frame
//
// Each file is written to "<storage path>.download" and renamed over the storage
// path only when it is complete (as long as Content-Length said, if it said), so a
// failed or cut download never leaves a partial file and never replaces a good one.
// Every file is written to the trace as "download" {url, ok, path, id[, error]}.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DownloadUnit {
    std::string url;
    std::string storagePath;  // where the finished file goes; its folder is made if missing
};

struct DownloadError {
    std::string identifier;  // of the batch
    std::string url;
    std::string storagePath;
    std::string message;     // why, in words
    long status = -1;        // HTTP status when the server answered, else -1
};

struct DownloadProgress {
    std::string identifier;
    std::string url;
    std::string storagePath;
    int64_t bytesReceived = 0;
    int64_t bytesExpected = -1;  // -1 until (unless) the server says
    int filesDone = 0;           // of this batch, stored or failed
    int filesTotal = 0;
};

class Downloader {
public:
    // Whole batch stored: called once with empty url and storage path and the batch
    // identifier. Not called for a batch in which any file failed.
    using SuccessCallback =
        std::function<void(const std::string& url, const std::string& storagePath, const std::string& identifier)>;
    using ErrorCallback = std::function<void(const DownloadError&)>;
    using ProgressCallback = std::function<void(const DownloadProgress&)>;

    Downloader();
    // Cancels everything in flight: temporary files removed, no callbacks.
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    void setSuccessCallback(SuccessCallback fn);
    void setErrorCallback(ErrorCallback fn);       // once per failed file
    void setProgressCallback(ProgressCallback fn); // at most once a frame per file that moved
    // Once per stored file, with its url and storage path.
    void setFileSuccessCallback(SuccessCallback fn);

    // Limits for transfers that have not begun yet (a batch begins on the next frame).
    void setConnectionTimeout(double seconds);  // default 10
    void setTotalTimeout(double seconds);       // default 120 per file
    void setStallTimeout(double seconds);       // below 1 byte/s this long: failed; default 30
    void setMaxFileBytes(size_t bytes);         // default 8 MiB; larger is a failure
    void setMaxRedirects(long n);               // default 3

    // Queues a batch; returns its number (> 0). Units that cannot start (bad address,
    // a scheme other than http/https, no storage path, a path already being
    // downloaded) fail through the error callback on a later frame. An empty batch
    // succeeds on a later frame.
    int startBatch(std::vector<DownloadUnit> units, const std::string& identifier);
    // Drops a batch or everything; partial files are removed and no callback runs.
    void cancelBatch(int batch);
    void cancelAll();

    size_t pendingFiles() const;  // queued or in flight

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
