#pragma once

// FieldVisitor: how a component's settings are read from scene data, copied into clones and
// shown in debug views. A component declares its fields once:
//
//     void Fields(FieldVisitor& v) override {
//         Behaviour::Fields(v);
//         v.Field("speed", speed);
//         v.Field("target", target);      // a Ref<T>
//         v.Field("waypoints", points);   // a std::vector of any field type
//     }
//
// Records (structs with their own `void Fields(FieldVisitor&)`) nest; enums travel as ints.

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/TypeOf.h"
#include "platform/engine/core/Value.h"
#include "platform/engine/math/Math.h"

namespace engine {

class FieldVisitor;

template <class T>
concept FieldRecord = requires(T& record, FieldVisitor& visitor) {
    record.Fields(visitor);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, int& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, Vector2& value) = 0;
    virtual void Visit(std::string_view name, Vector3& value) = 0;
    virtual void Visit(std::string_view name, Quaternion& value) = 0;
    virtual void Visit(std::string_view name, Color& value) = 0;
    virtual void Visit(std::string_view name, Value& value) = 0;
    // A reference to an object of (or derived from) `target`.
    virtual void VisitRef(std::string_view name, ObjectId& id, const TypeInfo& target) = 0;

    // Lists: `count` comes in as the current size; a reader sets it to the stored size. The
    // elements follow, visited with empty names. False: nothing stored, leave the list as is.
    // A count that makes objects (rows, copies): a reader refuses a stored value outside
    // [0, max] and keeps the current one, so data can never ask for endless work.
    virtual void VisitCount(std::string_view name, int& value, int /*max*/) { Visit(name, value); }

    virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
    virtual void EndList() = 0;
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;

    template <class T>
    void Field(std::string_view name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            int raw = static_cast<int>(value);
            Visit(name, raw);
            value = static_cast<T>(raw);
        } else if constexpr (FieldRecord<T>) {
            if (BeginRecord(name)) {
                value.Fields(*this);
                EndRecord();
            }
        } else {
            Visit(name, value);
        }
    }

    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        ObjectId id = ref.id();
        VisitRef(name, id, TypeOf<T>());
        ref = Ref<T>(static_cast<T*>(Object::Resolve(id)));
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& list) {
        std::size_t count = list.size();
        if (!BeginList(name, count)) {
            return;
        }
        list.resize(count);
        for (T& element : list) {
            Field({}, element);
        }
        EndList();
    }
};

}  // namespace engine
