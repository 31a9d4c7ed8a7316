/*
 * Pays out rewards as coins that fly to a target and credit CurrencyManager when they land. A
 * burst first creates its hidden coins, then a routine launches them one by one, and each flight's
 * callback hides a coin, adds its worth and plays the clip. A single coin takes the same flight
 * but reuses a hidden coin where it can. Both paths share createdItems: bursts append to it, while
 * single coins are taken from its back and returned on landing.
 */
#include "economy/Collector.h"

#include <algorithm>
#include <memory>

#include "economy/CurrencyManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/view/Camera.h"

// burstFirst_ is left out, as CreateItems sets it for each burst it spawns.
void Collector::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("delayInMovementStart", delayInMovementStart);
    v.Field("delayInNextItem", delayInNextItem);
    v.Field("movementSpeed", movementSpeed);
    v.Field("collectClip", collectClip);
    v.Field("_Canvas", _Canvas);
    v.Field("createdItems", createdItems);
}

// CreateItems has to run first, because ShootCoin finds its coins through burstFirst_. Both
// positions are taken as values here, so an icon that moves later does not bend the flight.
// Without an origin the coins start at the world's zero point and keep the item's own size.
void Collector::Collect(engine::GameObject& item, engine::RectTransform* origan,
                        engine::Transform& target, std::int32_t amount, bool /*_setSize*/) {
    CreateItems(item, origan);
    const engine::Vector3 from =
        origan != nullptr ? origan->transform().position() : engine::Vector3::zero();
    StartRoutine(ShootCoin(amount, from, target.position()));
}

void Collector::Collect(engine::GameObject& item, engine::Vector3 origan, engine::Transform& target,
                        std::int32_t /*amount*/, bool /*_setSize*/) {
    ShootOneCoin(item, origan, target.position());
}

void Collector::CreateItems(engine::GameObject& item, engine::RectTransform* origan) {
    engine::RectTransform* canvas = _Canvas.get();
    if (canvas == nullptr) {
        engine::Log::Error("Collector on " + gameObject().name() + ": no _Canvas for the coins");
        return;
    }
    const std::size_t first = createdItems.size();
    // Taken before the loop appends: with 10 coins already listed, the new burst covers entries 10
    // to 19.
    burstFirst_ = first;
    for (int i = 0; i < kCoinsPerBurst; ++i) {
        engine::GameObject& coin = engine().Instantiate(item, &canvas->transform());
        // Hidden until ShootCoin launches it, or the whole burst would show at once.
        coin.SetActive(false);
        createdItems.emplace_back(coin);
        auto* rect = coin.GetComponent<engine::RectTransform>();
        if (origan != nullptr && rect != nullptr) {
            rect->sizeDelta = origan->rect().size();
        }
    }
}

// Each coin carries a tenth of the reward and the last one the remainder too, so the coins pay
// exactly what the screen counts down. A later burst flies its own ten coins, not the hidden
// coins of an earlier one again.
engine::Routine Collector::ShootCoin(std::int32_t amount, engine::Vector3 origan,
                                     engine::Vector3 target) {
    engine::Log::Info("target " + engine::ToString(target));
    // GetCoin may have shortened the list since the burst was made; the limit keeps the unsigned
    // subtraction below from wrapping.
    const std::size_t first = std::min(burstFirst_, createdItems.size());
    const std::size_t count = createdItems.size() - first;
    // At least 1, so that an empty burst does not divide by zero.
    const auto coins = static_cast<std::int32_t>(std::max<std::size_t>(count, 1));
    // For 25 diamonds and 10 coins the share is 2 and the remainder 5: nine coins carry 2 and the
    // last carries 7. For 7 diamonds the share is 0 and the last coin carries them all.
    const std::int32_t share = amount / coins;
    const std::int32_t remainder = amount - share * coins;
    // Coins arrive in launch order: the j-th flight to end hides the j-th coin.
    auto arrived = std::make_shared<std::size_t>(first);
    // Flights can end after this routine has finished, so the callbacks look the collector up
    // again through this reference and share the arrival counter through its pointer.
    const engine::Ref<Collector> self = this;
    for (std::size_t i = first; i < createdItems.size(); ++i) {
        const std::int32_t worth = share + (i + 1 == createdItems.size() ? remainder : 0);
        // A coin destroyed before its launch is neither announced nor credited, so the countdown
        // and the payout still agree.
        if (engine::GameObject* coin = createdItems[i].get()) {
            coin->SetActive(true);
            OnCoinDeduct.Invoke(worth);
            coin->transform().SetPosition(origan);
            engine::Tweens::Move(coin->transform(), target, movementSpeed)
                .OnComplete([self, arrived, worth] {
                    Collector* collector = self.get();
                    if (collector == nullptr) {
                        return;
                    }
                    const std::size_t j = (*arrived)++;
                    if (j < collector->createdItems.size()) {
                        if (engine::GameObject* landed = collector->createdItems[j].get()) {
                            landed->SetActive(false);
                        }
                    }
                    // The worth was captured at launch, so the credit does not depend on the coin
                    // object still existing.
                    if (CurrencyManager* currency = CurrencyManager::Instance()) {
                        currency->AddDiamond(worth);
                    }
                    collector->PlayCollectClip();
                });
        }
        co_await engine::WaitForSeconds(delayInNextItem);
    }
    // The wait also follows the last launch. With the default 0.1 s delay and 0.5 s flight this is
    // raised about 0.4 s before the last coin lands, so the balance is not yet complete.
    OnCoinAdded.Invoke();
}

// While it flies the coin is in no list, so a second shot cannot pick the same one.
void Collector::ShootOneCoin(engine::GameObject& item_, engine::Vector3 origan,
                             engine::Vector3 target) {
    engine::GameObject& coin = GetCoin(item_);
    coin.transform().SetPosition(origan);
    coin.SetActive(true);
    const engine::Ref<Collector> self = this;
    const engine::Ref<engine::GameObject> flying = &coin;
    engine::Tweens::Move(coin.transform(), target, movementSpeed).OnComplete([self, flying] {
        Collector* collector = self.get();
        engine::GameObject* landed = flying.get();
        if (collector == nullptr || landed == nullptr) {
            return;
        }
        landed->SetActive(false);
        // Back in the list and hidden, ready for GetCoin to hand out again.
        collector->createdItems.emplace_back(*landed);
        collector->PlayCollectClip();
        if (CurrencyManager* currency = CurrencyManager::Instance()) {
            currency->AddDiamond(1);
        }
    });
}

// Takes coins from the back of the list, dropping entries whose object is gone, and creates a new
// one when none is left. The coin handed out is no longer in createdItems; the caller has to put
// it back.
engine::GameObject& Collector::GetCoin(engine::GameObject& item) {
    while (!createdItems.empty()) {
        engine::Ref<engine::GameObject> last = createdItems.back();
        createdItems.pop_back();
        if (engine::GameObject* coin = last.get()) {
            return *coin;
        }
    }
    engine::RectTransform* canvas = _Canvas.get();
    engine::GameObject& coin =
        engine().Instantiate(item, canvas != nullptr ? &canvas->transform() : nullptr);
    coin.SetActive(false);
    return coin;
}

// Played where the main camera is, or at the world's zero point when there is none, whatever the
// coin's own position.
void Collector::PlayCollectClip() const {
    const engine::Camera* camera = engine::Camera::main();
    engine::AudioSource::PlayClipAtPoint(
        collectClip, camera != nullptr ? camera->transform().position() : engine::Vector3::zero());
}
