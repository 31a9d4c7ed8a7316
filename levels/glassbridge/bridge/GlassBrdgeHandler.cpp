/*
 * Builds the bridge from two authored rows, then runs its timed shows as routines. On first enable
 * CreateRows measures the row spacing, copies row 0 behind the last row, marks one panel in each
 * row and places the landing. GlowUnTemperedGlasses_ later starts the hint and the lamps side by
 * side; the hint ends by setting the level to Play, and the lamps end with the stage lights.
 * BreakAllglassRows starts the routine that shatters the bridge. The routines share glassRows and
 * look rows up again after each wait, since the list may change in between.
 */
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "levels/common/GameState.h"
#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "levels/glassbridge/bridge/StageLights.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"

using engine::Vector3;

namespace {

// Seconds. For 10 rows the hint takes 2 + 10 x 0.1 + 2 + 10 x 0.1 = 6 seconds plus a frame before
// play opens, or 5 when the tint is kept.
constexpr double kHintStartDelay = 2.0;
constexpr double kHintRowDelay = 0.1;
constexpr double kHintHoldDelay = 2.0;
constexpr double kBreakAllStartDelay = 1.0;
constexpr double kBreakAllPanelDelay = 0.1;

TemperedGlassHandler* LevelBridgeBookkeeping() {
    const TG::GameManager* level = TG::GameManager::Instance();
    return level != nullptr ? level->temperedGlassHandler.get() : nullptr;
}

// The surface of the panel that holds: panel 1 when panel 0 shatters, panel 0 otherwise.
engine::MeshRenderer* SafeSurface(const GlassRow& row) {
    const std::size_t safe = row.temperedGlassIndex == 0 ? 1 : 0;
    // A row with one panel and index 0 asks for panel 1, which the size check turns into null.
    const Break* panel = safe < row.glasses.size() ? row.glasses[safe].get() : nullptr;
    return panel != nullptr ? panel->renderer_.get() : nullptr;
}

// What panel 0 of row 0 is made of before the hint: the plain glass the hint restores.
engine::Ref<engine::Material> PlainGlass(const std::vector<engine::Ref<GlassRow>>& rows) {
    const GlassRow* front = rows.empty() ? nullptr : rows.front().get();
    const Break* panel =
        front != nullptr && !front->glasses.empty() ? front->glasses.front().get() : nullptr;
    const engine::MeshRenderer* surface = panel != nullptr ? panel->renderer_.get() : nullptr;
    return surface != nullptr ? surface->sharedMaterial() : nullptr;
}

// Each way out of the hint routine calls this, so that a hint cut short by missing data still lets
// the level start.
void LetThePlayerJump() {
    const TG::GameManager* level = TG::GameManager::Instance();
    LevelManager_TemperedGlass* manager = level != nullptr ? level->levelHandler.get() : nullptr;
    if (manager == nullptr) {
        engine::Log::Error(
            "GlassBrdgeHandler: TG.GameManager has no levelHandler, so play never opens");
        return;
    }
    manager->gameState = GameState::Play;
}

}  // namespace

// StartRoutine is given three of these names as strings further down, so a renamed routine has to
// change in both places.
void GlassBrdgeHandler::Operations(engine::OperationTable& table) {
    table.Add("GlowUnTemperedGlasses_", &GlassBrdgeHandler::GlowUnTemperedGlasses_);
    table.Add("BreakAllglassRows", &GlassBrdgeHandler::BreakAllglassRows);
    table.Add("GetRows", &GlassBrdgeHandler::GetRows);
    table.Add("GlowUnTemperedGlasses", &GlassBrdgeHandler::GlowUnTemperedGlasses);
    table.Add("GlowAllLights", &GlassBrdgeHandler::GlowAllLights);
    table.Add("BreakAllGlasses", &GlassBrdgeHandler::BreakAllGlasses);
}

void GlassBrdgeHandler::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("rowsDistance", rowsDistance);
    v.VisitCount("columnCount", columnCount, 100);
    v.Field("glassRows", glassRows);
    v.Field("lastPoint", lastPoint);
    v.Field("stageLights", stageLights);
    v.Field("startLightDelay", startLightDelay);
    v.Field("nextLightDelay", nextLightDelay);
}

void GlassBrdgeHandler::OnEnable() {
    if (!rowsCreated_) {
        // Set before the build, so enabling the bridge again neither adds a second set of copies
        // nor retries a build that failed.
        rowsCreated_ = true;
        CreateRows();
    }
}

