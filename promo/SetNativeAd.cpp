/*
 * Fills a panel with one promoted game at a time. OnEnable hides the panel's holder and starts a
 * routine that asks ZORV_Settings, through ZORV_Ads, for a queued entry at each end of frame; the
 * first entry found fills the panel and ends the routine. OpenLink reports the tap for the entry
 * on screen and then starts the routine again for the next one. productLink, productName and
 * shownPicture_ together describe the entry now shown.
 */
#include "promo/SetNativeAd.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/GameId.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/analytics/AppsFlyerClient.h"
#include "platform/services/web/DownloadedPictures.h"
#include "promo/FindService.h"
#include "promo/ZORV_Ads.h"
#include "sdk/EventLog.h"

namespace BrimoSDKSlim {
namespace {

constexpr int kMainMenuScene = 1;
constexpr const char* kCampaign = "Native";

}  // namespace

void SetNativeAd::Operations(engine::OperationTable& table) {
    table.Add("OpenLink", &SetNativeAd::OpenLink);
}

void SetNativeAd::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("zorv_Ads", zorv_Ads);
    v.Field("adHolder", adHolder);
    v.Field("productIcon", productIcon);
    v.Field("productName", productName);
}

void SetNativeAd::OnEnable() {
    screenName =
        engine().scenes().activeIndex() == kMainMenuScene ? kMainMenuScreen : kGamePlayScreen;
    // Without an AdsManager the reference keeps the value it already had, and polling depends on
    // that value alone.
    if (AdsManager::FindInstance() != nullptr) {
        zorv_Ads = ZORV_Ads::FindInstance();
    }
    if (engine::Transform* holder = adHolder.get()) {
        holder->gameObject().SetActive(false);
    }
    if (zorv_Ads) {
        polling_ = StartRoutine(IsAdAvailable());
    }
}

void SetNativeAd::OnDestroy() {
    // An empty name publishes nothing new and withdraws the picture still held.
    ShowPicture({});
}

engine::Routine SetNativeAd::IsAdAvailable() {
    for (;;) {
        // An inactive panel ends the look-out; the next OnEnable starts a fresh one.
        if (!gameObject().activeInHierarchy()) {
            co_return;
        }
        ZORV_Ads* ads = zorv_Ads.get();
        ZORV_Kit::ZORV_Settings* settings =
            ads != nullptr ? ads->ZORV_Settings_instance.get() : nullptr;
        std::optional<ZORV_Kit::Ad_Details_Loaded> entry;
        if (settings != nullptr) {
            // Taking an entry removes it from the queue, so it has to be shown here or it is lost.
            entry = settings->GetIconGameAd();
        }
        if (entry) {
            // The new picture is published before ShowPicture withdraws the old one; with no
            // picture service or no texture the name is empty.
            auto* pictures = ZORV_Kit::FindService<engine::services::DownloadedPictures>();
            ShowPicture(pictures != nullptr && entry->texture ? pictures->Publish(entry->texture)
                                                              : std::string());
            if (engine::Text* name = productName.get()) {
                name->text = entry->label;
            }
            productLink = entry->appURL;
            if (engine::Transform* holder = adHolder.get()) {
                holder->gameObject().SetActive(true);
            }
            if (EventLog* log = EventLog::Current()) {
                // EventName reads the text set above, so the label has to be in place first.
                log->LogEvent(kCampaign, EventName(), "Show", 0);
            }
            if (auto* appsFlyer = ZORV_Kit::FindService<engine::services::AppsFlyerClient>()) {
                appsFlyer->RecordCrossPromotionImpression(
                    GameId::ID(productLink), kCampaign,
                    {{"af_sub1", screenName}, {"custom_param", "val2"}});
            }
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

void SetNativeAd::OpenLink() {
    // Taken before the routine restarts, because the next entry replaces the text this name is
    // built from.
    const std::string tapped = EventName();
    if (auto* appsFlyer = ZORV_Kit::FindService<engine::services::AppsFlyerClient>()) {
        // The link may arrive after the panel is destroyed, so the callback holds a Ref and opens
        // the link itself when the panel is gone.
        const engine::Ref<SetNativeAd> self = this;
        appsFlyer->AttributeCrossPromotionClick(
            GameId::ID(productLink), kCampaign,
            {{"af_sub1", screenName}, {"custom_para", "Native"}}, [self](const std::string& link) {
                if (SetNativeAd* panel = self.get()) {
                    panel->onOpenStoreLinkGenerated(link);
                } else {
                    engine::Application::OpenURL(link);
                }
            });
    } else {
        // Without the attribution service the plain store link opens at once.
        onOpenStoreLinkGenerated(productLink);
    }
    // One look-out at a time, even for taps that come quicker than entries.
    StopRoutine(polling_);
    polling_ = StartRoutine(IsAdAvailable());
    if (EventLog* log = EventLog::Current()) {
        log->LogEvent(kCampaign, tapped, "Click", 0);
    }
}

void SetNativeAd::onOpenStoreLinkGenerated(std::string link) {
    engine::Application::OpenURL(link);
}

std::string SetNativeAd::EventName() const {
    // "My Cool Game" is reported as "My_Cool_Game"; with no text object the name is empty.
    std::string name = productName ? productName->text : std::string();
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

void SetNativeAd::ShowPicture(std::string sprite) {
    if (!shownPicture_.empty()) {
        if (auto* pictures = ZORV_Kit::FindService<engine::services::DownloadedPictures>()) {
            pictures->Withdraw(shownPicture_);
        }
    }
    shownPicture_ = std::move(sprite);
    if (engine::Image* icon = productIcon.get()) {
        icon->sprite = shownPicture_;
    }
}

}  // namespace BrimoSDKSlim
