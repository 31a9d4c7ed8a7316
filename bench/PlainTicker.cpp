/*
 * Adds a shared clock's frame time to each object's own total, reached through virtual calls.
 */
#include "bench/PlainTicker.h"

namespace bench {
namespace {

class PlainTicker final : public Updatable {
public:
    explicit PlainTicker(const Clock& clock) : clock_(&clock) {}

    void Update() override { elapsed_ += clock_->deltaTime; }
    float elapsed() const override { return elapsed_; }

private:
    // Not owned: the caller's clock must outlive the ticker.
    const Clock* clock_;
    float elapsed_ = 0.0F;
};

}  // namespace

std::unique_ptr<Updatable> MakePlainTicker(const Clock& clock) {
    return std::make_unique<PlainTicker>(clock);
}

}  // namespace bench
