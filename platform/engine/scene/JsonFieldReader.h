#pragma once

// Reads a component's fields from scene data. Every problem (a wrong type, a reference that
// does not resolve) is logged as an error with the file, the object's path and the field, and
// that field keeps its default; a key the component does not have is a warning.

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

struct FieldSource {
    std::string file;
    std::string objectPath;
    std::string component;
};

class JsonFieldReader final : public FieldVisitor {
public:
    // Turns a stored reference ({"ref": 3}, {"asset": "Name"}, ...) into its object, or null.
    using Resolver = std::function<Object*(const nlohmann::json& ref, std::string& problem)>;

    JsonFieldReader(const nlohmann::json& fields, FieldSource source, Resolver resolver);

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, Vector2& value) override;
    void Visit(std::string_view name, Vector3& value) override;
    void Visit(std::string_view name, Quaternion& value) override;
    void Visit(std::string_view name, Color& value) override;
    void Visit(std::string_view name, Value& value) override;
    void VisitRef(std::string_view name, ObjectId& id, const TypeInfo& target) override;
    void VisitCount(std::string_view name, int& value, int max) override;
    bool BeginList(std::string_view name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;

    // Logs the keys no field asked for (usually a typo in the scene file).
    void ReportUnknownKeys();
    int problems() const { return problems_; }

private:
    struct Frame {
        const nlohmann::json* node;
        std::string path;
        std::size_t nextIndex = 0;
        std::set<std::string, std::less<>> used;
    };

    const nlohmann::json* Take(std::string_view name, std::string& path);
    void Problem(const std::string& path, const std::string& text);
    void ReportUnknownKeys(const Frame& frame);

    FieldSource source_;
    Resolver resolver_;
    std::vector<Frame> frames_;
    int problems_ = 0;
};

// The value as an error line quotes it, cut short so a line never carries a whole file.
std::string Excerpt(const nlohmann::json& node);

// Turns a stored vector ([x, y, z]) into floats; false when the shape is wrong.
bool ReadVector3(const nlohmann::json& node, Vector3& out);
// A rotation stored as Euler degrees [x, y, z] or as a quaternion [x, y, z, w].
bool ReadRotation(const nlohmann::json& node, Quaternion& out);

}  // namespace engine
