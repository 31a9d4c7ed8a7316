#pragma once

// Members a class lets code read by name: its static properties and static fields, and its
// methods that take nothing and return a value (the maker SDK looks them up this way). Each
// class lists them once, next to the class, as it lists its operations:
//
//     static void Members(MemberTable& table) {
//         table.AddStaticField("afInstance", &s_afInstance);
//         table.AddStaticProperty("Version", &Tracker::Version);
//         table.AddMethod("PendingCount", &Tracker::PendingCount);
//     }

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"

namespace engine {

// A member's value; objects travel as handles, so a destroyed one reads as null.
using MemberValue = std::variant<bool, int, float, double, std::string, Ref<Object>>;

namespace detail {

template <class T>
concept ObjectHandle = requires(const T& handle) {
    { handle.get() } -> std::convertible_to<Object*>;
};

template <class T>
MemberValue ToMemberValue(const T& value) {
    if constexpr (std::is_convertible_v<T, Object*>) {
        return Ref<Object>(static_cast<Object*>(value));
    } else if constexpr (ObjectHandle<T>) {
        return Ref<Object>(static_cast<Object*>(value.get()));
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else {
        return MemberValue(value);
    }
}

}  // namespace detail

class MemberTable {
public:
    template <class R>
    void AddStaticProperty(std::string name, R (*getter)()) {
        Add(Kind::StaticProperty, std::move(name), [getter](Object*) -> std::optional<MemberValue> {
            return detail::ToMemberValue(getter());
        });
    }

    template <class F>
    void AddStaticField(std::string name, F* field) {
        Add(Kind::StaticField, std::move(name), [field](Object*) -> std::optional<MemberValue> {
            return detail::ToMemberValue(*field);
        });
    }

    // Called on an object of the class; another object gives no value.
    template <class C, class R>
    void AddMethod(std::string name, R (C::*method)()) {
        Add(Kind::Method, std::move(name), [method](Object* target) -> std::optional<MemberValue> {
            C* self = dynamic_cast<C*>(target);
            if (self == nullptr) {
                return std::nullopt;
            }
            return detail::ToMemberValue((self->*method)());
        });
    }

    template <class C, class R>
    void AddMethod(std::string name, R (C::*method)() const) {
        Add(Kind::Method, std::move(name), [method](Object* target) -> std::optional<MemberValue> {
            const C* self = dynamic_cast<const C*>(target);
            if (self == nullptr) {
                return std::nullopt;
            }
            return detail::ToMemberValue((self->*method)());
        });
    }

    bool HasStaticProperty(std::string_view name) const { return Has(Kind::StaticProperty, name); }
    bool HasStaticField(std::string_view name) const { return Has(Kind::StaticField, name); }
    bool HasMethod(std::string_view name) const { return Has(Kind::Method, name); }

    std::optional<MemberValue> ReadStaticProperty(std::string_view name) const {
        return Read(Kind::StaticProperty, name, nullptr);
    }
    std::optional<MemberValue> ReadStaticField(std::string_view name) const {
        return Read(Kind::StaticField, name, nullptr);
    }
    std::optional<MemberValue> CallMethod(std::string_view name, Object& target) const {
        return Read(Kind::Method, name, &target);
    }

private:
    enum class Kind : std::uint8_t { StaticProperty, StaticField, Method };
    using Reader = std::function<std::optional<MemberValue>(Object*)>;

    void Add(Kind kind, std::string name, Reader reader) {
        members_[{kind, std::move(name)}] = std::move(reader);
    }
    bool Has(Kind kind, std::string_view name) const {
        return members_.find(std::pair(kind, name)) != members_.end();
    }
    std::optional<MemberValue> Read(Kind kind, std::string_view name, Object* target) const {
        auto it = members_.find(std::pair(kind, name));
        return it == members_.end() ? std::nullopt : it->second(target);
    }

    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.first != b.first ? a.first < b.first
                                      : std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::map<std::pair<Kind, std::string>, Reader, Less> members_;
};

}  // namespace engine
