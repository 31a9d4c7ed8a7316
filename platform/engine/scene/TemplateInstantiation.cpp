/*
 * Builds objects from a JSON tree, either a template's stored one or one written on the spot from
 * a live object. ObjectWriter numbers the whole hierarchy before it writes any of it, so a
 * reference to something further down already has its number. Both functions then hand the tree to
 * SceneBuilder: BuildOne makes the objects, and Finish comes last, once the root has its name with
 * the clone suffix.
 */
#include "platform/engine/scene/TemplateInstantiation.h"

#include <unordered_map>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/JsonFieldWriter.h"
#include "platform/engine/scene/SceneBuilder.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/Template.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr const char* kCloneSuffix = "(Clone)";

// Writes a live hierarchy in the node form that SceneBuilder reads. Only objects under the root
// given to the constructor can be written: at() throws for an id that was not numbered.
class ObjectWriter {
public:
    explicit ObjectWriter(const GameObject& root) { Number(root); }

    json Write(const GameObject& object) {
        const Transform& transform = object.transform();
        json node = {
            {"name", object.name()},
            {"id", local_.at(object.id())},
            {"tag", object.tag()},
            {"layer", object.layer()},
            {"active", object.activeSelf()},
            {"position", Vec(transform.localPosition())},
            {"rotation", Quat(transform.localRotation())},
            {"scale", Vec(transform.localScale())},
        };
        json components = json::array();
        for (const auto& component : object.components()) {
            // The transform is already in the node as position, rotation and scale, so it is not
            // listed again as a component.
            if (dynamic_cast<const Transform*>(component.get()) != nullptr) {
                continue;
            }
            // Copies are rebuilt by type name, so make sure the type can be found by it.
            TypeRegistry::Add(component->type());
            // The callback decides how each object reference in the fields is written, which is
            // what keeps links inside the copy.
            JsonFieldWriter writer([this](ObjectId id) { return RefTo(id); });
            component->Fields(writer);
            components.push_back({{"type", component->type().name},
                                  {"id", local_.at(component->id())},
                                  {"enabled", component->enabled()},
                                  {"fields", writer.result()}});
        }
        node["components"] = std::move(components);
        json children = json::array();
        for (const Transform* child : transform.children()) {
            children.push_back(Write(child->gameObject()));
        }
        node["children"] = std::move(children);
        return node;
    }

private:
    // Numbers depth first: the object, its components, then its children. The next number is the
    // map's size plus 1, so a root with two components takes 1, they take 2 and 3, and the first
    // child takes 4.
    void Number(const GameObject& object) {
        local_.emplace(object.id(), static_cast<std::int64_t>(local_.size()) + 1);
        for (const auto& component : object.components()) {
            local_.emplace(component->id(), static_cast<std::int64_t>(local_.size()) + 1);
        }
        for (const Transform* child : object.transform().children()) {
            Number(child->gameObject());
        }
    }

    // An id inside the copied hierarchy becomes its local number and so leads to the copy's
    // counterpart; any other is written as the live object's packed id and still names the
    // original.
    json RefTo(ObjectId id) const {
        if (auto it = local_.find(id); it != local_.end()) {
            return {{"ref", it->second}};
        }
        return {{"object", id.Packed()}};
    }

    static json Vec(Vector3 v) { return json::array({v.x, v.y, v.z}); }
    static json Quat(Quaternion q) { return json::array({q.x, q.y, q.z, q.w}); }

    std::unordered_map<ObjectId, std::int64_t> local_;
};

}  // namespace

// The new objects belong to the scene active at the time of the call. The result is null when the
// template's tree cannot be built, so callers must check it.
GameObject* InstantiateTemplate(Engine& engine, const Template& source, Transform* parent) {
    SceneBuilder builder(engine, source.file(), engine.scenes().activeIndex());
    GameObject* root = builder.BuildOne(source.root(), parent);
    if (root == nullptr) {
        Log::Error("Template " + source.name() + " could not be instantiated");
        return nullptr;
    }
    // Renamed before Finish, so that anything Finish runs sees the final name.
    root->SetName(source.name() + kCloneSuffix);
    builder.Finish({root});
    return root;
}

GameObject& CloneObject(Engine& engine, const GameObject& original, Transform* parent) {
    ObjectWriter writer(original);
    json node = writer.Write(original);
    node["name"] = original.name() + kCloneSuffix;
    // Without a parent, local values are world values, so the original's world pose replaces the
    // local one written above. A child at local (1, 0, 0) under an unrotated, unscaled parent at
    // (5, 0, 0) is copied to (6, 0, 0). With a parent given, the local pose is kept and applies
    // relative to that parent.
    if (parent == nullptr) {
        const Transform& transform = original.transform();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        node["position"] = json::array({position.x, position.y, position.z});
        node["rotation"] = json::array({rotation.x, rotation.y, rotation.z, rotation.w});
    }
    SceneBuilder builder(engine, "copy of " + original.name(), engine.scenes().activeIndex());
    GameObject* root = builder.BuildOne(node, parent);
    builder.Finish({root});
    return *root;
}

}  // namespace engine
