/*
 * Puts the ad network interface over one shared core, which holds the ad state and runs the worker
 * thread. Creating an ad registers its listeners with the core and wraps the returned id in a
 * small object; later calls on that object go back to the core with the id. The frontend's calls
 * about what is on screen reach the same core. Beside the core, the network keeps only the main
 * loop's queue, so its destructor has to stop both.
 */
#include "platform/services/ads/HouseAdNetwork.h"

#include <utility>

#include "platform/services/ads/AdaptiveBannerSize.h"
#include "platform/services/ads/HouseAdCore.h"

namespace engine::services {
namespace {

// Shares ownership of the core, so a banner that outlives the network still calls a live object,
// though the worker has stopped by then and its listeners no longer run.
class HouseBannerAd final : public BannerAd {
public:
    HouseBannerAd(std::shared_ptr<HouseAdCore> core, HouseAdId id, AdSize size)
        : core_(std::move(core)), id_(id), size_(size) {}
    ~HouseBannerAd() override { core_->Release(id_); }
    HouseBannerAd(const HouseBannerAd&) = delete;
    HouseBannerAd& operator=(const HouseBannerAd&) = delete;

    // The request is ignored: the core gets only the id, and finds the unit id and listeners given
    // at creation.
    void Load(const AdRequest& /*request*/) override { core_->Load(id_); }
    // Only clears the hidden flag; it doesn't start a load, which needs its own Load() call.
    void Show() override { core_->SetBannerHidden(id_, false); }
    void Hide() override { core_->SetBannerHidden(id_, true); }
    void Destroy() override { core_->Destroy(id_); }
    bool IsLoaded() const override { return core_->IsLoaded(id_); }
    // Answered from the handle's own copy, fixed at creation, without a call to the core.
    AdSize Size() const override { return size_; }

private:
    std::shared_ptr<HouseAdCore> core_;
    HouseAdId id_;
    AdSize size_;
};

class HouseFullScreenAd final : public FullScreenAd {
public:
    HouseFullScreenAd(std::shared_ptr<HouseAdCore> core, HouseAdId id, AdFormat format)
        : core_(std::move(core)), id_(id), format_(format) {}
    // Release() and not Destroy(), so that dropping the handle while its ad is on screen doesn't
    // cut the show short.
    ~HouseFullScreenAd() override { core_->Release(id_); }
    HouseFullScreenAd(const HouseFullScreenAd&) = delete;
    HouseFullScreenAd& operator=(const HouseFullScreenAd&) = delete;

