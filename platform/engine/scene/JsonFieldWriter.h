/*
 * Declares the visitor that collects fields into a JSON object, with the nesting of lists and
 * records kept in two parallel stacks.
 */
#pragma once

// Writes a component's fields as scene data; used to copy objects and for debug views.

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    using RefWriter = std::function<nlohmann::json(ObjectId id)>;

    explicit JsonFieldWriter(RefWriter refWriter);

    // The reference is non-const to match the visitor interface; the field is only read.
    void Visit(std::string_view name, bool& value) override { Put(name, value); }
    void Visit(std::string_view name, int& value) override { Put(name, value); }
    void Visit(std::string_view name, float& value) override { Put(name, value); }
    void Visit(std::string_view name, std::string& value) override { Put(name, value); }
    void Visit(std::string_view name, Vector2& value) override;
    void Visit(std::string_view name, Vector3& value) override;
    void Visit(std::string_view name, Quaternion& value) override;
    void Visit(std::string_view name, Color& value) override;
    void Visit(std::string_view name, Value& value) override;
    void VisitRef(std::string_view name, ObjectId& id, const TypeInfo& target) override;
    bool BeginList(std::string_view name, std::size_t& count) override;
    void EndList() override { Close(); }
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { Close(); }

    // Complete only when each Begin has had its End, as open containers are not part of the root
    // yet. The reference lives as long as the writer.
    const nlohmann::json& result() const { return root_; }

private:
    void Put(std::string_view name, nlohmann::json value);
    void Open(std::string_view name, nlohmann::json container);
    void Close();

    RefWriter refWriter_;
    // Starts as an object, so a component without fields yields {} and not null.
    nlohmann::json root_ = nlohmann::json::object();
    // Each open container has its name at the same index in openNames_; both are pushed and popped
    // together.
    std::vector<nlohmann::json> open_;
    std::vector<std::string> openNames_;
};

}  // namespace engine
