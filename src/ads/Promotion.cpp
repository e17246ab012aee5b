/*
 * Fetches two rule texts over HTTP, keeps them in the Store, parses them and downloads the
 * pictures they name into the writable folder. callForLinks() starts the requests; each answer
 * handler stores the body, parses it and starts its downloads, and the downloader's callbacks
 * record the outcome. Which Store keys an outcome touches is decided by the batch identifier, so
 * the strings used when starting a download, on success and in forgetPicture() must agree. The
 * parsers need only the text, so other screens can run them on the stored copy.
 */
#include "ads/Promotion.h"

#include <charconv>
#include <cstring>

#include "GameOptions.h"
#include "StoreKeys.h"
#include "engine/downloader.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/store.h"

using namespace engine;

namespace {
std::unique_ptr<Promotion>& slot() {
    static std::unique_ptr<Promotion> p;
    return p;
}

// Empty fields are kept, because the parsers read fields by position: "a,,b" gives "a", "" and
// "b". An empty text gives one empty field, so the result is not empty in any case.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::string afterLast(const std::string& s, const std::string& mark) {
    const size_t at = s.rfind(mark);
    return at == std::string::npos ? s : s.substr(at + mark.size());
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A whole-number setting from the rules; out of its range it takes the default.
int setting(const std::string& text, int lo, int hi, int def) {
    const std::string t = trimmed(text);
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up, so "5s" is refused like an overflow. Out of range means the
    // default, not the nearest limit: "31" with 0 to 30 and default 5 gives 5.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || v < lo || v > hi) return def;
    return v;
}

std::string idOrNothing(const std::string& raw) {
    const std::string id = trimmed(raw);
    if (Promotion::isStoreId(id)) return id;
    if (!id.empty()) WB_LOGW("promotion", "app id '%s' is not a store package name; dropped", id.c_str());
    return "";
}

std::string addressOrNothing(const std::string& raw) {
    const std::string url = trimmed(raw);
    if (url.empty() || Promotion::isWebAddress(url)) return url;
    WB_LOGW("promotion", "picture address '%s' is not http or https; not downloaded", url.c_str());
    return "";
}
}  // namespace

Promotion* Promotion::instance() {
    auto& p = slot();
    if (!p) p.reset(new Promotion());
    return p.get();
}

bool Promotion::exists() { return slot() != nullptr; }
void Promotion::resetForTests() { slot().reset(); }

// The server address is copied from the options once, here; a later change has to come through
// setServerBase(). The callbacks hold a plain this, so the downloader must not call them once the
// instance is gone.
Promotion::Promotion() : downloader_(std::make_shared<Downloader>()), serverBase_(gameOptions().promoUrl) {
    downloader_->setSuccessCallback([this](const std::string& src, const std::string& path, const std::string& id) {
        successCallback(src, path, id);
    });
    downloader_->setErrorCallback([this](const DownloadError& e) { errorCallback(e); });
    downloader_->setProgressCallback([this](const DownloadProgress& p) { progressCallback(p); });
}

// One pass with a flag that says a segment is about to begin. "a.b1" passes and so does "game", as
// no dot is required; "a..b", "1a" and "a." fail.
bool Promotion::isStoreId(const std::string& id) {
    if (id.empty()) return false;
    bool segmentStart = true;
    for (char c : id) {
        if (c == '.') {
            if (segmentStart) return false;  // empty segment
            segmentStart = true;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (segmentStart ? !letter : !(letter || digit || c == '_')) return false;
        segmentStart = false;
    }
    return !segmentStart;
}

bool Promotion::isWebAddress(const std::string& url) {
    // rfind() from position 0 can match only at the start. The size check refuses a bare scheme,
    // and the comparison is case-sensitive.
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0 && url.size() > strlen(p); };
    return starts("http://") || starts("https://");
}

// Cutting at commas leaves the first id behind the opening ids mark in field 0, the next two alone
// in fields 1 and 2, and the fourth together with the closing mark and the whole img element in
// field 3. A comma inside the picture address moves the closing img mark out of field 3, and the
// text is refused.
std::optional<Promotion::ExitRules> Promotion::parseExitRules(const std::string& text) {
    if (text.empty() || text == keys::kNothing) return std::nullopt;
    const auto fields = split(text, ',');
    if (fields.size() < 4) return std::nullopt;
    const std::string& first = fields[0];
    const std::string& last = fields[3];
    const size_t idsOpen = first.rfind("<ids>");
    const size_t idsClose = last.find("</ids>");
    const size_t imgOpen = last.rfind("<img>");
    if (idsOpen == std::string::npos || idsClose == std::string::npos || imgOpen == std::string::npos)
        return std::nullopt;
    const size_t imgClose = last.find("</img>", imgOpen);
    if (imgClose == std::string::npos) return std::nullopt;
    ExitRules r;
    r.ids[0] = idOrNothing(first.substr(idsOpen + 5));
    r.ids[1] = idOrNothing(fields[1]);
    r.ids[2] = idOrNothing(fields[2]);
    r.ids[3] = idOrNothing(last.substr(0, idsClose));
    r.imageUrl = addressOrNothing(last.substr(imgOpen + 5, imgClose - imgOpen - 5));
    return r;
}

