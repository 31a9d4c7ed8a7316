/*
 * Sets an event parameter's value: each setter clears all three slots first, so a single flag is
 * true and no old value lingers. The key is left alone.
 */
#include "analytics/kv.h"

namespace BrimoSDKSlim {

void kv::ClearValues() {
    IsString = false;
    valueString.clear();
    IsLong = false;
    valueLong = 0;
    IsDouble = false;
    valueDouble = 0.0;
}

void kv::SetValueString(std::string i_Value) {
    ClearValues();
    valueString = std::move(i_Value);
    IsString = true;
}

void kv::SetValueLong(std::int64_t i_Value) {
    ClearValues();
    valueLong = i_Value;
    IsLong = true;
}

void kv::SetValueDouble(double i_Value) {
    ClearValues();
    valueDouble = i_Value;
    IsDouble = true;
}

}  // namespace BrimoSDKSlim
