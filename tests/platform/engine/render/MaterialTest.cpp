/*
 * Covers how materials load from resource files and how renderers share or copy them. Several
 * renderers can point at one loaded asset; asking a renderer for its own material makes a copy on
 * first use, which then replaces the shared one on that renderer alone. The tests tell shared from
 * copied by comparing addresses, and follow a copy until its renderer is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/scene/Resources.h"
#include "tests/platform/engine/math/MathPrinting.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Ref;

constexpr const char* kEmission = "_EMISSION";

class Materials : public ::testing::Test {
protected:
    bool WriteAssets() const {
        engine::RegisterRenderTypes();
        assets.Write("build.json", R"({"scenes": []})");
        assets.Write("resources/Odd.json",
                     R"({"asset": "Material", "fields": {"renderingMode": "Fade"}})");
        assets.Write("resources/Glass.json", R"({"asset": "Material", "fields": {
            "shader": "Glass", "color": [0.5, 0.75, 1, 0.4], "renderingMode": "Transparent",
            "keywords": ["_EMISSION"], "emissionColor": "#FFFF00"}})");
        return true;
    }

    // Gives each panel the same Glass asset, not a copy, so a change that leaked into the asset
    // would show on the other panels.
    MeshRenderer& Panel(const char* name) {
        auto& renderer = engine.CreateGameObject(name).AddComponent<MeshRenderer>();
        renderer.materials = {glass};
        return renderer;
    }

    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
    // Comes last because it needs a running engine, which in turn needs the files written above.
    Material* glass = engine.resources().LoadAsset<Material>("Glass");
};

TEST_F(Materials, LoadFromResourceFiles) {
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->shader, "Glass");
    EXPECT_TRUE(glass->isTransparent());
    EXPECT_FLOAT_EQ(glass->color.a, 0.4F);
    // The file gives the colour as #FFFF00, without alpha, which loads as fully opaque.
    EXPECT_EQ(glass->emissionColor, (Color{1, 1, 0, 1}));
    EXPECT_TRUE(glass->IsKeywordEnabled(kEmission));

    // Opened before the asset is loaded, since the complaint is logged during loading. The unknown
    // mode doesn't stop the load: the material arrives and is opaque.
    engine::LogCapture log;
    const auto* odd = engine.resources().LoadAsset<Material>("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_FALSE(odd->isTransparent());
    EXPECT_TRUE(log.ContainsPart(
        "Material Odd: renderingMode: \"Fade\" is not one of Opaque, Transparent"));
}

TEST_F(Materials, EachRendererChangesOnlyItsOwnCopy) {
    MeshRenderer& left = Panel("Left");
    MeshRenderer& right = Panel("Right");
    // The first call makes the copy and later ones return it, so the reference stays good for the
    // checks below.
    Material& own = left.material();
    EXPECT_EQ(&left.material(), &own) << "made once";
    EXPECT_EQ(left.sharedMaterial(), &own);
    EXPECT_EQ(own.name(), "Glass (Instance)");
    EXPECT_EQ(own.shader, "Glass");
    EXPECT_TRUE(own.isTransparent());

    own.color = Color::red();
    own.DisableKeyword(kEmission);
    // Both the colour and the keywords must be untouched: a copy that shared its keyword list with
    // the asset would fail the second check.
    EXPECT_EQ(glass->color, (Color{0.5F, 0.75F, 1, 0.4F}));
    EXPECT_TRUE(glass->IsKeywordEnabled(kEmission));
    EXPECT_EQ(right.sharedMaterial(), glass);
    EXPECT_NE(&right.material(), &own);
    EXPECT_EQ(right.material().color, glass->color);
}

TEST_F(Materials, SwappingMaterialsKeepsCopiesWhileTheirRendererLives) {
    MeshRenderer& panel = Panel("Panel");
    // A Ref, not a plain pointer, because the test outlives the material and has to see it become
    // null.
    Ref<Material> plain = panel.material();
    Material green;
    green.SetName("Green");
    panel.SetSharedMaterial(green);
    EXPECT_EQ(panel.sharedMaterial(), &green) << "assigning does not copy";
    EXPECT_NE(&panel.material(), &green) << "but asking for the own copy does";

    // The panel remembers which copies it made. Handing one back therefore gives the same object
    // and not a copy of a copy.
    panel.SetSharedMaterial(plain);
    EXPECT_EQ(&panel.material(), plain.get()) << "its own earlier copy is still its own";

    engine.Destroy(panel.gameObject());
    // Destruction is carried out by the next step, and the panel's copies go with it.
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(plain, nullptr);
}

TEST_F(Materials, ARendererWithoutMaterialsGetsAPlainOne) {
    auto& bare = engine.CreateGameObject("Bare").AddComponent<MeshRenderer>();
    // Checked first, because asking for the own material is what creates the plain one.
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    EXPECT_EQ(bare.material().color, Color::white());
    EXPECT_FALSE(bare.material().isTransparent());
}

TEST(MaterialKeywords, AreASetOfNames) {
    Material lamp;
    EXPECT_FALSE(lamp.IsKeywordEnabled(kEmission));
    lamp.EnableKeyword(kEmission);
    // Enabling twice must leave a single entry; otherwise one disable would not switch the keyword
    // off. Disabling an absent keyword does nothing.
    lamp.EnableKeyword(kEmission);
    EXPECT_TRUE(lamp.IsKeywordEnabled(kEmission));
    EXPECT_EQ(lamp.keywords.size(), 1U);
    lamp.DisableKeyword(kEmission);
    lamp.DisableKeyword(kEmission);
    EXPECT_FALSE(lamp.IsKeywordEnabled(kEmission));
    EXPECT_TRUE(lamp.keywords.empty());
}

}  // namespace