// Entries are read by position and the text before "=" is not looked at. The order is two
// switches, use case, load, show, four ids, thumbnail address, promotion id and promotion address.
// For instance "a=on|b=off|c=7" at the front gives switchA true, switchB false and useCase 2,
// since 7 is outside 1 to 3.
std::optional<Promotion::StartRules> Promotion::parseStartRules(const std::string& text) {
    if (text.empty() || text == keys::kNothing) return std::nullopt;
    const auto entries = split(text, '|');
    if (entries.size() < 9) return std::nullopt;
    std::vector<std::string> v;
    for (const auto& e : entries) {
        // Checked for entries past the ninth too: a trailing "|" leaves an empty entry and voids
        // the text.
        if (e.find('=') == std::string::npos) return std::nullopt;  // not key=value
        v.push_back(afterLast(e, "="));
    }
    const auto ids = split(v[5], ',');
    if (ids.size() < 4) return std::nullopt;
    StartRules r;
    r.switchA = trimmed(v[0]) == "on";
    r.switchB = trimmed(v[1]) == "on";
    r.useCase = setting(v[2], 1, 3, 2);
    r.load = setting(v[3], 0, 30, 5);
    r.show = setting(v[4], 0, 30, 1);
    for (int i = 0; i < 4; ++i) r.thumbIds[i] = idOrNothing(ids[i]);
    r.thumbUrl = addressOrNothing(v[6]);
    r.promoId = idOrNothing(v[7]);
    r.promoUrl = addressOrNothing(v[8]);
    return r;
}

// Offline, done runs before this method returns, so a caller that assigns the result does so after
// its own callback; the empty request returned then leaves nothing pending.
Promotion::RulesRequest Promotion::requestRulesFile(const char* path,
                                                  std::function<void(const HttpResponse&)> done) {
    if (serverBase_.empty()) {
        WB_LOGI("promotion", "no promotion server set: working offline");
        HttpResponse none;
        none.url = path;
        none.tag = "Get Response";
        none.error = "offline";
        done(none);
        return {};
    }
    HttpRequest req;
    req.url = serverBase_ + path;
    req.tag = "Get Response";
    req.connectTimeout = kRulesTimeout;
    req.totalTimeout = kRulesTimeout;
    req.onDone = std::move(done);
    RulesRequest out;
    out.client = HttpClient::getInstance();
    out.id = out.client->get(std::move(req));
    return out;
}

void Promotion::RulesRequest::cancel() {
    // The splash frees the shared client; a request of the freed one is gone already.
    if (id != 0 && client && HttpClient::getInstance() == client) client->cancel(id);
    // Cleared in either case, so pending() turns false and a second cancel() does nothing.
    id = 0;
    client = nullptr;
}

void Promotion::callForLinks() {
    Store& st = Store::get();
    // A downloaded exit picture makes its rules unnecessary to fetch again; forgetPicture() lowers
    // this mark, and the next call asks once more.
    if (!st.getBool(keys::kDownloadExitImageComplete, false)) requestRulesFile(kExitRulesPath, [this](const HttpResponse& r) { onHttpRequestCompleted(r); });
    if (!(st.getBool(keys::kDownloadAdImageComplete, false) && st.getBool(keys::kLoadingImages, false)))
        requestRulesFile(kStartRulesPath, [this](const HttpResponse& r) { onHttpRequestCompleted2(r); });
}

// A failed answer, which includes the offline one, leaves the stored rules as they were. Only a
// 200 replaces them.
void Promotion::onHttpRequestCompleted(const HttpResponse& r) {
    Store& st = Store::get();
    if (!r.responded || r.status != 200) {
        st.setBool(keys::kLoadingImages, false);
        return;
    }
    st.setString(keys::kRulesExitMeta, r.body);
    exit_ = parseExitRules(st.getString(keys::kRulesExitMeta, keys::kNothing));
    if (!exit_) {
        WB_LOGW("promotion", "exit rules not of the expected shape; the plain exit panel shows");
        return;
    }
    downLoadImageExit();
}

void Promotion::onHttpRequestCompleted2(const HttpResponse& r) {
    Store& st = Store::get();
    if (!r.responded || r.status != 200) {
        st.setBool(keys::kLoadingImages, false);
        return;
    }
    st.setString(keys::kRulesMeta, r.body);
    start_ = parseStartRules(st.getString(keys::kRulesMeta, keys::kNothing));
    if (!start_) {
        WB_LOGW("promotion", "start rules not of the expected shape; nothing to promote, advert settings kept");
        return;
    }
    useCase_ = start_->useCase;
    load_ = start_->load;
    show_ = start_->show;
    st.setInt(keys::kUseCase, useCase_);
    st.setInt(keys::kLoad, load_);
    st.setInt(keys::kShow, show_);
    if (!start_->thumbUrl.empty()) downLoadImageThumb();
    if (!start_->promoUrl.empty()) downLoadImagePro();
}

