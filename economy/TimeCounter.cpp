/*
 * Takes frame time off a number of seconds and writes what is left to a text until it drops below
 * zero.
 */
#include "economy/TimeCounter.h"

#include <charconv>
#include <string>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/ui/Text.h"

std::string ShortestFloatText(float value) {
    char text[32];
    // to_chars writes no terminator, so the end pointer it returns bounds the string.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string();
}

void TimeCounter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("counter", counter);
    v.Field("startValue", startValue);
    v.Field("currTimeValue", currTimeValue);
}

void TimeCounter::Start() {
    currTimeValue = startValue;
}

// The last value shown is the first one below zero; then the text stays.
void TimeCounter::Update() {
    // Zero itself still counts: from 0.0 a frame of 0.016 s shows -0.016, and the next call
    // returns here.
    if (currTimeValue < 0.0F) {
        return;
    }
    currTimeValue -= time().deltaTime();
    if (engine::Text* text = counter.get()) {
        text->text = ShortestFloatText(currTimeValue);
    }
}
