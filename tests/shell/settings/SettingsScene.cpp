/*
 * Builds the scene files for the settings and sound tests as JSON text and runs them in an engine.
 * The constructor registers the component types and writes sounds, clip assets and scenes, so that
 * a launch finds all of them on disk. A launch then replaces the store and the engine, and steps
 * frames until the scene is loaded. The objects refer to each other by number, so ids and refs in
 * the text must agree.
 */
#include "tests/shell/settings/SettingsScene.h"

#include <stdexcept>

#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/engine/view/ViewTypes.h"
#include "shell/settings/Setting.h"
#include "shell/settings/SettingsTypes.h"
#include "tests/platform/engine/audio/WavBytes.h"

namespace settings_test {
namespace {

// A rectangle given by its bottom left corner.
std::string Box(int x, int y) {
    // Anchors and pivot at zero make anchoredPosition the corner itself. Box(20, 1160) covers 20
    // to 220 and 1160 to 1260, so its centre is (120, 1210), which is kSettingsButton; moving a
    // box means moving its constant in the header.
    return R"({"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [200, 100]}})";
}

// A button whose click calls the named operation on the object with the id target. Names are
// pasted in without escaping, so they must not contain quotes or backslashes.
std::string ButtonObject(const std::string& name, int id, int x, int y, int target,
                         const std::string& operation) {
    return R"({"name": ")" + name + R"(", "id": )" + std::to_string(id) + R"(, "components": [)" +
           Box(x, y) +
           R"(, {"type": "Image"}, {"type": "Button", "fields": {"onClick": {"calls": [
               {"target": {"ref": )" +
           std::to_string(target) + R"(}, "operation": ")" + operation + R"("}]}}}]})";
}

// The tag lets tests find the main camera, and the listener on it is what the global volume works
// through.
constexpr const char* kCamera = R"({"name": "Main Camera", "tag": "MainCamera",
    "position": [0, 1, -10], "components": [{"type": "Camera"}, {"type": "AudioListener"}]})";

// Two entries for a components list, without the brackets, so both scenes can put them inside
// their own.
constexpr const char* kCanvas =
    R"({"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}},
    {"type": "RectTransform"})";

std::string MenuScene(const SceneOptions& options) {
    // Only the opening sound is set, which leaves the closing button with nothing to play. "Coin"
    // is listed twice with different clips, so a lookup shows which entry it takes.
    const std::string audio = R"({"name": "Audio", "id": 1, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": false}},
        {"type": "SoundManager", "fields": {"audioSource": {"ref": 1}}},
        {"type": "AudioManager", "fields": {"audioSource": {"ref": 1},
            "isSoundEnabled": )" +
                              std::string(options.popupSoundEnabled ? "true" : "false") +
                              R"(, "activatePopUp": {"asset": "Sounds/Open"}}},
        {"type": "AudioClips", "fields": {"sounds": [
            {"name": "Coin", "audioClip": {"asset": "Sounds/Coin"}},
            {"name": "Open", "audioClip": {"asset": "Sounds/Open"}},
            {"name": "Coin", "audioClip": {"asset": "Sounds/Open"}}]}}]})";
    // The pictures are in the order off, on, because the switch's state of 0 or 1 is the index.
    const std::string settings = R"({"name": "Settings", "id": 10, "components": [)" +
                                 Box(20, 1160) + R"(, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": {"calls": [
            {"target": {"ref": 10}, "operation": "SettingButton"}]}}},
        {"type": "Setting", "fields": {
            "soundIcon": {"ref": 21}, "soundIconSprite": ["SoundOff", "SoundOn"],
            "vibrationIcon": {"ref": 31},
            "vibrationIconSprite": ["VibrationOff", "VibrationOn"],
            "dropDown": {"ref": 40}}}]})";
    // The sound and vibration buttons are children of the drop-down, yet their clicks go to object
    // 10, which stays active when the drop-down is hidden.
    const std::string dropDown = R"({"name": "DropDown", "id": 40, "active": )" +
                                 std::string(options.dropDownActive ? "true" : "false") +
                                 R"(, "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [)" +
                                 ButtonObject("Sound", 21, 20, 1040, 10, "SetSound") + "," +
                                 ButtonObject("Vibration", 31, 20, 920, 10, "SetVibration") + "]}";
    // The popup buttons lie outside the drop-down, so they can be clicked without opening it; both
    // call object 1, the audio object.
    return R"({"objects": [)" + std::string(kCamera) + "," + audio +
           R"(, {"name": "Canvas", "components": [)" + kCanvas + R"(], "children": [)" + settings +
           "," + dropDown + "," + ButtonObject("Open Popup", 50, 500, 100, 1, "ActivatePopUp") +
           "," + ButtonObject("Close Popup", 51, 500, 220, 1, "DisablePopUp") + "]}]}";
}

