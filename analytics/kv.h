#pragma once

// One typed event parameter: a key and at most one of a text, a 64-bit integer or a double.

#include <cstdint>
#include <string>

namespace BrimoSDKSlim {

struct kv {
    std::string key;
    bool IsString = false;
    std::string valueString;
    bool IsLong = false;
    std::int64_t valueLong = 0;
    bool IsDouble = false;
    double valueDouble = 0.0;

    void ClearValues();
    void SetValueString(std::string i_Value);
    void SetValueLong(std::int64_t i_Value);
    void SetValueDouble(double i_Value);
};

}  // namespace BrimoSDKSlim
