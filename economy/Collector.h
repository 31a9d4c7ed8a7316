#pragma once

// The reward animation: coin icons fly from a reward icon to the balance, each arriving coin
// crediting its share of the reward and playing the collect sound.

#include <cstdint>
#include <vector>

#include "gamekit/ComponentEvent.h"
#include "gamekit/Singleton.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class AudioClip;
class GameObject;
class RectTransform;
}  // namespace engine

class Collector : public Singleton<Collector> {
public:
    // Class-wide: raised as each coin of a burst is launched, with its share of the reward, and
    // once after the burst's last coin has been launched.
    static inline ComponentEvent<std::int32_t> OnCoinDeduct;
    static inline ComponentEvent<> OnCoinAdded;

    // How many coins one burst spawns.
    static constexpr int kCoinsPerBurst = 10;

    float delayInMovementStart = 0.0F;
    float delayInNextItem = 0.1F;
    // The length of one coin's flight, in seconds.
    float movementSpeed = 0.5F;
    engine::Ref<engine::AudioClip> collectClip;
    engine::Ref<engine::RectTransform> _Canvas;
    std::vector<engine::Ref<engine::GameObject>> createdItems;

    void Fields(engine::FieldVisitor& v) override;

    // A burst of coins from the origin's icon to the target, worth `amount` in all.
    void Collect(engine::GameObject& item, engine::RectTransform* origan, engine::Transform& target,
                 std::int32_t amount, bool _setSize);
    // One coin, worth one diamond, from a world position.
    void Collect(engine::GameObject& item, engine::Vector3 origan, engine::Transform& target,
                 std::int32_t amount, bool _setSize);

    void CreateItems(engine::GameObject& item, engine::RectTransform* origan);
    engine::Routine ShootCoin(std::int32_t amount, engine::Vector3 origan, engine::Vector3 target);
    void ShootOneCoin(engine::GameObject& item_, engine::Vector3 origan, engine::Vector3 target);
    engine::GameObject& GetCoin(engine::GameObject& item);

private:
    void PlayCollectClip() const;

    // The first coin of the latest burst: a burst flies only its own coins.
    std::size_t burstFirst_ = 0;
};
