/*
 * Downloads the promotion record in three linked steps, keeps it in memory and in a cache file,
 * and fills a queue of decoded pictures from it. DownloadChain fetches each text, and Parse stores
 * it and names the next address; the last step puts file_Data_Loaded in place, starts CacheAllAds
 * and sets isInitialized. From then on CacheAllAds reschedules itself, and CacheIconAd starts at
 * most one LoadImage per round, whose finished entries GetIconGameAd hands out. The link getters
 * read file_Data_Loaded, which may also come from the cache file before a download completes.
 */
#include "promo/ZORV_Settings.h"

#include <algorithm>
#include <utility>

#include "gamekit/Prefs.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/scene/Resources.h"
#include "platform/services/web/ImageDecodeWorker.h"
#include "platform/services/web/WebClient.h"
#include "promo/FindService.h"
#include "promo/ZorvAddresses.h"
#include "promo/ZorvCacheFile.h"

namespace ZORV_Kit {
namespace {

constexpr double kQueueStepSeconds = 3.0;
constexpr double kQueueFullStepSeconds = 10.0;
constexpr int kFirstErrorStatus = 400;

const std::string kRemoteSettings = "AppRemoteSettings";
const std::string kCreativeGroup = "CreativeGroup";
const std::string kAppsList = "AppsList";

std::string WithUnderscores(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// The transport's error text, or libcurl's wording for an error status.
std::string FetchError(const engine::services::WebResponse& response) {
    // A transport error wins over the status. Status 404 gives a text ending in 404, while 200,
    // and 0 for a file address, give the empty string that callers take as success.
    if (!response.error.empty()) {
        return response.error;
    }
    if (response.status >= kFirstErrorStatus) {
        return "The requested URL returned error: " + std::to_string(response.status);
    }
    return {};
}

engine::services::WebTransfer Fetch(const std::string& url, engine::services::WebBodyKind kind) {
    auto* web = FindService<engine::services::WebClient>();
    if (web == nullptr) {
        // A transfer that is already done with an error lets callers wait and check in the same
        // way as for a real one.
        auto state = std::make_shared<engine::services::WebTransfer::State>();
        state->result.error = "this run has no web client";
        state->done = true;
        return engine::services::WebTransfer(std::move(state));
    }
    return web->Fetch({url, kind});
}

}  // namespace

void ZORV_Settings::Operations(engine::OperationTable& table) {
    table.Add("CacheAllAds", &ZORV_Settings::CacheAllAds);
    table.Add("CacheIconAd", &ZORV_Settings::CacheIconAd);
    table.Add("ShowNewGameAd", &ZORV_Settings::ShowNewGameAd);
}

void ZORV_Settings::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("maxLimit_IconCached_Ads", maxLimit_IconCached_Ads);
}

void ZORV_Settings::OnEnable() {
    zORV_Settings_ =
        engine().resources().LoadAsset<ZORV_Settings_Data>(ZORV_Settings_Data::kAssetName);
    // Two chains at once would both write zORV_Data_, so the earlier one is stopped before a new
    // one starts.
    if (chain_) {
        StopRoutine(chain_);
    }
    chain_ = StartRoutine(DownloadChain());
}

engine::Routine ZORV_Settings::DownloadChain() {
    // While this is false, GetRemoteSettings turns to the cache file and ShowNewGameAd does
    // nothing.
    isInitialized = false;
    if (zORV_Settings_ == nullptr || zORV_Settings_->gameName.empty()) {
        error_ = "Game Name Is missing";
        engine::Log::Error(error_);
        co_return;
    }
    zORV_Data_ = ZORV_Data{};
    if (FindService<engine::services::WebClient>() == nullptr) {
        // Tests and tools run without the web: not a fault of the download.
        error_ = "Could not download file: " + kRemoteSettings + "this run has no web client";
        isInitializing = "false";
        engine::Log::Info(error_);
        co_return;
    }
    std::string refusal;
    // Blanks are replaced first, so "My Game" is handed over as "My_Game". An empty result means
    // the name was refused, with the reason in refusal.
    const std::string gamePiece = NameInAddress(WithUnderscores(zORV_Settings_->gameName), refusal);
    std::string logicalName = kRemoteSettings;
    std::string url = zORV_Settings_->urlRemoteSettings + gamePiece + ".txt";
    if (gamePiece.empty()) {
        DownloadFailed(logicalName, refusal);
        co_return;
    }
    while (!url.empty()) {
        engine::services::WebTransfer transfer = Fetch(url, engine::services::WebBodyKind::Text);
        co_await engine::WaitUntil([&transfer] { return transfer.IsDone(); });
        const engine::services::WebResponse& response = transfer.Get();
        if (const std::string failure = FetchError(response); !failure.empty()) {
            DownloadFailed(logicalName, failure);
            co_return;
        }
        // Fresh in each round: the apps list step leaves it empty, and that ends the loop.
        std::string nextUrl;
        if (!Parse(logicalName, response.body, nextUrl)) {
            co_return;
        }
        url = nextUrl;
        logicalName = logicalName == kRemoteSettings ? kCreativeGroup : kAppsList;
    }
}

bool ZORV_Settings::Parse(const std::string& logicalName, const std::string& text,
                          std::string& nextUrl) {
    std::string reason;
    if (logicalName == kRemoteSettings) {
        std::optional<RemoteSettings_ZORV> settings = DecodeRemoteSettings(text, reason);
        // An empty piece covers both a failed decode and a refused group name; reason comes from
        // whichever step failed.
        const std::string groupPiece =
            settings ? NameInAddress(settings->creativeGroup, reason) : std::string();
        if (groupPiece.empty()) {
            ParseFailed(reason);
            return false;
        }
        zORV_Data_.remoteSettings_ZORV = std::move(*settings);
        nextUrl = zORV_Settings_->urlCreativesGroups + groupPiece + ".txt";
        return true;
    }
    if (logicalName == kCreativeGroup) {
        std::optional<CreativeGroup> group = DecodeCreativeGroup(text, reason);
        if (!group) {
            ParseFailed(reason);
            return false;
        }
        zORV_Data_.creativeGroup = std::move(*group);
        error_ = "CreativeGroups";
        nextUrl = zORV_Settings_->urlllApps;
        return true;
    }
    if (logicalName == kAppsList) {
        std::optional<AppsList> list = DecodeAppsList(text, reason);
        if (!list) {
            ParseFailed(reason);
            return false;
        }
        zORV_Data_.appsList = std::move(*list);
        error_ = "AppsList";
        std::optional<ZORV_Data> cached;
        // The saved file is read back, so this run works on the same record a later launch would
        // load; if saving or reading fails, the copy below takes over.
        if (ZORV_Ads::SaveZORV_DataFile(zORV_Data_)) {
            cached = ZORV_Ads::GetData();
        }
        // Without a cache this run still uses what it downloaded, as a copy of its own.
        file_Data_Loaded = std::make_shared<ZORV_Data>(cached ? std::move(*cached) : zORV_Data_);
        // CacheAllAds keeps rescheduling itself, so a second start after another OnEnable would
        // run two loops side by side.
        if (!iconLoopRunning_) {
            iconLoopRunning_ = true;
            CacheAllAds();
        }
        // Set after file_Data_Loaded is in place, because ZORV_Ads polls this flag and then reads
        // the record.
        isInitialized = true;
        isInitializing = "true";
    }
    return true;
}

void ZORV_Settings::DownloadFailed(const std::string& logicalName, const std::string& errorText) {
    error_ = "Could not download file: " + logicalName + errorText;
    isInitializing = "false";
    engine::Log::Warning(error_);
}

void ZORV_Settings::ParseFailed(const std::string& reason) {
    error_ = "Could not parse config file";
    isInitializing = "false";
    engine::Log::Warning(error_ + " (" + reason + ")");
}

std::optional<RemoteSettings_ZORV> ZORV_Settings::GetRemoteSettings() {
    if (isInitialized && file_Data_Loaded) {
        return file_Data_Loaded->remoteSettings_ZORV;
    }
    // The cached record also becomes file_Data_Loaded, which is what lets GetRateGameLink work
    // before the download ends.
    if (std::optional<ZORV_Data> cached = ZORV_Ads::GetData()) {
        file_Data_Loaded = std::make_shared<ZORV_Data>(std::move(*cached));
        return file_Data_Loaded->remoteSettings_ZORV;
    }
    engine::Log::Info("ZORV SDK not initialize");
    return std::nullopt;
}

std::string ZORV_Settings::GetRateGameLink() const {
    if (!file_Data_Loaded) {
        return {};
    }
    const AppData_Struct* self = FindApp(file_Data_Loaded->appsList, GetGameName());
    return self != nullptr ? StoreLinkOf(*self) : std::string();
}

std::string ZORV_Settings::GetGameName() const {
    return zORV_Settings_ != nullptr ? zORV_Settings_->gameName : std::string();
}

std::optional<ZORV_Data> ZORV_Settings::GetData_ZORV() const {
    return ZORV_Ads::GetData();
}

void ZORV_Settings::CacheAllAds() {
    // The comparison includes the limit: with a limit of 2, sizes 0, 1 and 2 start another picture
    // and come back after 3 seconds, while size 3 waits 10. Pictures still loading are not
    // counted.
    if (static_cast<int>(iconCached_Ads.size()) <= maxLimit_IconCached_Ads) {
        CacheIconAd();
        Invoke("CacheAllAds", kQueueStepSeconds);
    } else {
        Invoke("CacheAllAds", kQueueFullStepSeconds);
    }
}

void ZORV_Settings::CacheIconAd() {
    // Must come first: it builds targeted_Apps and brings the stored index into range, which the
    // element access below relies on.
    if (!IsAdValid(0)) {
        return;
    }
    const int count = static_cast<int>(targeted_Apps->size());
    const int index = Prefs::Read(PrefKeys::lastAdLoaded_Zorv);
    const std::string& name = (*targeted_Apps)[static_cast<std::size_t>(index)];
    if (const AppData_Struct* app = FindApp(file_Data_Loaded->appsList, name)) {
        StartRoutine(LoadImage(*app));
    } else {
        engine::Log::Warning("Cross-promotion: \"" + name + "\" is not in the apps list; skipped");
    }
    // Moves on even when the name was skipped, so one bad entry cannot hold up the rest. Three
    // names give 0, 1, 2, 0, and the stored index lets a later launch carry on from there.
    const int next = index + 1;
    Prefs::Write(PrefKeys::lastAdLoaded_Zorv, next < count ? next : 0);
}

bool ZORV_Settings::IsAdValid(int /*index_*/) {
    if (!targeted_Apps) {
        engine::Log::Info("targeted_Apps is null initializing again wait...");
        GetTargetedAdsList();
    }
    // Also covers a group whose only name was this game, since its own name is taken out.
    if (!targeted_Apps || targeted_Apps->empty()) {
        return false;
    }
    const int stored = Prefs::Read(PrefKeys::lastAdLoaded_Zorv);
    // A stored value out of range (a shorter list this run, or a damaged value) starts over.
    if (stored < 0 || stored >= static_cast<int>(targeted_Apps->size())) {
        Prefs::Write(PrefKeys::lastAdLoaded_Zorv, 0);
    }
    return true;
}

void ZORV_Settings::GetTargetedAdsList() {
    if (!file_Data_Loaded) {
        return;
    }
    // The list itself, shared with the record, as the promotion's own view of it.
    targeted_Apps = std::shared_ptr<std::vector<std::string>>(
        file_Data_Loaded, &file_Data_Loaded->creativeGroup.appNames_GP);
    // Erasing changes the record in file_Data_Loaded too, as both share one vector; zORV_Data_ and
    // the cache file keep the full list.
    const auto self = std::find(targeted_Apps->begin(), targeted_Apps->end(), GetGameName());
    if (self != targeted_Apps->end()) {
        targeted_Apps->erase(self);
    }
    if (!targeted_Apps->empty()) {
        // The first name left becomes the new game: a list of this game, A, B gives A.
        newGame = targeted_Apps->front();
    }
}

// Takes its own copy of the entry, since file_Data_Loaded may be replaced while the routine waits.
engine::Routine ZORV_Settings::LoadImage(AppData_Struct app) {
    if (app.imageUrls.empty()) {
        engine::Log::Warning("Cross-promotion: \"" + app.name + "\" has no pictures; skipped");
        co_return;
    }
    const int count = static_cast<int>(app.imageUrls.size());
    // The last address is never picked when there are two or more.
    const int index = count > 1 ? engine::Random::Range(0, count - 1) : 0;
    std::string refusal;
    const std::string url =
        PictureAddress(zORV_Settings_ != nullptr ? zORV_Settings_->urlllApps : std::string(),
                       app.imageUrls[static_cast<std::size_t>(index)], refusal);
    if (url.empty()) {
        ImageFailed("Could not download creative " + refusal, app.name);
        co_return;
    }
    engine::services::WebTransfer transfer = Fetch(url, engine::services::WebBodyKind::Image);
    co_await engine::WaitUntil([&transfer] { return transfer.IsDone(); });
    if (const std::string failure = FetchError(transfer.Get()); !failure.empty()) {
        ImageFailed("Could not download creative " + failure, app.name);
        co_return;
    }
    auto* decoder = FindService<engine::services::ImageDecodeWorker>();
    if (decoder == nullptr) {
        ImageFailed("Texture is null", "this run decodes no pictures");
        co_return;
    }
    // The body goes to the decoder and the routine waits for the job, so the queue receives only
    // pictures that decoded without an error.
    engine::services::ImageDecodeJob job = decoder->Submit(transfer.Take().body);
    co_await engine::WaitUntil([&job] { return job.IsDone(); });
    engine::services::ImageDecodeResult decoded = job.Take();
    if (!decoded.error.empty()) {
        ImageFailed("Texture is null", decoded.error);
        co_return;
    }
    // One decoded image is shared by texture_ and the queue entry; the entry keeps it alive after
    // the next picture replaces texture_.
    texture_ = std::make_shared<const engine::services::DecodedImage>(std::move(decoded.image));
    iconCached_Ads.push_back(Ad_Details_Loaded{app.name, StoreLinkOf(app), texture_});
}

void ZORV_Settings::ImageFailed(std::string error, const std::string& reason) {
    error_ = std::move(error);
    engine::Log::Warning("Cross-promotion picture not shown: " + error_ + " (" + reason + ")");
}

std::optional<Ad_Details_Loaded> ZORV_Settings::GetIconGameAd() {
    if (iconCached_Ads.empty()) {
        return std::nullopt;
    }
    // push_back in LoadImage and pop_front here make it first in, first out. The entry leaves the
    // queue, so a caller gets it once, and the space lets CacheAllAds load another.
    Ad_Details_Loaded oldest = std::move(iconCached_Ads.front());
    iconCached_Ads.pop_front();
    return oldest;
}

void ZORV_Settings::ShowNewGameAd() {
    // newGame stays empty until the picture loop has first built targeted_Apps, so a tap before
    // that opens nothing.
    if (!isInitialized || newGame.empty() || !file_Data_Loaded) {
        return;
    }
    if (const AppData_Struct* app = FindApp(file_Data_Loaded->appsList, newGame)) {
        engine::Application::OpenURL(StoreLinkOf(*app));
    }
}

std::string ZORV_Settings::GetNewGameAdLink() const {
    if (newGame.empty() || !file_Data_Loaded) {
        return {};
    }
    const AppData_Struct* app = FindApp(file_Data_Loaded->appsList, newGame);
    return app != nullptr ? StoreLinkOf(*app) : std::string();
}

}  // namespace ZORV_Kit
