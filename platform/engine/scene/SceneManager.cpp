/*
 * Turns the build list into scene names by index and changes scenes in two steps, driven by a
 * queue of loads. LoadSceneAsync only appends a request; AdvancePendingLoad parses the front
 * request's file into it; ActivateCompletedLoad takes a parsed and allowed request off the queue,
 * unloads the old objects and builds the new ones. Both steps look only at the front, so a held
 * load also holds back those behind it. A load that fails to parse leaves the queue before
 * anything is unloaded.
 */
#include "platform/engine/scene/SceneManager.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/JsonFieldReader.h"
#include "platform/engine/scene/JsonFile.h"
#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/SceneBuilder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr float kParsedProgress = 0.9F;

}  // namespace

SceneManager::SceneManager(Engine& engine, const fs::path& assetsFolder) : engine_(engine) {
    // Without an assets folder the list stays empty, so LoadSceneAsync refuses every index.
    if (assetsFolder.empty()) {
        return;
    }
    scenesFolder_ = assetsFolder / "scenes";
    ReadBuildList(assetsFolder / "build.json");
}

void SceneManager::ReadBuildList(const fs::path& file) {
    auto build = ReadJsonFile(file);
    if (!build) {
        return;
    }
    auto scenes = build->find("scenes");
    if (scenes == build->end() || !scenes->is_array()) {
        Log::Error(file.string() + ": expected a \"scenes\" list");
        return;
    }
    for (const auto& scene : *scenes) {
        if (scene.is_string() && IsSafeName(scene.get<std::string>())) {
            names_.push_back(scene.get<std::string>());
        } else if (scene.is_string()) {
            Log::Error(file.string() + ": scene name \"" + scene.get<std::string>() +
                       "\" is not allowed; it must stay inside the scenes folder");
            // The refused name still takes a slot, so the scenes after it keep their build index:
            // when the second of three names is refused, the third is still index 2.
            names_.emplace_back();
        } else {
            Log::Error(file.string() + ": scenes: expected scene names, got " + Excerpt(scene));
        }
    }
    if (auto layers = build->find("layers"); layers != build->end() && layers->is_array()) {
        std::vector<std::string> names;
        for (const auto& layer : *layers) {
            // A layer's position in the list is its number, so an entry that is not a string
            // becomes an empty name instead of being dropped.
            names.push_back(layer.is_string() ? layer.get<std::string>() : std::string{});
        }
        Layers::SetNames(names);
    }
}

std::string SceneManager::NameOf(int index) const {
    if (index < 0 || index >= sceneCount()) {
        return {};
    }
    return names_[static_cast<std::size_t>(index)];
}

int SceneManager::IndexOf(std::string_view name) const {
    // When a name is listed twice, the first index wins.
    auto it = std::ranges::find(names_, name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::Error("Scene " + std::to_string(index) + " is not in the build list (" +
                   std::to_string(sceneCount()) + " scenes)");
        return nullptr;
    }
    // The queue and the caller share the load, so dropping the returned pointer does not cancel
    // it.
    auto load = std::make_shared<SceneLoad>();
    load->sceneIndex_ = index;
    queue_.push_back(load);
    return load;
}

void SceneManager::AdvancePendingLoad() {
    // Content at the front means it is parsed and waits for activation; nothing behind it is read
    // until it is popped.
    if (queue_.empty() || queue_.front()->content_) {
        return;
    }
    SceneLoad& load = *queue_.front();
    const std::string name = NameOf(load.sceneIndex_);
    const fs::path file = scenesFolder_ / (name + ".json");
    auto content = IsSafeName(name) ? ReadJsonFile(file) : std::nullopt;
    if (!content || !content->is_object() || !content->contains("objects")) {
        if (content) {
            Log::Error(file.string() + ": expected an object with an \"objects\" list");
        }
        Log::Error("Scene " + std::to_string(load.sceneIndex_) + " \"" + name +
                   "\" could not be loaded; the current scene stays");
        // Both flags are set, so a caller polling isDone() stops waiting and can then ask
        // failed(). Progress stays at 0.
        load.failed_ = true;
        load.done_ = true;
        queue_.pop_front();
        return;
    }
    load.content_ = std::move(content);
    load.progress_ = kParsedProgress;
}

void SceneManager::ActivateCompletedLoad() {
    if (queue_.empty() || !queue_.front()->content_ || !queue_.front()->allowActivation_) {
        return;
    }
    // The pointer is copied before the pop, as the queue may hold the last reference to a load
    // still used below.
    std::shared_ptr<SceneLoad> load = queue_.front();
    queue_.pop_front();
    const int index = load->sceneIndex_;
    const std::string name = NameOf(index);

    // The old objects go while active_ still names their scene; it changes before the build, so
    // the new objects are made under the new index.
    engine_.UnloadSceneObjects();
    active_ = index;
    SceneBuilder builder(engine_, (scenesFolder_ / (name + ".json")).string(), index);
    const auto roots = builder.BuildList((*load->content_)["objects"], nullptr);
    Log::Info("Loaded scene " + std::to_string(index) + " \"" + name + "\"");
    builder.Finish(roots);

    // The parsed JSON can be large and is not needed once the objects exist. The load reports done
    // only after Finish has returned.
    load->content_.reset();
    load->progress_ = 1.0F;
    load->done_ = true;
}

}  // namespace engine
