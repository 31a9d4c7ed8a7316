#pragma once

// The build list and scene changes. Scenes are JSON files under the assets' scenes/ folder,
// listed in order by build.json; a scene's index there is its build index.
//
// A scene load takes two frames: at the end of the frame it was asked for, the file is read
// and parsed (progress 0.9); at the start of the next, the current scene's objects are
// destroyed (keep-alive objects stay), the new ones are built and enabled (progress 1, done)
// and the change is logged. Loads asked for while one is under way follow it in order. A load
// whose activation is held stays at 0.9, parsed, until it is allowed (a loading screen that wants
// its bar seen).

#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class SceneLoad {
public:
    int sceneIndex() const { return sceneIndex_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allowed) { allowActivation_ = allowed; }

private:
    friend class SceneManager;

    int sceneIndex_ = -1;
    float progress_ = 0.0F;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    std::optional<nlohmann::json> content_;
};

class SceneManager {
public:
    SceneManager(Engine& engine, const std::filesystem::path& assetsFolder);

    int sceneCount() const { return static_cast<int>(names_.size()); }
    int activeIndex() const { return active_; }
    std::string activeName() const { return NameOf(active_); }
    std::string NameOf(int index) const;
    // -1 when the build list has no scene of that name.
    int IndexOf(std::string_view name) const;

    // Null (with a log line) for an index outside the build list.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index);

    // Frame hooks, called by the engine.
    void ActivateCompletedLoad();
    void AdvancePendingLoad();

private:
    void ReadBuildList(const std::filesystem::path& file);

    Engine& engine_;
    std::filesystem::path scenesFolder_;
    std::vector<std::string> names_;
    std::deque<std::shared_ptr<SceneLoad>> queue_;
    int active_ = -1;
};

}  // namespace engine
