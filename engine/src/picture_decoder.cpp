/*
 * Decodes PNG files on one worker thread and hands the results to the main thread as cached
 * textures. decode() checks the header on the caller's thread and queues a job, and the worker
 * turns the job into pixels or a reason for failure. deliverFinished() then fills the cache and
 * runs the callbacks, so nothing arrives unless it is called again and again. Time is limited
 * twice: the worker stops at the job's limit, and the main thread gives up half a second after it.
 */
#include "engine/picture_decoder.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "png_rows.h"

namespace engine {

namespace picture_decoding {

using Clock = std::chrono::steady_clock;

// Widened before shifting, since a first byte of 0x80 or more moved up 24 bits does not fit a
// signed int. The bytes 00 00 01 00 give 256.
uint32_t bigEndian(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The size a PNG's header claims; "" when it may be decoded, else why not.
std::string checkHeader(const std::string& path, const PictureDecoder::Limits& limits, int& w, int& h) {
    // The 8 signature bytes and the whole first chunk: 4 bytes of length (13), 4 of type, 13 of
    // data and 4 of checksum. That puts the width at 16 and the height at 20; the checksum is not
    // compared here.
    unsigned char b[33];
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string("cannot be read: ") + std::strerror(errno);
    const size_t got = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    if (got != sizeof b || std::memcmp(b, kSignature, 8) != 0 || bigEndian(b + 8) != 13 ||
        std::memcmp(b + 12, "IHDR", 4) != 0)
        return "not a PNG picture";
    const uint32_t pw = bigEndian(b + 16), ph = bigEndian(b + 20);
    char says[160];
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass.
    if (pw == 0 || ph == 0 || pw > static_cast<uint32_t>(limits.maxWidth) ||
        ph > static_cast<uint32_t>(limits.maxHeight) ||
        static_cast<unsigned long long>(pw) * ph > kMostPicturePixels) {
        std::snprintf(says, sizeof says, "claims %ux%u pixels, more than %dx%d", pw, ph, limits.maxWidth,
                      limits.maxHeight);
        return says;
    }
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return "";
}

// On the worker: the pixels, or null and why.
SDL_Surface* decodeFile(const std::string& path, double seconds, std::string& why) {
    std::vector<unsigned char> bytes;
    if (!Files::readBytes(path, bytes)) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return nullptr;
    }
    // Only our own decoder: SDL_image may take seconds, or for ever (libpng loops on some
    // damaged files), where it cannot be stopped.
    if (!PngRows::isItsKind(bytes)) {
        why = "not a kind of picture the game decodes (16-bit, grey or interlaced)";
        return nullptr;
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // The deadline in counter ticks: 2 s at 10 MHz is 20,000,000 ticks from now. Reading the bytes
    // above is not counted here, but it is in the time deliverFinished() measures.
    const Uint64 until = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * freq);
    std::unique_ptr<PngRows> rows = PngRows::open(path);
    // A file that cannot be opened counts as Failed; More means the deadline came before the last
    // row.
    const PngRows::Step step = rows ? rows->run(until) : PngRows::Step::Failed;
    if (step == PngRows::Step::Done) return rows->take();
    char says[96];
    std::snprintf(says, sizeof says, "took longer than %g s to decode", seconds);
    why = step == PngRows::Step::More ? says : "damaged (its data or a checksum is wrong)";
    return nullptr;
}

}  // namespace picture_decoding

using namespace picture_decoding;

struct PictureDecoder::Impl {
    struct Job {
        std::string path;
        Limits limits;
        Texture::FileStamp stamp;
        std::vector<Done> done;
        // Shared with the worker, under the mutex.
        enum class State { Queued, Working, Finished } state = State::Queued;
        Clock::time_point started;
        SDL_Surface* pixels = nullptr;
        std::string why;
        bool abandoned = false;  // the frame gave up on it: the worker frees what it makes
    };

    // Guards the queue, the stop flag and, once a job is queued, its state, start time, pixels,
    // reason and abandoned flag.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;  // the worker has done one
    std::deque<std::shared_ptr<Job>> queue;
    bool stop = false;
    std::thread worker;
    std::vector<std::shared_ptr<Job>> asked;  // main thread only: every job not yet delivered

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || !queue.empty(); });
            // Tested before the queue, so jobs still waiting at shutdown are dropped undecoded.
            if (stop) {
                SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not make
                return;
            }
            // This reference keeps the job alive even if the main thread gives up on it and erases
            // it from asked.
            std::shared_ptr<Job> job = queue.front();
            queue.pop_front();
            job->state = Job::State::Working;
            job->started = Clock::now();
            const std::string path = job->path;
            const double seconds = job->limits.seconds;
            // Decoding runs unlocked, so the main thread can queue and deliver meanwhile.
            lock.unlock();
            std::string why;
            SDL_Surface* pixels = decodeFile(path, seconds, why);
            lock.lock();
            job->state = Job::State::Finished;
            // The mutex stays held until the next wait, so a thread woken here also sees the
            // pixels and reason stored below.
            finished.notify_all();
            if (job->abandoned) {
                if (pixels) SDL_FreeSurface(pixels);
            } else {
                job->pixels = pixels;
                job->why = why;
            }
        }
    }

    ~Impl() {
        {
            // Set under the mutex, or the worker could test the flag, miss the wake-up and then
            // sleep for good, hanging the join.
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        // With the worker joined, nothing else touches the jobs. Pixels not yet delivered are
        // freed and their callbacks are not run.
        for (auto& job : asked)
            if (job->pixels) SDL_FreeSurface(job->pixels);
    }
};

