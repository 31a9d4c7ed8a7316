/*
 * Animates a text towards the current diamond balance. Enabling the component, after a short
 * delay, and each balance update both start SetDiamondBalance, which reads its starting number
 * back from the text on screen and steps to the new one once a frame. The text is therefore the
 * only record of what is shown.
 */
#include "economy/DiamondBalance.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "economy/CurrencyManager.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr int kSteps = 50;
constexpr double kFirstShowDelay = 0.1;

}  // namespace

// A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with 6 left
// and one with 3 left, giving 1,234,567.
std::string FormatDiamonds(std::int32_t value) {
    if (value == 0) {
        return {};
    }
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

void DiamondBalance::Operations(engine::OperationTable& table) {
    // OnEnable passes this same name to Invoke, so the two must change together.
    table.Add("InitDiamond", &DiamondBalance::InitDiamond);
}

void DiamondBalance::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("txtDiamondBalance", txtDiamondBalance);
    v.Field("imgDiamond", imgDiamond);
}

void DiamondBalance::OnEnable() {
    listener_ = CurrencyManager::OnDiamondUpdated.Add(
        *this, [this](std::int32_t balance) { OnDiamondUpdated(balance); });
    Invoke("InitDiamond", kFirstShowDelay);
}

// The listener list is class-wide, so a display has to take its own entry out; OnEnable adds a new
// one.
void DiamondBalance::OnDisable() {
    CurrencyManager::OnDiamondUpdated.Remove(listener_);
}

void DiamondBalance::InitDiamond() {
    if (const CurrencyManager* currency = CurrencyManager::Instance()) {
        StartRoutine(SetDiamondBalance(currency->GetTotalDiamond()));
    }
}

// A count still running is not stopped: both write the text, the later one last.
void DiamondBalance::OnDiamondUpdated(std::int32_t diamondBalance) {
    StartRoutine(SetDiamondBalance(diamondBalance));
}

// The shown text without its commas; what does not parse counts as 0.
std::int32_t DiamondBalance::ShownValue() const {
    const engine::Text* text = txtDiamondBalance.get();
    if (text == nullptr) {
        return 0;
    }
    std::string digits = text->text;
    std::erase(digits, ',');
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Empty text, which is how FormatDiamonds writes 0, fails to parse and so comes back as 0.
    return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
}

// The steps are whole numbers and the final write closes the gap. From 0 to 120 the step is 2, so
// 49 frames reach 98 and the end sets 120. From 100 to 130 the step is 0, so the text holds 100
// and then jumps.
engine::Routine DiamondBalance::SetDiamondBalance(std::int32_t diamondBalance) {
    std::int32_t value = ShownValue();
    // Two 32-bit balances can differ by more than 32 bits hold; a fiftieth of that fits again.
    const std::int64_t difference = static_cast<std::int64_t>(diamondBalance) - value;
    const auto step = static_cast<std::int32_t>(difference / kSteps);
    for (int index = 1; index < kSteps; ++index) {
        value += step;
        // Looked up again each frame, as the text may be destroyed between frames.
        if (engine::Text* text = txtDiamondBalance.get()) {
            text->text = FormatDiamonds(value);
        }
        co_await engine::EndOfFrame{};
    }
    if (engine::Text* text = txtDiamondBalance.get()) {
        // FormatDiamonds gives nothing for 0, so zero is written out here; a negative balance also
        // shows as 0.
        text->text = diamondBalance >= 1 ? FormatDiamonds(diamondBalance) : "0";
    }
}
