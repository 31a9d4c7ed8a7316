#pragma once

// The settings drop-down: the sound and vibration switches. Sound off silences the whole game
// through the listener volume; the sound managers also read soundState and skip playing while
// it is 0. Nothing in the game vibrates the device; the switch is only stored and shown.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"

class Setting : public engine::Behaviour {
public:
    // Shared by every instance: 1 on, 0 off. They stay 1 until a Setting has started in the
    // run, whatever is stored.
    static inline int soundState = 1;
    static inline int vibrationState = 1;

    engine::Ref<engine::Image> vibrationIcon;
    // Index 0 is the off picture, index 1 the on picture.
    std::vector<std::string> vibrationIconSprite;
    engine::Ref<engine::Image> soundIcon;
    std::vector<std::string> soundIconSprite;
    engine::Ref<engine::GameObject> dropDown;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void InitSettings();
    void InitSound();
    void InitVibration();
    void SettingButton();
    void SetSound();
    void SetVibration();

private:
    void ShowSwitch(std::string_view iconName, const engine::Ref<engine::Image>& icon,
                    std::string_view spritesName, const std::vector<std::string>& sprites,
                    int state) const;
};