namespace {
std::unique_ptr<PictureDecoder>& decoderSlot() {
    static std::unique_ptr<PictureDecoder> d;
    return d;
}

void traced(const std::string& path, bool ok, const std::string& why) {
    Json f = Json::object();
    f.set("path", path).set("ok", ok);
    if (!ok) {
        f.set("why", why);
        WB_LOGW("picture", "picture %s %s: dropped", path.c_str(), why.c_str());
    }
    Trace::get().emit("picture", f);
}
}  // namespace

PictureDecoder::PictureDecoder() : impl_(std::make_unique<Impl>()) {}
PictureDecoder::~PictureDecoder() = default;

PictureDecoder& PictureDecoder::get() {
    auto& d = decoderSlot();
    if (!d) d.reset(new PictureDecoder());
    return *d;
}

void PictureDecoder::shutdown() { decoderSlot().reset(); }

// A texture whose file has changed since its stamp was taken counts as not decoded.
bool PictureDecoder::isDecoded(const TextureCache& cache, const std::string& fullPath) {
    const Texture* t = cache.find(fullPath);
    return t && t->hasPixels() && t->fileStamp() == Texture::stampOf(fullPath);
}

void PictureDecoder::decode(const std::string& fullPath, const Limits& limits, Done done) {
    // A second request for the same unchanged file only adds its callback; the first request's
    // limits stay in force.
    for (auto& job : impl_->asked)
        if (job->path == fullPath && job->stamp == Texture::stampOf(fullPath)) {
            job->done.push_back(std::move(done));
            return;
        }
    auto job = std::make_shared<Impl::Job>();
    job->path = fullPath;
    job->limits = limits;
    // Taken before the file is read, so a change during decoding leaves the texture with the older
    // stamp.
    job->stamp = Texture::stampOf(fullPath);
    job->done.push_back(std::move(done));
    impl_->asked.push_back(job);
    int w = 0, h = 0;
    const std::string refused = checkHeader(fullPath, limits, w, h);
    if (!refused.empty()) {
        // Needs no lock: this job never enters the queue, so the worker cannot see it.
        job->state = Impl::Job::State::Finished;  // delivered, with its reason, next frame
        job->why = refused;
        return;
    }
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->queue.push_back(job);
    // Started by the first job that passes the header check. The new thread blocks on the mutex
    // until this function returns, then finds the queue filled.
    if (!impl_->worker.joinable()) impl_->worker = std::thread([this] { impl_->work(); });
    impl_->wake.notify_one();
}

size_t PictureDecoder::pending() const { return impl_->asked.size(); }

// Returns once all asked jobs are finished or the time is up; it delivers nothing itself.
void PictureDecoder::waitWhileBusy(double seconds) {
    auto& slot = decoderSlot();
    if (!slot || seconds <= 0) return;
    Impl& impl = *slot->impl_;
    std::unique_lock<std::mutex> lock(impl.mutex);
    impl.finished.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        for (auto& job : impl.asked)
            if (job->state != Impl::Job::State::Finished) return false;
        return true;
    });
}

void PictureDecoder::deliverFinished(TextureCache& cache) {
    auto& slot = decoderSlot();
    if (!slot || slot->impl_->asked.empty()) return;
    Impl& impl = *slot->impl_;
    // Collected under the mutex but delivered after it is released, because a callback may call
    // decode(), which locks it again and adds to asked.
    std::vector<std::pair<std::shared_ptr<Impl::Job>, bool>> finished;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        const auto now = Clock::now();
        for (auto it = impl.asked.begin(); it != impl.asked.end();) {
            // With a limit of 2 s, a job is late after 2.5 s of work. Time spent queued does not
            // count, as the start is set when the worker takes the job.
            Impl::Job& job = **it;
            // The worker's own limit stops our decoder; a little beyond it, the frame
            // stops waiting for another one.
            const bool late = job.state == Impl::Job::State::Working &&
                              now - job.started > std::chrono::duration<double>(job.limits.seconds + 0.5);
            if (job.state != Impl::Job::State::Finished && !late) {
                ++it;
                continue;
            }
            if (late) {
                // From here the worker owns whatever it still produces and frees it.
                job.abandoned = true;
                char says[96];
                std::snprintf(says, sizeof says, "took longer than %g s to decode", job.limits.seconds);
                job.why = says;
            }
            finished.emplace_back(*it, !late && job.pixels != nullptr);
            it = impl.asked.erase(it);
        }
    }
    for (auto& [job, ok] : finished) {
        if (ok) {
            auto* tex = new Texture(job->pixels, job->path);
            job->pixels = nullptr;
            // isDecoded() compares this stamp with the file's current one.
            tex->setFileStamp(job->stamp);
            cache.addTexture(job->path, tex);
            tex->release();  // the cache holds it
        }
        traced(job->path, ok, job->why);
        for (auto& done : job->done)
            if (done) done(ok);
    }
}

}  // namespace engine