bool GlassBrdgeHandler::HasAuthoredRows() const {
    const std::string where = transform().HierarchyPath() + ": GlassBrdgeHandler";
    // Two rows are the least that give a spacing to measure.
    if (glassRows.size() < 2) {
        engine::Log::Error(where + " needs rows 0 and 1 in glassRows to build the bridge, has " +
                           std::to_string(glassRows.size()));
        return false;
    }
    for (std::size_t i = 0; i < glassRows.size(); ++i) {
        if (!glassRows[i]) {
            engine::Log::Error(where + ".glassRows[" + std::to_string(i) +
                               "] is empty; the bridge is not built");
            return false;
        }
    }
    // Logged but not refused: the bridge is still built from such a row.
    if (glassRows.front()->glasses.size() < 2) {
        engine::Log::Error(where + ": row 0 has fewer than two panels to jump to");
    }
    return true;
}

void GlassBrdgeHandler::CreateRows() {
    if (!HasAuthoredRows()) {
        return;
    }
    // This refers to the row component and not to the vector's slot, so it stays valid when
    // emplace_back moves the slots.
    const GlassRow& first = *glassRows[0];
    rowsDistance = glassRows[1]->transform().position() - first.transform().position();
    // Two authored rows and a columnCount of 5 give 3 copies, rows 2 to 4. A columnCount of 2 or
    // less gives none.
    for (int copies = columnCount - 2; copies > 0; --copies) {
        // Measured from the current last row, so the copies line up: with rows at z 0 and 3, they
        // land at 6, 9 and 12.
        const Vector3 behindLast = glassRows.back()->transform().position() + rowsDistance;
        engine::GameObject& copy = engine().Instantiate(first.gameObject(), &transform());
        copy.transform().SetPosition(behindLast);
        glassRows.emplace_back(copy.GetComponent<GlassRow>());
        SetTemeredGlass(static_cast<int>(glassRows.size()) - 1);
    }
    // After the copies, so that they start with no panel marked.
    SetTemeredGlass(0);
    SetTemeredGlass(1);
    PlaceLanding();
}

// Needs the finished row list, because the landing goes one spacing behind its last row. With the
// last row at z 12 and a spacing of 3, the parent moves to z 12 and the landing to z 15.
void GlassBrdgeHandler::PlaceLanding() {
    GlassRow* landing = lastPoint.get();
    if (landing == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": GlassBrdgeHandler has no lastPoint; the bridge has no landing row");
        return;
    }
    const Vector3 last = glassRows.back()->transform().position();
    engine::Transform* holder = landing->transform().parent();
    if (holder != nullptr) {
        holder->SetPosition({last.x + rowsDistance.x * 0.5F, holder->position().y, last.z});
    }
    // Set after the parent has moved, since moving the parent carries the landing along.
    landing->transform().SetPosition(last + rowsDistance);
    if (holder != nullptr) {
        Vector3 local = holder->localPosition();
        // Centres the parent sideways within its own parent; the landing shifts with it.
        local.x = 0.0F;
        holder->SetLocalPosition(local);
    }
}

// Records the choice twice: temperedGlassIndex tells the hint which panel to avoid, and istempered
// lets the panel break. The two must agree, or the hint would point at a panel that shatters. An
// earlier mark is not cleared, so call this once for each row.
void GlassBrdgeHandler::SetTemeredGlass(int index) {
    const std::string where = transform().HierarchyPath() + ": GlassBrdgeHandler";
    const auto slot = static_cast<std::size_t>(index);
    GlassRow* row = index >= 0 && slot < glassRows.size() ? glassRows[slot].get() : nullptr;
    if (row == nullptr || glassRows.back() == nullptr) {
        engine::Log::Error(where + " has no row " + std::to_string(index) + " to mark a panel in");
        return;
    }
    // The count comes from the last row, not from the row being marked, so the chosen slot is
    // checked again below before it is used.
    const int panels = static_cast<int>(glassRows.back()->glasses.size());
    if (panels == 0) {
        engine::Log::Error(where + ": row " + std::to_string(index) + " has no panels to mark");
        return;
    }
    const int chosen = engine::Random::Range(0, panels);
    row->temperedGlassIndex = chosen;
    const auto chosenSlot = static_cast<std::size_t>(chosen);
    Break* panel = chosenSlot < row->glasses.size() ? row->glasses[chosenSlot].get() : nullptr;
    if (panel == nullptr) {
        engine::Log::Error(where + ": row " + std::to_string(index) + " has no panel " +
                           std::to_string(chosen) + " to mark");
        return;
    }
    panel->istempered = true;
}

void GlassBrdgeHandler::GlowUnTemperedGlasses_() {
    StartRoutine("GlowUnTemperedGlasses");
    StartRoutine("GlowAllLights");
}

void GlassBrdgeHandler::BreakAllglassRows() {
    StartRoutine("BreakAllGlasses");
}

