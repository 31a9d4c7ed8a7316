/*
 * Builds game objects from JSON in two passes. BuildList or BuildOne walks the nodes, creates
 * objects and components, records their ids in a scope and queues the component fields; Finish
 * then reads the queue, resolves references against those scopes and completes construction. A
 * template goes through the same walk with a scope of its own, and the instance's settings and
 * overrides are laid over the result. The queue points into the JSON instead of copying it, so the
 * JSON passed in must stay alive and unchanged until Finish. Bad data is logged and counted while
 * the rest is still built.
 */
#include "platform/engine/scene/SceneBuilder.h"

#include <algorithm>
#include <set>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/JsonFieldReader.h"
#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/Template.h"

namespace engine {

using nlohmann::json;

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {
    "name",     "id",       "tag",   "layer",      "active",
    "position", "rotation", "scale", "components", "children"};
// An instance takes "overrides" where a plain object takes "components"; a "components" key on an
// instance is therefore not read and draws the unknown key warning.
const std::set<std::string, std::less<>> kInstanceKeys = {
    "template", "name",     "id",    "tag",       "layer",   "active",
    "position", "rotation", "scale", "overrides", "children"};

// Counts one level of nesting while it lives.
class DepthStep {
public:
    explicit DepthStep(int& depth) : depth_(depth) { ++depth_; }
    ~DepthStep() { --depth_; }
    // A copy would lower the count on destruction without ever having raised it.
    DepthStep(const DepthStep&) = delete;
    DepthStep& operator=(const DepthStep&) = delete;

private:
    int& depth_;
};

// Spells out a template cycle for the log: the chain House, Door with House as the last name gives
// "House > Door > House".
std::string Joined(const std::vector<std::string>& names, const std::string& last) {
    std::string text;
    for (const std::string& name : names) {
        text += name + " > ";
    }
    return text + last;
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::string file, int sceneIndex)
    : engine_(engine), file_(std::move(file)), sceneIndex_(sceneIndex) {
    // The first scope holds the ids of the file itself; each template instance adds another behind
    // it. A deque is needed because growing it at the end leaves references to its elements valid,
    // and both the recursion and the queued fields hold such references.
    scopes_.emplace_back();
}

// Counts the problem as well as logging it. The total is complete only after Finish, which adds
// the problems found while reading fields.
void SceneBuilder::Problem(const std::string& file, const std::string& where,
                           const std::string& text) {
    ++problems_;
    Log::Error(file + ": " + where + ": " + text);
}

std::vector<GameObject*> SceneBuilder::BuildList(const json& objects, Transform* parent) {
    std::vector<GameObject*> built;
    if (!objects.is_array()) {
        Problem(file_, "objects", "expected a list of objects");
        return built;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Entries that fail are left out, so positions in the result need not match those in the
        // list: with a bad second entry of three, the third object is at index 1.
        if (GameObject* object = Build(objects[i], parent, scopes_.front(), file_,
                                       "objects[" + std::to_string(i) + "]")) {
            built.push_back(object);
        }
    }
    return built;
}

GameObject* SceneBuilder::BuildOne(const json& object, Transform* parent) {
    return Build(object, parent, scopes_.front(), file_, "root");
}

// Builds one node with everything below it, or returns null once the problem is logged. The where
// text names the node by its place in the JSON, since it has no hierarchy path until its object
// exists.
GameObject* SceneBuilder::Build(const json& node, Transform* parent, Scope& scope,
                                const std::string& file, const std::string& where) {
    if (!node.is_object()) {
        Problem(file, where, "expected an object, got " + Excerpt(node));
        return nullptr;
    }
    // Raised before the test, so level 64 is built and level 65 is refused; every return lowers it
    // again. A template instance uses two levels, one for its own node and one for the template's
    // root.
    const DepthStep step(depth_);
    if (depth_ > kMaxDepth) {
        Problem(file, where,
                "objects nest deeper than " + std::to_string(kMaxDepth) + " levels; skipped");
        return nullptr;
    }
    if (node.contains("template")) {
        return BuildInstance(node, parent, scope, file, where);
    }
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            Problem(file, where, "name: expected a string");
        }
    }
    // Created in a state where its lifecycle has not begun; CompleteConstruction in Finish starts
    // it once all fields are read.
    GameObject& object = engine_.CreateUnderConstruction(name, parent, sceneIndex_);
    const std::string path = object.transform().HierarchyPath();
    Remember(node, object, scope, file, path);
    ApplyObjectSettings(node, object, file);
    if (auto it = node.find("components"); it != node.end()) {
        BuildComponents(*it, object, scope, file);
    }
    BuildChildren(node, object, scope, file);
    // Unknown keys are only a warning and do not add to the problem count.
    for (const auto& [key, value] : node.items()) {
        if (!kObjectKeys.contains(key)) {
            Log::Warning(file + ": " + path + ": unknown key " + key);
        }
    }
    return &object;
}