    AdFormat Format() const override { return format_; }
    void Load(const AdRequest& /*request*/) override { core_->Load(id_); }
    void Show() override { core_->Show(id_); }
    void Destroy() override { core_->Destroy(id_); }
    bool IsLoaded() const override { return core_->IsLoaded(id_); }

private:
    std::shared_ptr<HouseAdCore> core_;
    HouseAdId id_;
    AdFormat format_;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdConfig config, std::shared_ptr<AdClock> clock)
    : core_(std::make_shared<HouseAdCore>(std::move(config), std::move(clock))) {
    // Starting is a step of its own because shared_from_this() works only once a shared_ptr owns
    // the core, which isn't yet so inside the core's constructor.
    core_->Start();
}

HouseAdNetwork::~HouseAdNetwork() {
    // The queue closes before the worker stops, so a listener still running meanwhile finds it
    // already closed. Shutdown() must be explicit: ad handles may still share the core, so
    // dropping core_ here might not destroy it.
    mainLoop_.Close();
    core_->Shutdown();
}

void HouseAdNetwork::Initialize(InitCompletion onComplete) {
    core_->Initialize(std::move(onComplete));
}

void HouseAdNetwork::SetRequestConfiguration(RequestConfiguration configuration) {
    core_->SetRequestConfiguration(std::move(configuration));
}

void HouseAdNetwork::SetAppPausedDuringFullScreenAds(bool paused) {
    core_->SetAppPausedDuringFullScreenAds(paused);
}

void HouseAdNetwork::SetConsent(MediationNetwork network, ConsentStatus consent) {
    core_->SetConsent(network, consent);
}

void HouseAdNetwork::SetAgeRestrictedUser(MediationNetwork network, bool restricted) {
    core_->SetAgeRestrictedUser(network, restricted);
}

void HouseAdNetwork::InitializeMediationNetwork(MediationNetwork network) {
    core_->InitializeMediationNetwork(network);
}

std::unique_ptr<BannerAd> HouseAdNetwork::CreateBanner(std::string unitId, AdSize size,
                                                       BannerPosition position, AdEvents events) {
    // The core and the handle both get the size: the core lists shown banners, the handle answers
    // Size().
    const HouseAdId id =
        core_->Create(AdFormat::Banner, std::move(unitId), std::move(events), size, position);
    return std::make_unique<HouseBannerAd>(core_, id, size);
}

std::unique_ptr<FullScreenAd> HouseAdNetwork::CreateInterstitial(std::string unitId,
                                                                 AdEvents events) {
    return CreateFullScreen(AdFormat::Interstitial, std::move(unitId), std::move(events));
}

std::unique_ptr<FullScreenAd> HouseAdNetwork::CreateRewarded(std::string unitId, AdEvents events) {
    return CreateFullScreen(AdFormat::Rewarded, std::move(unitId), std::move(events));
}

std::unique_ptr<FullScreenAd> HouseAdNetwork::CreateRewardedInterstitial(std::string unitId,
                                                                         AdEvents events) {
    return CreateFullScreen(AdFormat::RewardedInterstitial, std::move(unitId), std::move(events));
}

// House app-open ads are drawn the same in either orientation.
std::unique_ptr<FullScreenAd> HouseAdNetwork::CreateAppOpen(std::string unitId,
                                                            ScreenOrientation /*orientation*/,
                                                            AdEvents events) {
    return CreateFullScreen(AdFormat::AppOpen, std::move(unitId), std::move(events));
}

std::unique_ptr<FullScreenAd> HouseAdNetwork::CreateFullScreen(AdFormat format, std::string unitId,
                                                               AdEvents events) {
    // The empty size and the bottom position only fill the banner parameters, which mean nothing
    // for a full-screen format.
    const HouseAdId id =
        core_->Create(format, std::move(unitId), std::move(events), {}, BannerPosition::Bottom);
    return std::make_unique<HouseFullScreenAd>(core_, id, format);
}

// Depends on the given width alone; the stored safe-area width isn't applied, so a caller who
// wants it passes SafeAreaWidthDp() in.
AdSize HouseAdNetwork::PortraitAnchoredAdaptiveBannerSize(int widthDp) const {
    return AnchoredAdaptiveBannerSize(widthDp);
}

int HouseAdNetwork::SafeAreaWidthDp() const {
    return core_->SafeAreaWidthDp();
}

std::optional<PresentedAd> HouseAdNetwork::Presented() const {
    return core_->Presented();
}

CloseResult HouseAdNetwork::ClosePresented() {
    return core_->ClosePresented();
}

void HouseAdNetwork::ClickPresented() {
    core_->ClickPresented();
}

std::vector<ShownBanner> HouseAdNetwork::ShownBanners() const {
    return core_->ShownBanners();
}

void HouseAdNetwork::ClickBanner(HouseAdId id) {
    core_->ClickBanner(id);
}

void HouseAdNetwork::SetSafeAreaWidthDp(int widthDp) {
    core_->SetSafeAreaWidthDp(widthDp);
}

bool HouseAdNetwork::AppPausedDuringFullScreenAds() const {
    return core_->AppPausedDuringFullScreenAds();
}

ConsentStatus HouseAdNetwork::Consent(MediationNetwork network) const {
    return core_->Consent(network);
}

bool HouseAdNetwork::AgeRestrictedUser(MediationNetwork network) const {
    return core_->AgeRestrictedUser(network);
}

bool HouseAdNetwork::MediationNetworkInitialized(MediationNetwork network) const {
    return core_->MediationNetworkInitialized(network);
}

void HouseAdNetwork::Settle() {
    // Waits for the worker's listeners but leaves mainLoop_ untouched, so whatever they queued
    // there still has to be drained afterwards.
    core_->Settle();
}

}  // namespace engine::services