// At most one attempt per instance: the requested flag is not lowered again, even after a failure.
void Promotion::downLoadImageExit() {
    if (exitRequested_ || !exit_ || exit_->imageUrl.empty()) return;
    exitRequested_ = true;
    Store& st = Store::get();
    // The mark goes down and the path is written before the download starts, because success
    // raises the mark and pictureDropped() finds the picture by that path.
    st.setBool(keys::kDownloadExitImageComplete, false);
    st.setString(keys::kExitImagePath, Files::get().writablePath() + "exitImage.png");
    downloadImageFromUrl({exit_->imageUrl}, {"exitImage.png"}, "exitLoader");
}

void Promotion::downLoadImagePro() {
    if (promoRequested_ || !start_ || start_->promoUrl.empty()) return;
    promoRequested_ = true;
    Store& st = Store::get();
    st.setBool(keys::kDownloadAdImageComplete, false);
    st.setString(keys::kAdImagePath, Files::get().writablePath() + "adImage.png");
    downloadImageFromUrl({start_->promoUrl}, {"adImage.png"}, "promotionLoader");
}

void Promotion::downLoadImageThumb() {
    if (thumbRequested_ || !start_ || start_->thumbUrl.empty()) return;
    thumbRequested_ = true;
    Store& st = Store::get();
    st.setBool(keys::kDownloadThumbImageComplete, false);
    st.setString(keys::kNewImagePath, Files::get().writablePath() + "newImage.png");
    downloadImageFromUrl({start_->thumbUrl}, {"newImage.png"}, "thumbLoader");
}

void Promotion::downloadImageFromUrl(const std::vector<std::string>& urls, const std::vector<std::string>& names,
                                     const std::string& identifier) {
    if (!downloader_) return;
    Store::get().setBool(keys::kLoadingImages, true);
    std::vector<DownloadUnit> units;
    for (size_t i = 0; i < urls.size() && i < names.size(); ++i)
        units.push_back({urls[i], Files::get().writablePath() + names[i]});
    downloader_->startBatch(std::move(units), identifier);
    downloader_->setConnectionTimeout(4);
}

void Promotion::successCallback(const std::string&, const std::string&, const std::string& identifier) {
    ++completions_;
    Store& st = Store::get();
    if (identifier == "exitLoader") {
        st.setBool(keys::kDownloadExitImageComplete, true);
    } else if (identifier == "promotionLoader") {
        st.setBool(keys::kDownloadAdImageComplete, true);
        st.setBool(keys::kDownloadAdImageComplete, false);
    } else if (identifier == "thumbLoader") {
        st.setBool(keys::kDownloadThumbImageComplete, true);
        st.setBool(keys::kDownloadThumbImageComplete, false);
    }
}

// The counter is kept, but which keys are cleared is decided by the batch that
// failed: counting also counts other downloads' successes.
void Promotion::errorCallback(const DownloadError& e) {
    ++completions_;
    WB_LOGW("promotion", "picture download %s failed: %s", e.identifier.c_str(), e.message.c_str());
    forgetPicture(e.identifier);
}

// Storing kNothing makes both parsers return nothing for the text. The thumbnails share their rule
// text with the promotion picture, so losing them lowers only their own mark and the promotion
// stays.
void Promotion::forgetPicture(const std::string& identifier) {
    Store& st = Store::get();
    if (identifier == "exitLoader") {
        st.setString(keys::kRulesExitMeta, keys::kNothing);
        st.setBool(keys::kDownloadExitImageComplete, false);
    } else if (identifier == "promotionLoader") {
        // Rules whose picture cannot be had are no rules: the menu must not promote
        // an app it cannot show.
        st.setString(keys::kRulesMeta, keys::kNothing);
        st.setBool(keys::kDownloadAdImageComplete, false);
    } else if (identifier == "thumbLoader") {
        st.setBool(keys::kDownloadThumbImageComplete, false);
    }
}

void Promotion::progressCallback(const DownloadProgress&) {}

// The path is turned back into a download identifier by comparing it with the stored ones; it must
// be the very string written when the download started, and an unknown path changes nothing.
void Promotion::pictureDropped(const std::string& path) {
    Store& st = Store::get();
    const struct {
        const char* pathKey;
        const char* identifier;
    } pictures[] = {{keys::kExitImagePath, "exitLoader"},
                    {keys::kAdImagePath, "promotionLoader"},
                    {keys::kNewImagePath, "thumbLoader"}};
    for (const auto& p : pictures)
        if (st.getString(p.pathKey, keys::kNothing) == path) forgetPicture(p.identifier);
}