// Builds the template's root as an ordinary node, then treats this node as a layer on top of it.
// What the instance leaves out keeps the template's value.
GameObject* SceneBuilder::BuildInstance(const json& node, Transform* parent, Scope& scope,
                                        const std::string& file, const std::string& where) {
    const json& templateName = node["template"];
    if (!templateName.is_string()) {
        Problem(file, where, "template: expected a template name");
        return nullptr;
    }
    const std::string name = templateName.get<std::string>();
    // The chain holds only the templates now being built, so the same template may be used many
    // times side by side but not within itself.
    if (std::ranges::find(templateChain_, name) != templateChain_.end()) {
        Problem(file, where,
                "template " + name + " includes itself (" + Joined(templateChain_, name) +
                    "); skipped");
        return nullptr;
    }
    auto source = engine_.resources().LoadTemplate(name);
    if (!source) {
        Problem(file, where, "missing template " + name);
        return nullptr;
    }
    // Keeps the template's JSON alive until the builder goes, because queued fields point into it.
    templates_.push_back(source);
    Scope& inner = scopes_.emplace_back();
    templateChain_.push_back(name);
    // Ids inside the template go to the inner scope and its messages name the template's file, so
    // two instances of one template never clash over ids.
    GameObject* root = Build(source->root(), parent, inner, source->file(), "root");
    // Removed before the instance's own children are built: they come from the outer file and may
    // use this same template again.
    templateChain_.pop_back();
    if (root == nullptr) {
        return nullptr;
    }
    if (auto it = node.find("name"); it != node.end() && it->is_string()) {
        // Renamed before the path is taken, so the messages below show the final name.
        root->SetName(it->get<std::string>());
    }
    const std::string path = root->transform().HierarchyPath();
    // The root can thus be known twice, by the template's id in the inner scope and by the
    // instance's id in the outer one.
    Remember(node, *root, scope, file, path);
    ApplyObjectSettings(node, *root, file);
    if (auto it = node.find("overrides"); it != node.end()) {
        // Given the outer scope, so a reference inside an override uses the ids of the file that
        // wrote it. Running before BuildChildren means a path reaches the template's objects but
        // not children added by this instance.
        ApplyOverrides(*it, *root, scope, file);
    }
    BuildChildren(node, *root, scope, file);
    for (const auto& [key, value] : node.items()) {
        if (!kInstanceKeys.contains(key)) {
            Log::Warning(file + ": " + path + ": unknown key " + key);
        }
    }
    return root;
}

// Makes an object or component available to Resolve under its id. Both kinds share one number
// space within a scope, so an object and a component may not both be 4.
void SceneBuilder::Remember(const json& node, Object& object, Scope& scope, const std::string& file,
                            const std::string& where) {
    auto it = node.find("id");
    if (it == node.end()) {
        return;
    }
    if (!it->is_number_integer()) {
        Problem(file, where, "id: expected a whole number");
        return;
    }
    // emplace does not replace an entry: on a duplicate the first holder keeps the id and
    // references go to it.
    if (!scope.ids.emplace(it->get<std::int64_t>(), &object).second) {
        Problem(file, where, "id " + Excerpt(*it) + " is used twice");
    }
}