// Replaces the whole list. Children without a GlassRow are skipped, and child order becomes
// front-to-back order, on which the spacing and the landing depend.
void GlassBrdgeHandler::GetRows() {
    glassRows.clear();
    for (const engine::Transform* child : transform().children()) {
        if (GlassRow* row = child->gameObject().GetComponent<GlassRow>()) {
            glassRows.emplace_back(row);
        }
    }
}

// The smaller of the two counts keeps the hint inside the list: a columnCount of 10 with only 2
// rows built gives 2. The hint loops ask again on each pass.
int GlassBrdgeHandler::HintedRowCount() const {
    return std::min(columnCount, static_cast<int>(glassRows.size()));
}

engine::Routine GlassBrdgeHandler::GlowUnTemperedGlasses() {
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(kHintStartDelay);

    const TemperedGlassHandler* bookkeeping = LevelBridgeBookkeeping();
    if (bookkeeping == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": TG.GameManager has no temperedGlassHandler; the hint is skipped");
        LetThePlayerJump();
        co_return;
    }
    // The material and the testing flag are copied out before the row waits, so the handler is not
    // touched again once the loops begin.
    const engine::Ref<engine::Material> green = bookkeeping->greenMaterial;
    if (!green) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": TemperedGlassHandler has no greenMaterial; the hint tints nothing");
    }
    const bool keepTint = bookkeeping->isTesting;
    // Read before the first tint: if panel 0 of row 0 is the one that holds, it is about to turn
    // green, and green would then be restored as the plain glass.
    const engine::Ref<engine::Material> plainGlass = PlainGlass(glassRows);

    for (int i = 0; i < HintedRowCount(); ++i) {
        const GlassRow* row = glassRows[static_cast<std::size_t>(i)].get();
        if (engine::MeshRenderer* surface = row != nullptr ? SafeSurface(*row) : nullptr) {
            if (green) {
                surface->SetSharedMaterial(green);
            }
        } else {
            engine::Log::Warning(transform().HierarchyPath() + ": row " + std::to_string(i) +
                                 " has no safe panel surface to tint");
        }
        // Skipped rows wait too, so the rhythm of the hint does not depend on missing surfaces.
        co_await engine::WaitForSeconds(kHintRowDelay);
    }
    co_await engine::WaitForSeconds(kHintHoldDelay);
    if (keepTint) {
        LetThePlayerJump();
        co_return;
    }
    for (int i = 0; i < HintedRowCount(); ++i) {
        const GlassRow* row = glassRows[static_cast<std::size_t>(i)].get();
        if (engine::MeshRenderer* surface = row != nullptr ? SafeSurface(*row) : nullptr) {
            surface->SetSharedMaterial(plainGlass);
        }
        co_await engine::WaitForSeconds(kHintRowDelay);
    }
    LetThePlayerJump();
}

// Goes through the whole row list, whatever columnCount says. With the default delays, 5 rows take
// 1 + 5 x 0.4 = 3 seconds before the stage lamps come on.
engine::Routine GlassBrdgeHandler::GlowAllLights() {
    co_await engine::WaitForSeconds(startLightDelay);
    for (std::size_t i = 0; i < glassRows.size(); ++i) {
        if (GlassRow* row = glassRows[i].get()) {
            row->GlassLightState(true);
        }
        co_await engine::WaitForSeconds(nextLightDelay);
    }
    if (StageLights* stage = stageLights.get()) {
        stage->GlowAtOnce();
    } else {
        engine::Log::Warning(transform().HierarchyPath() +
                             ": GlassBrdgeHandler has no stageLights to light");
    }
}

engine::Routine GlassBrdgeHandler::BreakAllGlasses() {
    co_await engine::WaitForSeconds(kBreakAllStartDelay);
    for (std::size_t r = 0; r < glassRows.size(); ++r) {
        for (std::size_t p = 0;; ++p) {
            // Looked up again for each panel because the routine has slept since the last one. A
            // missing row or the end of its panels moves on to the next row.
            const GlassRow* row = r < glassRows.size() ? glassRows[r].get() : nullptr;
            if (row == nullptr || p >= row->glasses.size()) {
                break;
            }
            if (Break* panel = row->glasses[p].get()) {
                // BreakGlass ignores unmarked panels, so the ones that would hold are marked
                // first. Panels with isGlass off still stay.
                panel->istempered = true;
                panel->BreakGlass();
            }
            // Empty slots wait as well: 5 rows of 2 panels take 1 + 10 x 0.1 = 2 seconds, plus a
            // frame after each row.
            co_await engine::WaitForSeconds(kBreakAllPanelDelay);
        }
        co_await engine::NextFrame();
    }
}
