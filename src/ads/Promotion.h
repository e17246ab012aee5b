#pragma once
// The maker's other apps: two small rule files from the promotion server say what
// to show on the main menu and the exit panels, and their pictures are downloaded
// once into the writable folder. One instance for the whole process.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/picture_decoder.h"

namespace engine {
class Downloader;
class HttpClient;
struct DownloadError;
struct DownloadProgress;
struct HttpResponse;
}  // namespace engine

class Promotion {
public:
    static Promotion* instance();
    static bool exists();
    // Tests start each case with a process that has not run a splash yet.
    static void resetForTests();

    // The server's base address (a setting: the command line's --promo-url). Empty:
    // offline, every rules request fails at once.
    void setServerBase(const std::string& base) { serverBase_ = base; }
    const std::string& serverBase() const { return serverBase_; }

    void callForLinks();

    // One rule file from the server, tagged "Get Response". The whole answer gets 4 s,
    // connecting included: a server that accepts and then stalls must not keep a
    // panel waiting. Offline, `done` is called at once with no response and 0 is
    // returned; otherwise the request's id on the shared client.
    struct RulesRequest {
        int id = 0;
        engine::HttpClient* client = nullptr;  // the client that holds it
        bool pending() const { return id != 0; }
        void cancel();  // its callback never runs; safe when the client is gone
    };
    RulesRequest requestRulesFile(const char* path, std::function<void(const engine::HttpResponse&)> done);
    static constexpr double kRulesTimeout = 4;
    void onHttpRequestCompleted(const engine::HttpResponse& response);   // exit rules
    void onHttpRequestCompleted2(const engine::HttpResponse& response);  // start rules
    void downLoadImageExit();
    void downLoadImagePro();
    void downLoadImageThumb();
    void downloadImageFromUrl(const std::vector<std::string>& urls, const std::vector<std::string>& names,
                              const std::string& identifier);
    void successCallback(const std::string& source, const std::string& storagePath, const std::string& identifier);
    void errorCallback(const engine::DownloadError& error);
    void progressCallback(const engine::DownloadProgress& progress);
    // A downloaded picture that could not be decoded counts as a failed download of
    // it (the decoder has logged why): its keys are cleared as errorCallback clears them,
    // so no screen tries it again.
    void pictureDropped(const std::string& path);

    // ---- the rule files (readers of the stored texts use these too)
    struct ExitRules {
        std::array<std::string, 4> ids;  // an id that is not a store package name is left empty
        std::string imageUrl;            // empty unless http or https
    };
    struct StartRules {
        bool switchA = false, switchB = false;
        int useCase = 2, load = 5, show = 1;
        std::array<std::string, 4> thumbIds;
        std::string thumbUrl;
        std::string promoId;
        std::string promoUrl;
    };
    // Nothing when the text is missing, "NULL", or not of the rules' shape.
    static std::optional<ExitRules> parseExitRules(const std::string& text);
    static std::optional<StartRules> parseStartRules(const std::string& text);
    // A store package name: letters, digits and '_' segments joined by dots, each
    // starting with a letter.
    static bool isStoreId(const std::string& id);
    static bool isWebAddress(const std::string& url);
    static std::string storeLink(const std::string& id) { return "market://details?id=" + id; }
    // A downloaded picture is decoded off the frame (engine/picture_decoder.h) within these.
    static engine::PictureDecoder::Limits pictureLimits() { return {2048, 2048, 3.0}; }

    static constexpr const char* kStartRulesPath = "/mellowickstudio_extra/universal/start_universal_landscape.txt";
    static constexpr const char* kExitRulesPath = "/mellowickstudio_extra/universal/back_exit.xml";

    int completionCounter() const { return completions_; }
    const std::optional<ExitRules>& exitRules() const { return exit_; }
    const std::optional<StartRules>& startRules() const { return start_; }

private:
    Promotion();
    void forgetPicture(const std::string& identifier);  // the keys of one download cleared

    std::shared_ptr<engine::Downloader> downloader_;
    int completions_ = 0;
    bool exitRequested_ = false, promoRequested_ = false, thumbRequested_ = false;
    std::optional<ExitRules> exit_;
    std::optional<StartRules> start_;
    int useCase_ = 2, load_ = 5, show_ = 1;
    std::string serverBase_;
};
