/*
 * Holds back the start of the game behind a stored consent value. InitPopup runs on enable and
 * again after acceptance: without consent it schedules the accept button, otherwise it enables the
 * splash and the analytics object and hides the popup.
 */
#include "ads/ConscentPopup.h"

#include "gamekit/Constant.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"

namespace {

constexpr double kAcceptButtonDelay = 1.0;

}  // namespace

void ConscentPopup::Operations(engine::OperationTable& table) {
    table.Add("InitPopup", &ConscentPopup::InitPopup);
    table.Add("EnableAcceptButton", &ConscentPopup::EnableAcceptButton);
    table.Add("ConscentAccept", &ConscentPopup::ConscentAccept);
    table.Add("PrivacyPolicy", &ConscentPopup::PrivacyPolicy);
}

void ConscentPopup::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("splash", splash);
    v.Field("acceptButton", acceptButton);
    v.Field("analyticsManager", analyticsManager);
}

void ConscentPopup::OnEnable() {
    InitPopup();
}

void ConscentPopup::InitPopup() {
    // Acceptance stores 1 and GoogleAdMobController later turns it into 2; both pass here, so only
    // 0 or less waits.
    if (Prefs::Read(PrefKeys::ConsentPopUp) <= 0) {
        Invoke("EnableAcceptButton", kAcceptButtonDelay);
        return;
    }
    if (engine::Behaviour* gated = splash.get()) {
        gated->SetEnabled(true);
    }
    if (engine::GameObject* analytics = analyticsManager.get()) {
        analytics->SetActive(true);
    }
    gameObject().SetActive(false);
}

void ConscentPopup::EnableAcceptButton() {
    if (engine::GameObject* button = acceptButton.get()) {
        button->SetActive(true);
    }
}

void ConscentPopup::ConscentAccept() {
    // Written first, since InitPopup reads it back to choose the path that opens the gate.
    Prefs::Write(PrefKeys::ConsentPopUp, 1);
    InitPopup();
}

void ConscentPopup::PrivacyPolicy() {
    engine::Application::OpenURL(Constant::PP());
}
