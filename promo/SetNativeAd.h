#pragma once

// The cross-promotion panel of the menu and the game screens: once an entry is ready in the
// queue it shows the promoted game's picture and name, reports the impression, and a tap
// attributes the click, opens the store and puts up the next entry. Until then the panel stays
// hidden and looks again every frame while it is up.

#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class ZORV_Ads;

namespace BrimoSDKSlim {

class SetNativeAd : public engine::Behaviour {
public:
    static constexpr const char* kMainMenuScreen = "Main Menu";
    static constexpr const char* kGamePlayScreen = "Game Play";

    std::string screenName;
    engine::Ref<ZORV_Ads> zorv_Ads;
    engine::Ref<engine::Transform> adHolder;
    engine::Ref<engine::Image> productIcon;
    engine::Ref<engine::Text> productName;
    std::string productLink;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDestroy() override;

    void OpenLink();
    void onOpenStoreLinkGenerated(std::string link);

private:
    engine::Routine IsAdAvailable();
    // The name as the events spell it: blanks become "_".
    std::string EventName() const;
    void ShowPicture(std::string sprite);

    std::string shownPicture_;
    engine::RoutineHandle polling_;
};

}  // namespace BrimoSDKSlim
