/*
 * Checks, row by row, how a voice's world position becomes a direction and a gain relative to the
 * listener. The engine's forward is +z and OpenAL's is -z, so a voice straight ahead is expected
 * at (0, 0, -1). Distance shows only in the attenuation, while the position of a fully spatial
 * voice stays one unit long.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/desktop/audio/ListenerSpace.h"

namespace {

using desktop_audio::ListenerPose;
using desktop_audio::PlaceVoice;
using engine::Quaternion;
using engine::Vector3;

TEST(ListenerSpace, PlacesVoicesInOpenAlAxesAroundTheListener) {
    struct Case {
        std::string name;
        ListenerPose listener;
        Vector3 voice;
        float blend;
        float minDistance;
        float maxDistance;
        std::array<float, 3> position;
        float attenuation;
    };
    const ListenerPose still;
    // Attenuation is the minimum over the distance, with the distance held between minimum and
    // maximum: 1000 units with limits 2 and 50 gives 2 / 50 = 0.04. Half blended, a voice 4 units
    // to the right lands midway between ahead and right, with gain 0.5 + 0.5 * 0.25 = 0.625. A
    // zero minimum acts as 0.01, so 2 units away gives 0.005.
    const std::vector<Case> cases = {
        {"flat", still, {0, 0, 5}, 0.0F, 1, 500, {0, 0, 0}, 1.0F},
        {"ahead", still, {0, 0, 5}, 1.0F, 1, 500, {0, 0, -1}, 0.2F},
        {"right", still, {3, 0, 0}, 1.0F, 1, 500, {1, 0, 0}, 1.0F / 3.0F},
        {"inside the minimum", still, {0, 0.5F, 0}, 1.0F, 1, 500, {0, 1, 0}, 1.0F},
        {"beyond the maximum", still, {0, 0, -1000}, 1.0F, 2, 50, {0, 0, 1}, 0.04F},
        {"at the ears", still, {0, 0, 0}, 1.0F, 1, 500, {0, 0, -1}, 1.0F},
        {"half blended", still, {4, 0, 0}, 0.5F, 1, 500, {0.5F, 0, -0.5F}, 0.625F},
        {"blend above 1", still, {4, 0, 0}, 3.0F, 1, 500, {1, 0, 0}, 0.25F},
        {"turned to face +x",
         {{}, Quaternion::Euler(0, 90, 0)},
         {5, 0, 0},
         1.0F,
         1,
         500,
         {0, 0, -1},
         0.2F},
        {"moved away",
         {{10, 0, 0}, Quaternion::identity()},
         {10, 2, 0},
         1.0F,
         1,
         500,
         {0, 1, 0},
         0.5F},
        {"no minimum", still, {0, 0, 2}, 1.0F, 0, 500, {0, 0, -1}, 0.005F},
    };
    for (const Case& test : cases) {
        // Names the row in any failure below, since the rows share the same expectations.
        SCOPED_TRACE(test.name);
        engine::VoiceSettings settings;
        settings.position = test.voice;
        settings.spatialBlend = test.blend;
        settings.minDistance = test.minDistance;
        settings.maxDistance = test.maxDistance;
        const desktop_audio::Placement placement = PlaceVoice(settings, test.listener);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(placement.position[static_cast<std::size_t>(axis)],
                        test.position[static_cast<std::size_t>(axis)], 1e-5F)
                << "axis " << axis;
        }
        EXPECT_NEAR(placement.attenuation, test.attenuation, 1e-5F);
    }
}

}  // namespace
