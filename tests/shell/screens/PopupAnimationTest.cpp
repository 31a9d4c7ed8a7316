/*
 * Checks PopupAnimation against popups with different parts missing. The fixture generates one
 * scene with a popup for each shape, and the tests call OnWindowAdded or OnWindowRemove and read
 * which triggers were set on the panel's and the backdrop's Animators. Frames are stepped by hand
 * at 60 per second, so the delay before a closed popup hides can be checked on either side of its
 * end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/UiTypes.h"
#include "shell/screens/PopupAnimation.h"
#include "shell/screens/ScreensTypes.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

using engine::Animator;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Triggers without transitions stay set, so a test can read what was fired.
constexpr const char* kController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "FadeIn", "type": "Trigger"}, {"name": "FadeOut", "type": "Trigger"},
                   {"name": "Close", "type": "Trigger"}],
    "states": [{"name": "Idle"}]}})";

// Says which parts a generated popup has. The Animator flags matter only where their part is
// present, since PopupObject adds an Animator inside the part it belongs to.
struct PopupShape {
    const char* name;
    bool window;
    bool windowAnimator;
    bool backdrop;
    bool backdropAnimator;
};

// A popup asking for every animation, with a panel and a backdrop as the shape says.
std::string PopupObject(const PopupShape& shape, int firstId) {
    const std::string animator =
        R"({"type": "Animator", "fields": {"controller": {"asset": "Popup"}}})";
    // A popup takes two consecutive ids, one for the panel and one for the image, even if a part
    // is left out. Callers must therefore space firstId by two.
    const int windowId = firstId;
    const int imageId = firstId + 1;
    std::string fields = R"("AnimateOnLoad": true, "AnimateOnDestroy": true,
                            "UseBackgroundFadeEffect": true)";
    std::string children;
    if (shape.window) {
        // The field and the child it refers to are added together, so a missing part leaves the
        // field out instead of leaving a reference to nothing.
        fields += R"(, "WindowContent": {"ref": )" + std::to_string(windowId) + "}";
        children += R"({"name": "Window", "id": )" + std::to_string(windowId) +
                    R"(, "components": [)" + (shape.windowAnimator ? animator : "") + "]}";
    }
    if (shape.backdrop) {
        fields += R"(, "BlackLayImage": {"ref": )" + std::to_string(imageId) + "}";
        // The comma is needed only when a Window was written before; a leading comma would break
        // the JSON for the shape without a window.
        children += std::string(children.empty() ? "" : ", ") +
                    R"({"name": "BlackLay", "components": [{"type": "Image", "id": )" +
                    std::to_string(imageId) + "}" +
                    (shape.backdropAnimator ? ", " + animator : "") + "]}";
    }
    return std::string(R"({"name": ")") + shape.name +
           R"(", "components": [{"type": "PopupAnimation", "fields": {)" + fields +
           R"(}}], "children": [)" + children + "]}";
}

// One complete popup, then four that each lack something: the whole panel, the panel's Animator,
// the whole backdrop, or the backdrop's Animator.
constexpr PopupShape kShapes[] = {
    {"Full", true, true, true, true},           {"NoWindow", false, false, true, true},
    {"StillWindow", true, false, true, true},   {"NoBackdrop", true, true, false, false},
    {"StillBackdrop", true, true, true, false},
};

class Popups : public ::testing::Test {
protected:
    // Registers the types and writes the files the engine will load; it returns a value so that it
    // can initialise a member.
    bool WriteAssets() const {
        engine::RegisterAnimationTypes();
        engine::RegisterUiTypes();
        RegisterScreensTypes();
        std::string objects;
        int nextId = 1;
        for (const PopupShape& shape : kShapes) {
            objects += (objects.empty() ? "" : ", ") + PopupObject(shape, nextId);
            // Matches the two ids PopupObject uses: the five popups start at 1, 3, 5, 7 and 9.
            nextId += 2;
        }
        assets.Write("build.json", R"({"scenes": ["Popups"]})");
        assets.Write("resources/Popup.json", kController);
        assets.Write("scenes/Popups.json", R"({"objects": [)" + objects + "]}");
        return true;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    // Loads the scene on the first call only. Later calls find objects in the same scene, so
    // changes a test has made to a popup are still there. An unknown name throws, because the
    // reference returned cannot be null.
    PopupAnimation& Loaded(const char* name) {
        if (engine.scenes().activeIndex() != 0) {
            testing_support::LoadScene(engine, 0, kFrame);
        }
        GameObject* object = engine.Find(name);
        if (object == nullptr) {
            throw std::runtime_error(std::string("no popup ") + name);
        }
        return *object->GetComponent<PopupAnimation>();
    }

    // A null Animator and an unknown trigger both count as not fired, so callers can pass an
    // Animator that may be missing.
    static bool Fired(const Animator* animator, const std::string& trigger) {
        if (animator == nullptr) {
            return false;
        }
        for (const auto& value : animator->parameterValues()) {
            if (value.name == trigger) {
                return value.boolValue;
            }
        }
        return false;
    }

    // The order of these members is the order of setup: the folder, then its files, then the
    // engine that reads them.
    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

TEST_F(Popups, MissingPartsSwitchOffOnlyTheAnimationsThatNeedThem) {
    struct Expected {
        const char* name;
        bool animates;
        bool fades;
    };
    // The panel decides the load and destroy animations and the backdrop decides the fade. A part
    // without its Animator counts the same as a missing part.
    const Expected cases[] = {
        {"Full", true, true},        {"NoWindow", false, true},      {"StillWindow", false, true},
        {"NoBackdrop", true, false}, {"StillBackdrop", true, false},
    };
    // The capture starts before the first load, because the warnings are logged as the popups come
    // to life.
    engine::LogCapture log;
    Loaded("Full");
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.name);
        const PopupAnimation& popup = Loaded(expected.name);
        EXPECT_EQ(popup.AnimateOnLoad, expected.animates);
        // Each popup asked for all three animations in its scene data, so a false here means the
        // component switched it off itself.
        EXPECT_EQ(popup.AnimateOnDestroy, expected.animates);
        EXPECT_EQ(popup.UseBackgroundFadeEffect, expected.fades);
        EXPECT_EQ(static_cast<bool>(popup.PopupAnimator), expected.animates);
    }
    EXPECT_TRUE(log.Contains(
        "PopupAnimation on StillWindow: WindowContent or its Animator is missing; the popup "
        "will not animate"));
    EXPECT_TRUE(log.Contains(
        "PopupAnimation on NoBackdrop: BlackLayImage or its Animator is missing; the backdrop "
        "will not fade"));

    // This popup keeps its backdrop fade but has no panel animation to wait for, so removing it
    // must hide it without reaching for the missing Animator.
    PopupAnimation& bare = Loaded("NoWindow");
    bare.OnWindowAdded();
    bare.OnWindowRemove();
    Frames(2);
    EXPECT_FALSE(bare.gameObject().activeSelf()) << "without a panel it just goes away";
}

TEST_F(Popups, AddingFadesTheBackdropInOnTheNextFrameOnlyWhenBothAnimationsAreOn) {
    struct Case {
        bool animateOnLoad;
        bool backgroundFade;
        bool fadesIn;
    };
    // Either switch alone is not enough: the fade-in needs both the load animation and the
    // background fade.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    PopupAnimation& popup = Loaded("Full");
    Animator& backdrop = *popup.BlackLayFadeAnimator;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "load " << c.animateOnLoad << " fade " << c.backgroundFade);
        // No transition consumes the trigger, so the one fired by the first case would still be
        // set and make the later cases look as if they had faded.
        backdrop.ResetTrigger("FadeIn");
        popup.AnimateOnLoad = c.animateOnLoad;
        popup.UseBackgroundFadeEffect = c.backgroundFade;
        popup.OnWindowAdded();
        // Straight after the call the trigger must still be unset; the fade starts one frame
        // later.
        EXPECT_FALSE(Fired(&backdrop, "FadeIn"));
        Frames(1);
        EXPECT_EQ(Fired(&backdrop, "FadeIn"), c.fadesIn);
        EXPECT_FALSE(Fired(popup.PopupAnimator.get(), "Close"));
    }
}

TEST_F(Popups, RemovingPlaysTheCloseAnimationsAndHidesThePopupAfterTheTransition) {
    struct Case {
        bool animateOnDestroy;
        bool backgroundFade;
        bool closes;
        bool fadesOut;
    };
    // The backdrop fades out only along with a close animation. With AnimateOnDestroy off, the
    // third case skips the fade although it is switched on.
    const Case cases[] = {
        {true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    PopupAnimation& popup = Loaded("Full");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "destroy " << c.animateOnDestroy << " fade " << c.backgroundFade);
        // The case before left the popup hidden. Showing it again also has to start with clear
        // triggers: the second case expects FadeOut unset although the first one fired it, and
        // nothing here resets it.
        popup.gameObject().SetActive(true);
        popup.AnimateOnDestroy = c.animateOnDestroy;
        popup.UseBackgroundFadeEffect = c.backgroundFade;
        popup.OnWindowRemove();
        EXPECT_EQ(Fired(popup.PopupAnimator.get(), "Close"), c.closes);
        EXPECT_EQ(Fired(popup.BlackLayFadeAnimator.get(), "FadeOut"), c.fadesOut);
        // Without a close animation there is no transition to wait for, so the timing checks below
        // do not apply.
        if (!c.closes) {
            EXPECT_FALSE(popup.gameObject().activeSelf()) << "hidden at once";
            continue;
        }
        // 11 frames are about 0.183 s, still inside the 0.2 s transition; two more make 13, about
        // 0.217 s, just past it.
        Frames(11);
        EXPECT_TRUE(popup.gameObject().activeSelf()) << "still closing after 0.18 s";
        Frames(2);
        EXPECT_FALSE(popup.gameObject().activeSelf()) << "hidden after 0.2 s";
    }
}

TEST_F(Popups, ThePausedGameHoldsTheCloseTransition) {
    PopupAnimation& popup = Loaded("Full");
    engine.time().SetTimeScale(0.0F);
    popup.OnWindowRemove();
    // Sixty frames are a full second of real stepping, five times the transition, yet the popup
    // stays because the wait runs on scaled time.
    Frames(60);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    engine.time().SetTimeScale(1.0F);
    // The wait starts from its beginning once time runs again: the popup is still there after 11
    // frames and gone after 13, as if the pause had not happened.
    Frames(11);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

}  // namespace
