#pragma once

// Builds objects from scene data: a scene file's object list, a template, or a copy of live
// objects. Objects are made first and fields read second, so references may point anywhere in
// what is built; the lifecycle starts only when everything is in place.
//
// An object entry:
//   {"name": "Door", "id": 4, "tag": "Door", "layer": "Default", "active": true,
//    "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Door", "id": 5, "enabled": true, "fields": {...}}],
//    "children": [...]}
// A template instance:
//   {"template": "House", "id": 9, "name": ..., "position": ..., "active": ...,
//    "overrides": [{"path": "Door", "type": "Door", "fields": {...}}], "children": [...]}
// References: {"ref": 4}, {"ref": 9, "path": "Door/Bell"}, {"asset": "Name"}; ids are local to
// their file (a template's ids do not clash with the scene's).

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Template;
class Transform;

class SceneBuilder {
public:
    // Far deeper than any level nests its objects; beyond it the data is broken or hostile.
    static constexpr int kMaxDepth = 64;

    SceneBuilder(Engine& engine, std::string file, int sceneIndex);

    std::vector<GameObject*> BuildList(const nlohmann::json& objects, Transform* parent);
    GameObject* BuildOne(const nlohmann::json& object, Transform* parent);
    // Reads every field, then starts the lifecycle of the built roots.
    void Finish(const std::vector<GameObject*>& roots);

    int problems() const { return problems_; }

private:
    struct Scope {
        std::unordered_map<std::int64_t, Object*> ids;
    };
    struct PendingFields {
        Ref<Component> component;
        const nlohmann::json* fields;
        const Scope* scope;
        std::string file;
        std::string objectPath;
    };

    GameObject* Build(const nlohmann::json& node, Transform* parent, Scope& scope,
                      const std::string& file, const std::string& where);
    GameObject* BuildInstance(const nlohmann::json& node, Transform* parent, Scope& scope,
                              const std::string& file, const std::string& where);
    void ApplyObjectSettings(const nlohmann::json& node, GameObject& object,
                             const std::string& file);
    void BuildComponents(const nlohmann::json& list, GameObject& object, Scope& scope,
                         const std::string& file);
    void ApplyOverrides(const nlohmann::json& list, GameObject& root, const Scope& scope,
                        const std::string& file);
    void BuildChildren(const nlohmann::json& node, GameObject& object, Scope& scope,
                       const std::string& file);
    void Remember(const nlohmann::json& node, Object& object, Scope& scope, const std::string& file,
                  const std::string& where);
    Object* Resolve(const nlohmann::json& ref, const Scope& scope, std::string& problem) const;
    void Problem(const std::string& file, const std::string& where, const std::string& text);

    Engine& engine_;
    std::string file_;
    int sceneIndex_;
    std::deque<Scope> scopes_;
    std::vector<PendingFields> pending_;
    std::vector<std::shared_ptr<const Template>> templates_;
    // The templates being built, outermost first, to catch one that includes itself.
    std::vector<std::string> templateChain_;
    int depth_ = 0;
    int problems_ = 0;
};

}  // namespace engine
