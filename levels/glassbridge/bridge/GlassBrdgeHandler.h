#pragma once

// The bridge: builds its rows from the two authored ones when first enabled, picks the panel of
// each row that shatters, shows the player the safe panels row by row at the start of play, and
// lights the rows' and the stage's lamps.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

class GlassRow;
class StageLights;

class GlassBrdgeHandler : public engine::Behaviour {
public:
    // From one row to the next; measured from rows 0 and 1 when the rows are built.
    engine::Vector3 rowsDistance;
    // Rows of panels on the bridge, the landing row not counted.
    int columnCount = 2;
    // Front (index 0) to back; the level data holds the first two.
    std::vector<engine::Ref<GlassRow>> glassRows;
    // The landing row behind the last row of panels; the bridge places its parent too.
    engine::Ref<GlassRow> lastPoint;
    engine::Ref<StageLights> stageLights;
    float startLightDelay = 1.0F;
    float nextLightDelay = 0.4F;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void CreateRows();
    // Marks one panel of row `index`, chosen at random, to shatter.
    void SetTemeredGlass(int index);

    // Starts the hint and the light-up side by side.
    void GlowUnTemperedGlasses_();
    void BreakAllglassRows();
    // Authoring: the rows of the bridge's direct children, in child order.
    void GetRows();

    // Tints each row's safe panel green for a moment, then lets the player jump.
    engine::Routine GlowUnTemperedGlasses();
    engine::Routine GlowAllLights();
    // Shatters every panel still standing, one after another.
    engine::Routine BreakAllGlasses();

private:
    bool HasAuthoredRows() const;
    void PlaceLanding();
    int HintedRowCount() const;

    bool rowsCreated_ = false;
};
