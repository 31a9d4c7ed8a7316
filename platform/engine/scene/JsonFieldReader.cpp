/*
 * Fills a component's fields from parsed JSON as the component presents them one by one. For each
 * field the reader looks up the matching node in the innermost open container, checks its type and
 * range, and writes the value or logs a problem. Lists and records push a frame on a shared stack
 * and their End calls pop it, so an End belongs only to a Begin that returned true. Frames point
 * into the JSON passed to the constructor, which must outlive the reader. Unknown keys are found
 * by comparing each object with the keys looked up in it.
 */
#include "platform/engine/scene/JsonFieldReader.h"

#include <cmath>
#include <limits>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// A float field takes only what a float can hold: 1e39 would turn into infinity.
bool FitsFloat(const json& node) {
    if (!node.is_number()) {
        return false;
    }
    // The range is checked as a double, before any narrowing to float takes place.
    const double number = node.get<double>();
    return std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max();
}

// The length must match exactly. On failure the output may be half written: [1, 2, "x"] stores two
// floats and then returns false, so callers pass a scratch array and copy it on success.
template <std::size_t N>
bool FloatsOf(const json& node, float (&out)[N]) {
    if (!node.is_array() || node.size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (!FitsFloat(node[i])) {
            return false;
        }
        out[i] = node[i].get<float>();
    }
    return true;
}

// Counted in bytes, without the three dots added after a cut.
constexpr std::size_t kMaxExcerpt = 120;

// Puts the JSON type before the text, so that a quoted number shows up as string "12" and is not
// mistaken for 12.
std::string Described(const json& node) {
    return std::string(node.type_name()) + " " + Excerpt(node);
}

}  // namespace

std::string Excerpt(const json& node) {
    // Invalid UTF-8 is replaced, as the default handler would throw in the middle of reporting an
    // error.
    std::string text = node.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxExcerpt) {
        text.resize(kMaxExcerpt);
        text += "...";
    }
    return text;
}

