#pragma once

// Making objects from a template, and copies of live objects. References inside what is
// copied point at the copies; references to anything outside stay as they were.

namespace engine {

class Engine;
class GameObject;
class Template;
class Transform;

GameObject* InstantiateTemplate(Engine& engine, const Template& source, Transform* parent);
GameObject& CloneObject(Engine& engine, const GameObject& original, Transform* parent);

}  // namespace engine
