#pragma once

// The consent gate of the first scene: until the player accepts, the splash does not move on
// and the analytics object stays inactive. The accept button appears 1 s after the popup
// opens; once consent is on record, later launches pass at once.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class ConscentPopup : public engine::Behaviour {
public:
    // The splash screen, enabled once consent is on record.
    engine::Ref<engine::Behaviour> splash;
    engine::Ref<engine::GameObject> acceptButton;
    engine::Ref<engine::GameObject> analyticsManager;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void InitPopup();
    void EnableAcceptButton();
    void ConscentAccept();
    void PrivacyPolicy();
};