// Touches only the settings whose keys are present. For a template's root it runs twice, first
// with the template's node and then with the instance's, so the later values win.
void SceneBuilder::ApplyObjectSettings(const json& node, GameObject& object,
                                       const std::string& file) {
    const std::string path = object.transform().HierarchyPath();
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) {
            object.SetTag(it->get<std::string>());
        } else {
            Problem(file, path, "tag: expected a string");
        }
    }
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = -1;
        // The range is checked at 64 bits, before narrowing; otherwise 4294967296 could be cut
        // down to 0 and pass as a layer. Numbers out of range, unknown names and other JSON types
        // all leave -1 and are reported below.
        if (it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
            it->get<std::int64_t>() < Layers::kCount) {
            layer = static_cast<int>(it->get<std::int64_t>());
        } else if (it->is_string()) {
            layer = Layers::NameToLayer(it->get<std::string>());
        }
        if (layer >= 0 && layer < Layers::kCount) {
            object.SetLayer(layer);
        } else {
            Problem(file, path, "layer: no layer " + Excerpt(*it));
        }
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) {
            object.SetActive(it->get<bool>());
        } else {
            Problem(file, path, "active: expected true or false");
        }
    }
    Transform& transform = object.transform();
    if (auto it = node.find("position"); it != node.end()) {
        Vector3 position;
        if (ReadVector3(*it, position)) {
            transform.SetLocalPosition(position);
        } else {
            Problem(file, path, "position: expected [x, y, z] of numbers that fit a float");
        }
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        Quaternion rotation;
        if (ReadRotation(*it, rotation)) {
            transform.SetLocalRotation(rotation);
        } else {
            Problem(file, path, "rotation: expected Euler degrees [x, y, z] or [x, y, z, w]");
        }
    }
    if (auto it = node.find("scale"); it != node.end()) {
        Vector3 scale;
        if (ReadVector3(*it, scale)) {
            transform.SetLocalScale(scale);
        } else {
            Problem(file, path, "scale: expected [x, y, z] of numbers that fit a float");
        }
    }
}

// Adds the listed components in order, skipping bad entries. Fields are only queued, because a
// reference in them may name an object that has not been built yet.
void SceneBuilder::BuildComponents(const json& list, GameObject& object, Scope& scope,
                                   const std::string& file) {
    const std::string path = object.transform().HierarchyPath();
    if (!list.is_array()) {
        Problem(file, path, "components: expected a list");
        return;
    }
    for (const json& entry : list) {
        const auto typeName = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeName == entry.end() || !typeName->is_string()) {
            Problem(file, path, "components: each entry needs a \"type\"");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(typeName->get<std::string>());
        // A type can be registered without being a component; it then has no createComponent and
        // is reported like an unknown name.
        if (type == nullptr || type->createComponent == nullptr) {
            Problem(file, path, "unknown component type " + typeName->get<std::string>());
            continue;
        }
        Component* component = object.AddComponent(*type);
        if (component == nullptr) {
            continue;
        }
        // Registered before its fields are read, so other components, or this one itself, can
        // refer to it.
        Remember(entry, *component, scope, file, path + " " + type->name);
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (enabled->is_boolean()) {
                component->enabled_ = enabled->get<bool>();
            } else {
                Problem(file, path, type->name + ".enabled: expected true or false");
            }
        }
        if (auto fields = entry.find("fields"); fields != entry.end()) {
            // Stores addresses of the JSON value and the scope, not copies; both must stay where
            // they are until Finish.
            pending_.push_back({component, &*fields, &scope, file, path});
        }
    }
}

// Changes components the template has already made and never adds one. An entry without a usable
// "path" applies to the instance's root.
void SceneBuilder::ApplyOverrides(const json& list, GameObject& root, const Scope& scope,
                                  const std::string& file) {
    const std::string rootPath = root.transform().HierarchyPath();
    if (!list.is_array()) {
        Problem(file, rootPath, "overrides: expected a list");
        return;
    }
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Problem(file, rootPath, "overrides: each entry needs a \"type\"");
            continue;
        }
        Transform* target = &root.transform();
        if (auto path = entry.find("path"); path != entry.end() && path->is_string()) {
            target = root.transform().Find(path->get<std::string>());
            if (target == nullptr) {
                Problem(file, rootPath, "overrides: no child " + Excerpt(*path));
                continue;
            }
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        Component* component = type != nullptr ? target->gameObject().GetComponent(*type) : nullptr;
        if (component == nullptr) {
            Problem(file, target->HierarchyPath(), "overrides: no component " + typeName);
            continue;
        }
        if (auto enabled = entry.find("enabled"); enabled != entry.end() && enabled->is_boolean()) {
            component->enabled_ = enabled->get<bool>();
        }
        if (auto fields = entry.find("fields"); fields != entry.end()) {
            // Queued behind the template's own fields for the same component, so Finish reads the
            // override second and its values land on top.
            pending_.push_back({component, &*fields, &scope, file, target->HierarchyPath()});
        }
    }
}

