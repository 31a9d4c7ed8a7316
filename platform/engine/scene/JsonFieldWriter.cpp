/*
 * Builds a JSON tree from the fields a component presents. Simple values go straight into the
 * innermost open container, or into the root if none is open. A list or record is built aside on a
 * stack and moved into its parent when it closes, so Begin and End calls must pair up.
 */
#include "platform/engine/scene/JsonFieldWriter.h"

namespace engine {

using nlohmann::json;

JsonFieldWriter::JsonFieldWriter(RefWriter refWriter) : refWriter_(std::move(refWriter)) {
}

void JsonFieldWriter::Put(std::string_view name, json value) {
    json& container = open_.empty() ? root_ : open_.back();
    // List elements have no key; their order alone identifies them when read back.
    if (container.is_array()) {
        container.push_back(std::move(value));
    } else {
        container[std::string(name)] = std::move(value);
    }
}

void JsonFieldWriter::Open(std::string_view name, json container) {
    open_.push_back(std::move(container));
    openNames_.emplace_back(name);
}

void JsonFieldWriter::Close() {
    // The container leaves the stack before it is stored, so that Put sees its parent. Otherwise
    // it would be put into itself.
    json finished = std::move(open_.back());
    std::string name = std::move(openNames_.back());
    open_.pop_back();
    openNames_.pop_back();
    Put(name, std::move(finished));
}

void JsonFieldWriter::Visit(std::string_view name, Vector2& value) {
    Put(name, json::array({value.x, value.y}));
}

void JsonFieldWriter::Visit(std::string_view name, Vector3& value) {
    Put(name, json::array({value.x, value.y, value.z}));
}

// Four elements, which the reader takes for a quaternion; three would mean Euler angles.
void JsonFieldWriter::Visit(std::string_view name, Quaternion& value) {
    Put(name, json::array({value.x, value.y, value.z, value.w}));
}

void JsonFieldWriter::Visit(std::string_view name, Color& value) {
    Put(name, json::array({value.r, value.g, value.b, value.a}));
}

void JsonFieldWriter::Visit(std::string_view name, Value& value) {
    Put(name, std::visit(
                  [](const auto& held) -> json {
                      // An empty value becomes null, which the reader turns back into an empty
                      // value.
                      if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
                          return nullptr;
                      } else {
                          return held;
                      }
                  },
                  value));
}

void JsonFieldWriter::VisitRef(std::string_view name, ObjectId& id, const TypeInfo& /*target*/) {
    // An id that no longer resolves is written as null, so the callback only gets ids of existing
    // objects.
    Put(name, Object::Resolve(id) != nullptr ? refWriter_(id) : json(nullptr));
}

// The count is not needed, since the array grows with each element visited.
bool JsonFieldWriter::BeginList(std::string_view name, std::size_t& /*count*/) {
    Open(name, json::array());
    return true;
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
    Open(name, json::object());
    return true;
}

}  // namespace engine
