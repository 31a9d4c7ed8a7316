/*
 * Checks a key number against the enum's inclusive ranges, so one in a gap, such as 58, is
 * rejected; keys added outside these ranges need a test here.
 */
#include "platform/engine/input/KeyCode.h"

namespace engine {
namespace {

bool Within(KeyCode key, KeyCode first, KeyCode last) {
    return key >= first && key <= last;
}

}  // namespace

bool IsKnownKey(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::Escape || key == KeyCode::Space ||
           Within(key, KeyCode::Alpha0, KeyCode::Alpha9) || Within(key, KeyCode::A, KeyCode::Z) ||
           Within(key, KeyCode::UpArrow, KeyCode::LeftArrow) ||
           Within(key, KeyCode::F1, KeyCode::F12);
}

}  // namespace engine
