#pragma once

// Operations a class lets the game call by name: delayed calls, routines started by name,
// messages and button bindings. Each class lists them once, next to the class:
//
//     static void Operations(OperationTable& table) {
//         Base::Operations(table);
//         table.Add("Play", &MainMenu::Play);
//         table.Add("FadeOut", &MainMenu::FadeOut);   // a routine
//     }
//
// An operation takes no argument or one bool, int, float or string argument.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/core/Value.h"
#include "platform/engine/routines/Routine.h"

namespace engine {

class Component;

enum class ArgumentKind : std::uint8_t { None, Bool, Int, Float, String };

std::string_view ToString(ArgumentKind kind);

struct Operation {
    ArgumentKind argument = ArgumentKind::None;
    // Exactly one of the two is set.
    std::function<void(Component&, const Value&)> call;
    std::function<Routine(Component&, const Value&)> routine;

    bool IsRoutine() const { return static_cast<bool>(routine); }
};

namespace detail {

template <class A>
constexpr ArgumentKind KindOf() {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>) {
        return ArgumentKind::Bool;
    } else if constexpr (std::is_same_v<T, int>) {
        return ArgumentKind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return ArgumentKind::Float;
    } else {
        static_assert(std::is_same_v<T, std::string>, "operations take bool, int, float or string");
        return ArgumentKind::String;
    }
}

// The argument as the operation's type; an int constant also serves a float parameter.
template <class A>
std::optional<std::remove_cvref_t<A>> ArgumentAs(const Value& value) {
    using T = std::remove_cvref_t<A>;
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    if constexpr (std::is_same_v<T, float>) {
        if (const int* whole = std::get_if<int>(&value)) {
            return static_cast<float>(*whole);
        }
    }
    return std::nullopt;
}

void ReportArgumentMismatch(std::string_view operation, ArgumentKind expected, const Value& given);

}  // namespace detail

class OperationTable {
public:
    template <class C, class R>
    void Add(std::string name, R (C::*method)()) {
        Operation op;
        op.argument = ArgumentKind::None;
        Bind<R>(op, [method](Component& target, const Value&) -> R {
            return (static_cast<C&>(target).*method)();
        });
        operations_[std::move(name)] = std::move(op);
    }

    template <class C, class R, class A>
    void Add(std::string name, R (C::*method)(A)) {
        Operation op;
        op.argument = detail::KindOf<A>();
        Bind<R>(op, [method, name](Component& target, const Value& value) -> R {
            auto argument = detail::ArgumentAs<A>(value);
            if (!argument) {
                detail::ReportArgumentMismatch(name, detail::KindOf<A>(), value);
                return R();
            }
            return (static_cast<C&>(target).*method)(*argument);
        });
        operations_[std::move(name)] = std::move(op);
    }

    const Operation* Find(std::string_view name) const {
        auto it = operations_.find(name);
        return it == operations_.end() ? nullptr : &it->second;
    }
    std::size_t size() const { return operations_.size(); }

private:
    template <class R, class F>
    static void Bind(Operation& op, F&& function) {
        if constexpr (std::is_same_v<R, Routine>) {
            op.routine = std::forward<F>(function);
        } else {
            static_assert(std::is_void_v<R>, "operations return void or Routine");
            op.call = std::forward<F>(function);
        }
    }

    std::map<std::string, Operation, std::less<>> operations_;
};

}  // namespace engine
