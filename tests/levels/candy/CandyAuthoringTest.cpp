/*
 * Runs the authoring steps that turn a plain pre-cut model into a candy ready to carve and that
 * fill a pool of effects. The fixture writes a tiny project into a temporary folder, starts an
 * engine on it and finds the editor and the pool in the loaded scene. The tests call these two
 * directly and inspect the objects they leave behind. Where objects are destroyed, an engine step
 * comes before the remaining ones are counted.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameTypes.h"
#include "levels/candy/Candy.h"
#include "levels/candy/CandyEditor.h"
#include "levels/candy/CandyParticles.h"
#include "levels/candy/CandyTypes.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/MeshRenderer.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A pre-cut model before authoring: plain pieces under layer objects that sit off centre, and
// an effect pool with nothing in it yet.
constexpr const char* kScene = R"({"objects": [
    {"name": "Model", "position": [0, 1, 0], "components": [
        {"type": "Candy", "id": 1},
        {"type": "CandyEditor", "id": 2, "fields": {"outerLayer": {"ref": 3},
            "innerLayer": {"ref": 4}, "material_": {"asset": "Candy/Sugar"}}}],
     "children": [
        {"name": "Outer", "id": 3, "position": [0.5, 0, 0], "children": [
            {"name": "O1", "position": [-1, 0, 0], "components": [
                {"type": "MeshFilter", "fields": {"primitive": "Cube"}}, {"type": "MeshRenderer"}]},
            {"name": "O2", "position": [1, 0, 0], "components": [
                {"type": "MeshFilter", "fields": {"primitive": "Cube"}}, {"type": "MeshRenderer"}]}]},
        {"name": "Inner", "id": 4, "position": [0, 0.3, 0], "children": [
            {"name": "I1", "components": [
                {"type": "MeshFilter", "fields": {"primitive": "Cube"}}, {"type": "MeshRenderer"}]}]}]},
    {"name": "Pool", "components": [
        {"type": "CandyParticles", "fields": {"particleReff": "Candy/Crumbs", "quantity": 3}}]}]})";

class CandyAuthoring : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names its components by type, so the types must be registered before it is
        // loaded.
        RegisterGameTypes();
        RegisterCandyTypes();
        assets_.Write("build.json", R"({"scenes": ["Model"]})");
        assets_.Write("scenes/Model.json", kScene);
        assets_.Write("resources/Candy/Sugar.json", R"({"asset": "Material", "fields": {}})");
        assets_.Write("resources/Candy/Crumbs.json", R"({"name": "Crumbs"})");
        // Created here and not with the fixture, because the build list, scene and resources must
        // already be in the folder.
        engine_.emplace(engine::EngineOptions{.assetsFolder = assets_.path()});
        ASSERT_TRUE(testing_support::LoadScene(*engine_, 0, kFrame));
        editor = engine_->FindObjectOfType<CandyEditor>();
        pool = engine_->FindObjectOfType<CandyParticles>();
    }

    // Declared before the engine and so destroyed after it: the files outlast the engine that
    // reads them.
    testing_support::TempFolder assets_;
    std::optional<engine::Engine> engine_;
    CandyEditor* editor = nullptr;
    CandyParticles* pool = nullptr;
};

TEST_F(CandyAuthoring, GetPatchesMakesEveryChildOfALayerAHeldPatchOfThatLayer) {
    editor->GetPatches();
    // The scene data gives the editor no candy, so this reference has to be filled in by code. The
    // assertion stops the test before the dereference below.
    ASSERT_NE(editor->candy, nullptr);
    const Candy& candy = *editor->candy;
    ASSERT_EQ(candy.outerPath.size(), 2U);
    ASSERT_EQ(candy.innerPath.size(), 1U);
    EXPECT_EQ(candy.outerPath[0]->gameObject().name(), "O1") << "in child order";
    EXPECT_EQ(candy.outerPath[1]->gameObject().name(), "O2");
    EXPECT_EQ(candy.outerPath[0]->type, CandyPatch::Type::Outer);
    EXPECT_EQ(candy.innerPath[0]->type, CandyPatch::Type::Inner);
    // The scene places the layers 0.5 to the side and 0.3 up; authoring brings both back to the
    // model's centre.
    EXPECT_EQ(editor->outerLayer->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(editor->innerLayer->transform().localPosition(), engine::Vector3::zero());
    for (const auto* path : {&candy.outerPath, &candy.innerPath}) {
        for (const engine::Ref<CandyPatch>& patch : *path) {
            SCOPED_TRACE(patch->gameObject().name());
            EXPECT_EQ(patch->candy, &candy);
            ASSERT_NE(patch->rb, nullptr);
            ASSERT_NE(patch->collider_, nullptr);
            // The body must sit on the piece itself, not on its layer or the model, or the pieces
            // could not come loose one by one.
            EXPECT_EQ(&patch->rb->gameObject(), &patch->gameObject());
            EXPECT_NE(patch->collider_->sharedMesh(), nullptr) << "shaped by the piece's mesh";
            EXPECT_TRUE(patch->rb->isKinematic()) << "held, not falling while authored";
            EXPECT_TRUE(patch->collider_->isTrigger());
            const auto* renderer = patch->gameObject().GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer->sharedMaterial(), nullptr);
            EXPECT_EQ(renderer->sharedMaterial()->name(), "Candy/Sugar");
        }
    }
    engine_->Step(kFrame);
    // The model stands at height 1 and its outer layer adds nothing to that, so a piece still at 1
    // after a step has not begun to fall.
    EXPECT_FLOAT_EQ(candy.outerPath[0]->transform().position().y, 1.0F);

    // Switched off by hand, so that the true value below can only come from MeshSetting.
    candy.innerPath[0]->collider_->SetConvex(false);
    editor->MeshSetting();
    EXPECT_TRUE(candy.innerPath[0]->collider_->convex());
}

TEST_F(CandyAuthoring, AModelWithoutLayersIsReportedAndLeftAlone) {
    engine::LogCapture log;
    // Only the outer layer is taken away. The inner one must still be authored, which the single
    // inner patch at the end shows.
    editor->outerLayer.Reset();
    editor->GetPatches();
    EXPECT_TRUE(log.ContainsPart("CandyEditor has no outerLayer"));
    EXPECT_TRUE(editor->candy->outerPath.empty());
    EXPECT_EQ(editor->candy->innerPath.size(), 1U);
}

TEST_F(CandyAuthoring, CreateParticeReplacesThePoolWithReadyCopies) {
    pool->CreatePartice();
    ASSERT_EQ(pool->candyParticle.size(), 3U);
    // A Ref compares equal to null once its object is destroyed, so this one tells later whether
    // the first set of copies really went.
    const engine::Ref<engine::GameObject> first = pool->candyParticle[0];
    for (const engine::Ref<engine::GameObject>& effect : pool->candyParticle) {
        EXPECT_FALSE(effect->activeSelf()) << "ready, not playing";
        EXPECT_EQ(effect->transform().parent(), &pool->transform());
    }
    pool->CreatePartice();
    // Lets the destruction finish before the children are counted: three are expected, where
    // keeping the old copies would give six.
    engine_->Step(kFrame);
    EXPECT_EQ(pool->candyParticle.size(), 3U);
    EXPECT_EQ(first, nullptr) << "the old copies are gone";
    EXPECT_EQ(pool->transform().childCount(), 3U);

    pool->DestoryAll();
    engine_->Step(kFrame);
    // The list and the children are checked separately, since clearing one does not by itself
    // clear the other.
    EXPECT_TRUE(pool->candyParticle.empty());
    EXPECT_EQ(pool->transform().childCount(), 0U);
}

TEST_F(CandyAuthoring, AMissingEffectTemplateIsReportedAndLeavesThePoolEmpty) {
    engine::LogCapture log;
    // No resource was written under this path. The quantity is still 3, so the empty pool comes
    // from the missing template alone.
    pool->particleReff = "Candy/Nothing";
    pool->CreatePartice();
    EXPECT_TRUE(pool->candyParticle.empty());
    EXPECT_TRUE(log.ContainsPart("CandyParticles has no particleReff template"));
}

}  // namespace
