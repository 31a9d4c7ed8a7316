/*
 * Fills the race with runners when first enabled and keeps the list of those still in play.
 * SpawnRunners puts copies of random templates on random free places, taking the number from
 * RLightGLight_Handler and the finish from LevelManager_RedLight_Run. Afterwards the handler picks
 * its victims straight from aiCharacters and erases them, while the finish line removes runners
 * through RemoveCharacterFromList. The placement list is used up by spawning, so its order and
 * size change as runners are made.
 */
#include "levels/redlight/runners/AiHolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "levels/common/FinishPoint.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/MoveAi.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/PrimitiveMeshes.h"

namespace {

constexpr float kSlowestRunner = 0.7F;
constexpr float kFastestRunner = 4.0F;

// "002", "004", ...: at least three digits.
std::string RunnerName(std::size_t number) {
    // Room for the largest 64-bit number, 20 digits, and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%03zu", number);
    return text;
}

}  // namespace

void AiHolder::Operations(engine::OperationTable& table) {
    table.Add("GetPlacementsInList", &AiHolder::GetPlacementsInList);
    table.Add("CreatePlacePoint", &AiHolder::CreatePlacePoint);
}

void AiHolder::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("aiCharacters", aiCharacters);
    v.Field("aiCharactersPlacements", aiCharactersPlacements);
    v.Field("templateAi", templateAi);
}

// Enabling can happen again, and spawned_ keeps that from adding a second crowd. It is set before
// the attempt, so a spawn that fails isn't tried again either.
void AiHolder::OnEnable() {
    if (spawned_) {
        return;
    }
    spawned_ = true;
    SpawnRunners();
}

// One empty entry rejects the whole list, because SpawnRunners dereferences whichever entry it
// draws without a check.
bool AiHolder::HasTemplates() const {
    if (templateAi.empty()) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": AiHolder has no templateAi; no runners are spawned");
        return false;
    }
    for (std::size_t i = 0; i < templateAi.size(); ++i) {
        if (!templateAi[i]) {
            engine::Log::Error(transform().HierarchyPath() + ": AiHolder.templateAi[" +
                               std::to_string(i) + "] is empty; no runners are spawned");
            return false;
        }
    }
    return true;
}

void AiHolder::SpawnRunners() {
    const RLightGLight_Handler* race = RLightGLight_Handler::FindInstance();
    if (race == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": AiHolder finds no RLightGLight_Handler to read aiCount from; no "
                           "runners are spawned");
        return;
    }
    // The count is tested first, so a race set to no runners doesn't complain about missing
    // templates.
    if (race->aiCount <= 0 || !HasTemplates()) {
        return;
    }
    const LevelManager_RedLight_Run* level = LevelManager_RedLight_Run::FindInstance();
    FinishPoint* finish = level != nullptr ? level->finishPoint.get() : nullptr;
    if (finish == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": AiHolder finds no finish point on LevelManager_RedLight_Run; the "
                           "runners run to the origin");
    }
    // Each runner uses up one place, so the smaller number decides: 30 wanted with 20 places gives
    // 20 runners.
    for (int i = 0; i < race->aiCount && !aiCharactersPlacements.empty(); ++i) {
        // Templates stay in the draw, so several runners may come from the same one.
        const int chosen = engine::Random::Range(0, static_cast<int>(templateAi.size()));
        const MoveAi& original = *templateAi[static_cast<std::size_t>(chosen)];
        engine::GameObject& copy = engine().Instantiate(original.gameObject(), &transform());
        MoveAi* runner = copy.GetComponent<MoveAi>();

        const auto place = static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(aiCharactersPlacements.size())));
        copy.transform().SetPosition(aiCharactersPlacements[place]);
        // Takes the place out of the draw, so no later runner is put on the same entry.
        aiCharactersPlacements.erase(aiCharactersPlacements.begin() +
                                     static_cast<std::ptrdiff_t>(place));

        aiCharacters.emplace_back(runner);
        copy.SetActive(true);
        // Without a finish the runner still joins the race and keeps the target it was copied
        // with.
        if (finish != nullptr) {
            runner->target = finish->GetRandomPosition();
        }
        runner->movementSpeed = engine::Random::Range(kSlowestRunner, kFastestRunner);
        // The size already includes this runner: in a list that began empty, the tenth gets 10 * 2
        // and is named "020".
        copy.SetName(RunnerName(aiCharacters.size() * 2));
    }
}

void AiHolder::ChangeAiCharactersState(AnimType animType) {
    // A copy: a runner's reaction may reach back into the list.
    const std::vector<engine::Ref<MoveAi>> runners = aiCharacters;
    for (const engine::Ref<MoveAi>& runner : runners) {
        // Entries whose runner no longer exists stay on the list and are skipped here.
        if (MoveAi* each = runner.get()) {
            each->SetAnimation(animType);
        }
    }
}

void AiHolder::RemoveCharacterFromList(engine::GameObject& character) {
    MoveAi* runner = character.GetComponent<MoveAi>();
    if (runner == nullptr) {
        engine::Log::Warning("AiHolder: " + character.transform().HierarchyPath() +
                             " is not a runner; nothing to take off the list");
        return;
    }
    // A runner that isn't on the list, such as one already shot or already across the line, is
    // passed over quietly, so calling this twice does no harm.
    const auto found = std::ranges::find(aiCharacters, engine::Ref<MoveAi>(runner));
    if (found != aiCharacters.end()) {
        aiCharacters.erase(found);
    }
}

// Replaces the list with the positions of the direct children. It belongs before spawning: the
// runners are instantiated under this same transform and would be taken for places too.
void AiHolder::GetPlacementsInList() {
    aiCharactersPlacements.clear();
    for (const engine::Transform* child : transform().children()) {
        aiCharactersPlacements.push_back(child->position());
    }
}

// Marks each place on the list with a cube, all sharing one mesh. Spawning removes the places it
// uses, so afterwards only the free ones get a marker.
void AiHolder::CreatePlacePoint() {
    engine::Mesh& cube =
        engine().System<engine::PrimitiveMeshes>().Get(engine::PrimitiveType::Cube);
    for (const engine::Vector3& place : aiCharactersPlacements) {
        engine::GameObject& point = engine().CreateGameObject("Place Point");
        point.transform().SetPosition(place);
        point.AddComponent<engine::MeshFilter>().sharedMesh = &cube;
        point.AddComponent<engine::MeshRenderer>();
    }
}
