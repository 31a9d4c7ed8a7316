#pragma once

// Writes one value, set up in scene data, to the persistent store; a control in scene data
// calls SetPlayerPref.

#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/FieldVisitor.h"

class PlayerPref : public engine::Behaviour {
public:
    enum class DataType { None = 0, int_ = 1, float_ = 2, string_ = 3 };

    struct PlayerPrefSetting {
        std::string playerPref_Tag;
        std::string playerPref_Value;
        DataType dataType = DataType::None;

        void Fields(engine::FieldVisitor& v) {
            v.Field("playerPref_Tag", playerPref_Tag);
            v.Field("playerPref_Value", playerPref_Value);
            v.Field("dataType", dataType);
        }
    };

    PlayerPrefSetting playerPrefSetting;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    // A value that does not parse as its declared number type is refused with a log line.
    void SetPlayerPref();
};
