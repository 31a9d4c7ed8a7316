#pragma once

// The diamond balance: held for the run, stored under "TotalDiamond" on every change, and told to
// every listener of the class-wide OnDiamondUpdated.

#include <cstdint>

#include "gamekit/ComponentEvent.h"
#include "gamekit/Singleton.h"

class CurrencyManager : public Singleton<CurrencyManager> {
public:
    // One listener list for the whole game, not per instance.
    static inline ComponentEvent<std::int32_t> OnDiamondUpdated;

    std::int32_t totalDiamond = 0;
    // The balance of a player who has never stored one.
    std::int32_t InitDiamond = 0;
    bool isCurrencyInit = false;

    void Fields(engine::FieldVisitor& v) override;

    std::int32_t GetTotalDiamond() const;
    void AddDiamond(std::int32_t value);
    // False, and nothing changes, when the balance is smaller than the amount.
    bool DeductDiamond(std::int32_t diamondtoDeduct);

protected:
    void OnCreatedEvent() override;

private:
    void Store();
};