void SceneBuilder::BuildChildren(const json& node, GameObject& object, Scope& scope,
                                 const std::string& file) {
    auto it = node.find("children");
    if (it == node.end()) {
        return;
    }
    if (!it->is_array()) {
        Problem(file, object.transform().HierarchyPath(), "children: expected a list");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        // The result is not needed: a child that fails has been reported, and its siblings are
        // still built. The place reads like "Yard/children[2]" for the third child of Yard.
        Build((*it)[i], &object.transform(), scope, file,
              object.transform().HierarchyPath() + "/children[" + std::to_string(i) + "]");
    }
}

// Tries the three forms in the order "asset", "object", "ref", and the first that fits decides. A
// null result normally comes with a text in problem for the field reader to report.
Object* SceneBuilder::Resolve(const json& ref, const Scope& scope, std::string& problem) const {
    if (!ref.is_object()) {
        problem = "expected a reference such as {\"ref\": 3}, got " + Excerpt(ref);
        return nullptr;
    }
    if (auto asset = ref.find("asset"); asset != ref.end() && asset->is_string()) {
        // On failure problem stays empty, as LoadAsset writes its own log line.
        return engine_.resources().LoadAsset(asset->get<std::string>(), TypeOf<Asset>());
    }
    if (auto external = ref.find("object");
        external != ref.end() && external->is_number_unsigned()) {
        // Names a live object by its packed id, which is looked up outside the scopes and so can
        // reach objects this builder did not make.
        Object* found = Object::Resolve(ObjectId::FromPacked(external->get<std::uint64_t>()));
        if (found == nullptr) {
            problem = "the referenced object no longer exists";
        }
        return found;
    }
    auto local = ref.find("ref");
    if (local == ref.end() || !local->is_number_integer()) {
        problem = "expected a reference such as {\"ref\": 3}, got " + Excerpt(ref);
        return nullptr;
    }
    auto found = scope.ids.find(local->get<std::int64_t>());
    if (found == scope.ids.end()) {
        problem = "missing reference: no object or component has id " + Excerpt(*local);
        return nullptr;
    }
    Object* target = found->second;
    // The path starts at the object with that id, or at the object owning the component with that
    // id, and the result is a game object. With {"ref": 9, "path": "Door/Bell"}, id 9 gives the
    // starting transform and Bell's game object is returned.
    if (auto path = ref.find("path"); path != ref.end() && path->is_string()) {
        Transform* base = nullptr;
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            base = &object->transform();
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            base = &component->transform();
        }
        Transform* child = base != nullptr ? base->Find(path->get<std::string>()) : nullptr;
        if (child == nullptr) {
            problem =
                "missing reference: no child " + Excerpt(*path) + " under id " + Excerpt(*local);
            return nullptr;
        }
        return &child->gameObject();
    }
    return target;
}

// Must follow the build calls, while their JSON still exists. By now every id of every scope is
// known, so references work forwards, backwards and between siblings.
void SceneBuilder::Finish(const std::vector<GameObject*>& roots) {
    for (const PendingFields& pending : pending_) {
        Component* component = pending.component.get();
        // The queue holds a Ref, which gives null if the component has gone since it was queued;
        // its fields are then dropped.
        if (component == nullptr) {
            continue;
        }
        const Scope& scope = *pending.scope;
        JsonFieldReader reader(*pending.fields,
                               {pending.file, pending.objectPath, component->type().name},
                               [this, &scope](const json& ref, std::string& problem) {
                                   return Resolve(ref, scope, problem);
                               });
        component->Fields(reader);
        reader.ReportUnknownKeys();
        problems_ += reader.problems();
    }
    // Emptied so that a second Finish would not read these fields again, or follow pointers into
    // JSON that may be gone.
    pending_.clear();
    // Comes after the loop so that no object starts its lifecycle while another still waits for
    // its fields.
    engine_.CompleteConstruction(roots);
}

}  // namespace engine
