/*
 * Fires the guards' beams at runners and at the player and checks timing, beam choice, hit
 * effects, sounds and labels. Runner shots go through ShootTarget and take several frames to land,
 * so those tests step the scene and look at it at chosen moments. The player's shot through
 * ShootUnassignedtarget shows its results in the same call. Helpers gather the runners, empty the
 * holder's list as shots start and collect gunshot positions, while pool contents are read from
 * the race handler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/MoveAi.h"
#include "levels/redlight/runners/PlayerConfig.h"
#include "levels/redlight/runners/ShootingHolder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/TextMesh.h"
#include "tests/levels/redlight/runners/RaceScene.h"

namespace {

using engine::Vector3;
using race_scene::Options;
using race_scene::RaceScene;

// Holds for runners made from the walker template, which these tests use. A shot faller goes to
// Idle, so this would report it as alive.
bool Dead(const MoveAi& runner) {
    return runner.characterState == AiCharacterState::Stop;
}

// Also false when the beam's object or a parent is inactive, unlike enabled(), which looks at the
// component alone.
bool Drawn(const engine::LineRenderer& beam) {
    return beam.isActiveAndEnabled();
}

Vector3 Muzzle(const engine::LineRenderer& beam) {
    return beam.transform().position();
}

// Copies plain pointers out of the list, so the victims can still be examined after Shoot has
// cleared it.
std::vector<MoveAi*> Crowd(const RaceScene& scene) {
    std::vector<MoveAi*> runners;
    for (const engine::Ref<MoveAi>& runner : scene.holder->aiCharacters) {
        runners.push_back(runner.get());
    }
    return runners;
}

// How the driver shoots: each victim leaves the list as its shot starts.
void Shoot(RaceScene& scene, const std::vector<MoveAi*>& victims) {
    for (MoveAi* victim : victims) {
        scene.shooting->ShootTarget(*victim);
    }
    // Cleared once every shot has been started, so a shot still waiting for a beam has to keep its
    // own hold on its victim.
    scene.holder->aiCharacters.clear();
}

std::vector<Vector3> OneShotSounds(const engine::Engine& engine) {
    std::vector<Vector3> at;
    for (const engine::AudioSource* sound : engine.FindObjectsOfType<engine::AudioSource>()) {
        // Filters by object name, so audio sources that belong to other parts of the scene are not
        // counted.
        if (sound->name() == "One shot audio") {
            at.push_back(sound->transform().position());
        }
    }
    return at;
}

TEST(RunnerShots, ThreeAtOnceTakeThreeBeamsAndAFourthWaitsForOne) {
    RaceScene scene({.aiCount = 4, .placements = 4, .runnerBeams = 3});
    scene.Load();
    const std::vector<MoveAi*> victims = Crowd(scene);
    Shoot(scene, victims);
    // Half a second is long enough for the first three shots to land but too short for a beam to
    // be released, so the fourth runner is still alive.
    scene.Seconds(0.5);

    std::vector<Vector3> aims;
    for (const MoveAi* victim : victims) {
        if (Dead(*victim)) {
            aims.push_back(RaceScene::AimAt(*victim));
        }
    }
    ASSERT_EQ(aims.size(), 3U) << "three beams, three hits";
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::LineRenderer& beam = scene.Beam(i);
        ASSERT_TRUE(Drawn(beam)) << "beam " << i;
        EXPECT_EQ(beam.GetPosition(0), Muzzle(beam));
        // Which beam goes to which runner is left open; the end point only has to match one of the
        // three aims, which are all different.
        EXPECT_EQ(std::ranges::count(aims, beam.GetPosition(1)), 1) << "beam " << i;
    }
    EXPECT_FALSE(Drawn(scene.Beam(3))) << "the player's beam is not used on runners";

    scene.Seconds(1.0);
    for (const MoveAi* victim : victims) {
        EXPECT_TRUE(Dead(*victim))
            << victim->gameObject().name() << " was shot once a beam was free";
    }
    EXPECT_FALSE(Drawn(scene.Beam(3)));
    // Three seconds in, the fourth shot's beam has had its time as well, so all four must be
    // hidden, the player's included.
    scene.Seconds(1.5);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(Drawn(scene.Beam(i))) << "beam " << i;
    }
}

TEST(RunnerShots, AShotEndsAtTheRunnerWithAGunshotThere) {
    // Zero runner beams still leaves the one that is added for the player, so the scene has a
    // single beam.
    RaceScene scene({.aiCount = 1, .placements = 1, .runnerBeams = 0});
    scene.Load();
    MoveAi& victim = scene.Runner(0);
    // The aim is taken before the shot, so the beam's end and the sound are compared with where
    // the runner stood when fired at.
    const Vector3 aim = RaceScene::AimAt(victim);
    Shoot(scene, {&victim});
    scene.Frames(2);
    EXPECT_TRUE(Drawn(scene.Beam(0))) << "with one beam, runner shots use it too";
    EXPECT_FALSE(Dead(victim)) << "the beam is still on its way";

    scene.Seconds(0.2);
    EXPECT_TRUE(Dead(victim));
    EXPECT_EQ(scene.Beam(0).GetPosition(1), aim);
    EXPECT_EQ(OneShotSounds(scene.engine), std::vector<Vector3>{aim});
    scene.Seconds(1.0);
    EXPECT_FALSE(Drawn(scene.Beam(0))) << "hidden a second after the hit";
}

TEST(HitEffects, ThePoolsGrowWhenTwoShotsLandTogetherAndReuseHiddenEntries) {
    RaceScene scene({.aiCount = 2, .placements = 2});
    scene.Load();
    const std::vector<MoveAi*> victims = Crowd(scene);
    Shoot(scene, victims);
    scene.Seconds(0.4);

    // Each pool begins with one hidden entry. The first hit uses it up, and the second finds
    // nothing free, so a copy is added and both sizes go from 1 to 2.
    RLightGLight_Handler& race = *scene.race;
    ASSERT_EQ(race.bullectImpact.size(), 2U) << "one hidden impact, two hits in one frame";
    ASSERT_EQ(race.bloodImage.size(), 2U);
    std::vector<Vector3> aims = {RaceScene::AimAt(*victims[0]), RaceScene::AimAt(*victims[1])};
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::GameObject& impact = race.bullectImpact[i]->gameObject();
        EXPECT_TRUE(impact.activeSelf());
        EXPECT_EQ(std::ranges::count(aims, impact.transform().position()), 1);
        const engine::GameObject& splat = *race.bloodImage[i];
        EXPECT_TRUE(splat.activeSelf());
        const Vector3 at = splat.transform().position();
        EXPECT_FLOAT_EQ(at.y, race_scene::kSplatHeight) << "the splat stays on the ground";
        // Raising the splat to the aim height of 1 reduces the comparison to x and z.
        EXPECT_EQ(std::ranges::count(aims, Vector3{at.x, 1.0F, at.z}), 1);
    }
    EXPECT_EQ(&race.bullectImpact[1]->gameObject().transform().parent()->gameObject(),
              scene.engine.Find("Effects"))
        << "copies sit beside the template";

    // Hiding entry 0 by hand while entry 1 stays visible leaves one free place in each pool. The
    // player's shot must take it, and no frame is stepped before the check.
    race.bullectImpact[0]->gameObject().SetActive(false);
    race.bloodImage[0]->SetActive(false);
    scene.shooting->ShootUnassignedtarget(*scene.player);
    EXPECT_EQ(race.bullectImpact.size(), 2U) << "a hidden entry is used again";
    EXPECT_EQ(race.bloodImage.size(), 2U);
    EXPECT_TRUE(race.bullectImpact[0]->gameObject().activeSelf());
    EXPECT_TRUE(race.bloodImage[0]->activeSelf());
}

TEST(HitEffects, WithImpactsSwitchedOffOnlyBloodIsLeft) {
    RaceScene scene({.aiCount = 1, .placements = 1, .isBullectImpact = false});
    scene.Load();
    scene.shooting->ShootUnassignedtarget(*scene.player);
    // The pool is neither used nor enlarged: its one entry stays hidden while the blood appears.
    EXPECT_EQ(scene.race->bullectImpact.size(), 1U);
    EXPECT_FALSE(scene.race->bullectImpact[0]->gameObject().activeSelf());
    EXPECT_TRUE(scene.race->bloodImage[0]->activeSelf());
}

TEST(PlayerShot, MarksThePlayerEliminatedWhereItStood) {
    RaceScene scene({.aiCount = 1, .placements = 1});
    scene.Load();
    MoveAi& runner = scene.Runner(0);
    Shoot(scene, {&runner});
    scene.Frames(2);
    // The choice among the runners' beams is not fixed, so any of the three will do. The player's
    // shot has to come while this one is still under way.
    ASSERT_TRUE(Drawn(scene.Beam(0)) || Drawn(scene.Beam(1)) || Drawn(scene.Beam(2)))
        << "a runner shot is in flight";

    const Vector3 stood = scene.player->transform().position();
    // The player stands at (0.5, 0, -6), so the hit is at (0.5, 1, -6) and the label is expected
    // at (0.5, 2.3, -6).
    const Vector3 hit{stood.x, 1.0F, stood.z};
    scene.shooting->ShootUnassignedtarget(*scene.player);
    const engine::LineRenderer& beam = scene.Beam(3);
    EXPECT_TRUE(Drawn(beam)) << "the last beam is the player's";
    EXPECT_EQ(beam.GetPosition(0), Muzzle(beam));
    EXPECT_EQ(beam.GetPosition(1), hit);
    EXPECT_EQ(std::ranges::count(OneShotSounds(scene.engine), hit), 1);

    engine::TextMesh& title = *scene.player->GetComponent<PlayerConfig>()->nameTitle;
    EXPECT_EQ(title.text, "Eliminated \n 456");
    EXPECT_EQ(title.color, engine::Color::red());
    // Being detached from the player is what lets the label keep its place when the body is moved
    // below.
    EXPECT_EQ(title.transform().parent(), nullptr);
    const Vector3 label{stood.x, race_scene::kPlayerTitleHeight, stood.z};
    EXPECT_EQ(title.transform().position(), label);

    scene.player->transform().SetPosition(stood + Vector3{1.0F, -1.0F, 2.0F});
    // A quarter of a second is just past the 0.2 s after which all beams go. A runner's beam would
    // otherwise stay for a second after its hit, so its absence here shows that the player's shot
    // cut it short.
    scene.Seconds(0.25);
    EXPECT_EQ(title.transform().position(), label) << "the label stays when the body falls";
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(Drawn(scene.Beam(i))) << "every beam goes 0.2 s after the player's shot";
    }
    EXPECT_TRUE(Dead(runner)) << "a shot whose beam was hidden still lands";
}

// With no runners in the race, the target is a bare object. The missing component is logged, and
// the player's beam is drawn all the same.
TEST(PlayerShot, WithoutAConfigThePlayerIsStillShot) {
    RaceScene scene({.aiCount = 0});
    scene.Load();
    engine::GameObject& stranger = scene.engine.CreateGameObject("Stranger");
    engine::LogCapture log;
    scene.shooting->ShootUnassignedtarget(stranger);
    EXPECT_TRUE(log.ContainsPart("Stranger has no PlayerConfig"));
    EXPECT_TRUE(Drawn(scene.Beam(3)));
}

TEST(ShootingHolder, AuthoringTakesOneHiddenBeamPerGuard) {
    RaceScene scene({.aiCount = 0});
    scene.Load();
    // One beam is switched on and the list emptied first, so the test shows that the call both
    // rebuilds the list and switches beams off.
    scene.Beam(2).SetEnabled(true);
    scene.shooting->shootingPoints.clear();
    scene.shooting->GetPlacementsInList();
    ASSERT_EQ(scene.shooting->shootingPoints.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        // The order matters as well as the count, since the last entry is the player's beam.
        EXPECT_EQ(scene.Beam(i).transform().HierarchyPath(),
                  "Guards/Guard " + std::to_string(i) + "/Muzzle");
        EXPECT_FALSE(scene.Beam(i).enabled());
    }
}

}  // namespace