// The output changes only on success, so a caller may pass the field itself and keep its default.
bool ReadVector3(const json& node, Vector3& out) {
    float v[3];
    if (!FloatsOf(node, v)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

// The number of elements selects the form: three are Euler angles, four a quaternion, which is
// normalized so that rounded values in the data still give a unit rotation. Other lengths fail and
// leave the output alone.
bool ReadRotation(const json& node, Quaternion& out) {
    float euler[3];
    if (FloatsOf(node, euler)) {
        out = Quaternion::Euler(euler[0], euler[1], euler[2]);
        return true;
    }
    float q[4];
    if (FloatsOf(node, q)) {
        out = Quaternion{q[0], q[1], q[2], q[3]}.normalized();
        return true;
    }
    return false;
}

JsonFieldReader::JsonFieldReader(const json& fields, FieldSource source, Resolver resolver)
    : source_(std::move(source)), resolver_(std::move(resolver)) {
    // The component name comes from source_, since the parameter has been moved from by now. It
    // starts each path, as in "Door.speed" for a component named Door.
    frames_.push_back(Frame{&fields, source_.component, 0, {}});
}

// Each call also raises the count that problems() returns; warnings about unknown keys do not.
void JsonFieldReader::Problem(const std::string& path, const std::string& text) {
    ++problems_;
    Log::Error(source_.file + ": " + source_.objectPath + ": " + path + ": " + text);
}

// Finds the node for the next field and builds the path used in messages. Null means the data has
// no such entry, which is not a problem: the field keeps its value.
const json* JsonFieldReader::Take(std::string_view name, std::string& path) {
    Frame& frame = frames_.back();
    if (frame.node->is_array()) {
        // Inside a list the name is ignored and entries are handed out in order, so the visitor
        // must present elements in stored order. The third one gets a path such as
        // "Door.points[2]".
        const std::size_t index = frame.nextIndex++;
        path = frame.path + "[" + std::to_string(index) + "]";
        return index < frame.node->size() ? &(*frame.node)[index] : nullptr;
    }
    path = frame.path + "." + std::string(name);
    if (!frame.node->is_object()) {
        return nullptr;
    }
    auto it = frame.node->find(name);
    if (it == frame.node->end()) {
        return nullptr;
    }
    // Marked as used before its type is checked, so a known key with a wrong value is not reported
    // as unknown too.
    frame.used.emplace(name);
    return &*it;
}

void JsonFieldReader::Visit(std::string_view name, bool& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        if (node->is_boolean()) {
            value = node->get<bool>();
        } else {
            Problem(path, "expected true or false, got " + Described(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, int& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        // The test runs on 64 bits before narrowing: 3000000000 is above the int maximum of
        // 2147483647 and is refused instead of wrapped. 3.0 fails as well, because it is parsed as
        // a floating-point number.
        if (node->is_number_integer() &&
            node->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            node->get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            value = node->get<int>();
        } else {
            Problem(path, "expected a whole number, got " + Described(*node));
        }
    }
}

void JsonFieldReader::VisitCount(std::string_view name, int& value, int max) {
    std::string path;
    if (const json* node = Take(name, path)) {
        // Both ends are allowed: with a max of 8, the values 0 and 8 pass while -1 and 9 are
        // refused.
        if (node->is_number_integer() && node->get<std::int64_t>() >= 0 &&
            node->get<std::int64_t>() <= max) {
            value = node->get<int>();
        } else {
            Problem(path, "expected a count from 0 to " + std::to_string(max) + ", got " +
                              Described(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, float& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        // Whole numbers are accepted too. A number out of range gets its own message, since its
        // type is right.
        if (FitsFloat(*node)) {
            value = node->get<float>();
        } else if (node->is_number()) {
            Problem(path, "the number " + Excerpt(*node) + " does not fit a float");
        } else {
            Problem(path, "expected a number, got " + Described(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, std::string& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        if (node->is_string()) {
            value = node->get<std::string>();
        } else {
            Problem(path, "expected a string, got " + Described(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, Vector2& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        // A scratch array keeps the field intact if the second element turns out to be bad.
        float v[2];
        if (FloatsOf(*node, v)) {
            value = {v[0], v[1]};
        } else {
            Problem(path, "expected [x, y], got " + Described(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, Vector3& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        if (!ReadVector3(*node, value)) {
            Problem(path, "expected [x, y, z], got " + Described(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, Quaternion& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        if (!ReadRotation(*node, value)) {
            Problem(path, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " +
                              Described(*node));
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, Color& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        float rgba[4];
        float rgb[3];
        // A string that does not parse as a color falls through to the problem below, like any
        // wrong shape.
        if (node->is_string()) {
            if (auto parsed = Color::FromHtml(node->get<std::string>())) {
                value = *parsed;
                return;
            }
        } else if (FloatsOf(*node, rgba)) {
            value = {rgba[0], rgba[1], rgba[2], rgba[3]};
            return;
        } else if (FloatsOf(*node, rgb)) {
            // Three components leave out alpha, which then becomes fully opaque.
            value = {rgb[0], rgb[1], rgb[2], 1.0F};
            return;
        }
        Problem(path,
                "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + Described(*node));
    }
}

void JsonFieldReader::Visit(std::string_view name, Value& value) {
    std::string path;
    if (const json* node = Take(name, path)) {
        if (node->is_null()) {
            value = std::monostate{};
        } else if (node->is_boolean()) {
            value = node->get<bool>();
        } else if (node->is_number_integer() &&
                   node->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   node->get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            value = node->get<int>();
        } else if (FitsFloat(*node)) {
            value = node->get<float>();
        } else if (node->is_string()) {
            value = node->get<std::string>();
        } else {
            Problem(path, "expected a constant (bool, number or string), got " + Described(*node));
        }
    }
}

// An absent key leaves the id alone, an explicit null clears it, and a reference that fails to
// resolve or fit is reported and leaves it alone.
void JsonFieldReader::VisitRef(std::string_view name, ObjectId& id, const TypeInfo& target) {
    std::string path;
    const json* node = Take(name, path);
    if (node == nullptr) {
        return;
    }
    if (node->is_null()) {
        id = {};
        return;
    }
    std::string problem;
    Object* found = resolver_(*node, problem);
    if (found == nullptr) {
        // The resolver may supply its own explanation; the general text serves only when it gave
        // none.
        Problem(path, problem.empty() ? "missing reference " + Excerpt(*node) : problem);
        return;
    }
    // A reference to an object also serves a field that wants one of its components, and
    // the other way round.
    if (!target.IsInstance(*found)) {
        // An object is searched for the wanted component, and a component stands in for its object
        // when an object is wanted. A component of another type is not followed to its siblings
        // and counts as a mismatch.
        if (auto* object = dynamic_cast<GameObject*>(found);
            object != nullptr && target.isComponent) {
            found = object->GetComponent(target);
        } else if (auto* component = dynamic_cast<Component*>(found);
                   component != nullptr && target.IsInstance(component->gameObject())) {
            found = &component->gameObject();
        } else {
            found = nullptr;
        }
    }
    if (found == nullptr) {
        Problem(path, "reference " + Excerpt(*node) + " is not a " + target.name);
        return;
    }
    id = found->id();
}

// An empty list also returns true, with a count of 0, and needs its EndList like any other.
bool JsonFieldReader::BeginList(std::string_view name, std::size_t& count) {
    std::string path;
    const json* node = Take(name, path);
    if (node == nullptr) {
        return false;
    }
    if (!node->is_array()) {
        Problem(path, "expected a list, got " + Described(*node));
        return false;
    }
    count = node->size();
    // The new frame starts at index 0, and its path becomes the prefix for the elements.
    frames_.push_back(Frame{node, path, 0, {}});
    return true;
}

// List entries have no keys, so there is nothing to check for unknown names.
void JsonFieldReader::EndList() {
    frames_.pop_back();
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
    std::string path;
    const json* node = Take(name, path);
    if (node == nullptr) {
        return false;
    }
    if (!node->is_object()) {
        Problem(path, "expected an object, got " + Described(*node));
        return false;
    }
    frames_.push_back(Frame{node, path, 0, {}});
    return true;
}

void JsonFieldReader::EndRecord() {
    // Must come before the pop, which discards the set of used keys.
    ReportUnknownKeys(frames_.back());
    frames_.pop_back();
}

// Covers the component's own keys, as nested records report theirs when they close. Call it after
// the fields were visited, or keys not yet read would be reported.
void JsonFieldReader::ReportUnknownKeys() {
    ReportUnknownKeys(frames_.front());
}

void JsonFieldReader::ReportUnknownKeys(const Frame& frame) {
    // A list or plain value has no keys to compare.
    if (!frame.node->is_object()) {
        return;
    }
    for (const auto& [key, value] : frame.node->items()) {
        if (!frame.used.contains(key)) {
            Log::Warning(source_.file + ": " + source_.objectPath + ": " + frame.path + "." + key +
                         ": no such field");
        }
    }
}

}  // namespace engine
