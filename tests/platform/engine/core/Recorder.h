#pragma once

// Test components that write every callback they receive into one shared journal.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"

namespace engine_test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Behaviour {
public:
    std::string label = "recorder";

    void Fields(engine::FieldVisitor& v) override { v.Field("label", label); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) const { Journal().push_back(label + "." + what); }
};

// Takes part in no per-frame phase.
class Quiet : public engine::Behaviour {
public:
    int awakened = 0;
    void Awake() override { ++awakened; }
};

// Lowest order runs first.
class Early : public Recorder {};
class Late : public Recorder {};

// How often each journal entry appears.
inline std::size_t Count(const std::string& entry) {
    std::size_t n = 0;
    for (const auto& line : Journal()) {
        n += line == entry ? 1U : 0U;
    }
    return n;
}

}  // namespace engine_test