// Icon arrays of the wrong length, a missing icon and panel, and a source-less sound manager.
std::string BrokenScene() {
    // The settings object has no Button here, so tests of this scene call its component directly.
    return R"({"objects": [)" + std::string(kCamera) + R"(,
        {"name": "Audio", "components": [{"type": "SoundManager"}, {"type": "AudioManager"}]},
        {"name": "Canvas", "components": [)" +
           kCanvas + R"(], "children": [
            {"name": "Settings", "components": [{"type": "Setting", "fields": {
                "soundIcon": {"ref": 21}, "soundIconSprite": ["SoundOff"]}}]},
            {"name": "Sound", "id": 21, "components": [)" +
           Box(20, 1040) + R"(, {"type": "Image", "fields": {"sprite": "Unchanged"}}]}]}]})";
}

}  // namespace

SettingsScene::SettingsScene() {
    // Types are registered before a scene is loaded, since the scene files name them as text.
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    engine::RegisterViewTypes();
    RegisterSettingsTypes();
    // Two seconds long, so a sound is still playing when a test looks.
    const std::string wav = testing_support::Wav(
        {.frequency = 100}, testing_support::Samples16(std::vector<std::int16_t>(200, 1000)));
    // Both files hold the same bytes, so tests tell the sounds apart by their clip and not by what
    // is heard.
    folder_.Write("assets/sounds/coin.wav", wav);
    folder_.Write("assets/sounds/open.wav", wav);
    folder_.Write("assets/resources/Sounds/Coin.json",
                  R"({"asset": "AudioClip", "fields": {"file": "sounds/coin.wav"}})");
    folder_.Write("assets/resources/Sounds/Open.json",
                  R"({"asset": "AudioClip", "fields": {"file": "sounds/open.wav"}})");
    // The order gives the numbers passed to Launch: 0 is Menu, 1 is Broken.
    folder_.Write("assets/build.json", R"({"scenes": ["Menu", "Broken"]})");
    // Default scenes are written at once, so a test can launch without writing any itself.
    WriteScenes();
}

void SettingsScene::WriteScenes(const SceneOptions& options) const {
    folder_.Write("assets/scenes/Menu.json", MenuScene(options));
    folder_.Write("assets/scenes/Broken.json", BrokenScene());
}

void SettingsScene::Launch(int scene) {
    // The engine goes first because it holds a plain pointer to the store, and the store is closed
    // before its file is opened again.
    engine_.reset();
    store_.reset();
    // A new process: the shared switches start on again.
    Setting::soundState = 1;
    Setting::vibrationState = 1;
    // Reading the file afresh means that only values which were really stored carry over from the
    // last run.
    store_ = engine::services::KeyValueStore::Open(prefsFile_);
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{.assetsFolder = folder_.path() / "assets", .prefs = store_.get()});
    // A null handle means that the load could not begin, and the exception ends the test instead
    // of leaving it without a scene.
    auto load = engine_->scenes().LoadSceneAsync(scene);
    if (!load) {
        throw std::runtime_error("the scene does not load");
    }
    // Frames are stepped until the load is done, so callers get a scene they can search and click
    // right away.
    while (!load->isDone()) {
        Frame();
    }
}

void SettingsScene::Click(engine::Vector2 at) {
    engine::InputSystem& input = engine_->System<engine::InputSystem>();
    // Press and release each get a frame of their own, so the engine sees the pointer down before
    // it sees it up. The position is in screen pixels.
    input.PressPointer(at);
    Frame();
    input.ReleasePointer();
    Frame();
}

engine::Ref<engine::AudioClip> SettingsScene::Clip(const std::string& name) {
    // The name is the path under the resources folder without its ending, such as "Sounds/Coin".
    // An unknown name throws here, so a misspelt clip isn't mistaken for silence.
    auto* clip = engine_->resources().LoadAsset<engine::AudioClip>(name);
    if (clip == nullptr) {
        throw std::runtime_error("no clip " + name);
    }
    return clip;
}

}  // namespace settings_test
