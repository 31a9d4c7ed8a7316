#pragma once

// Stored flags are integers: 1 is true, anything else false.
struct BooleanParser {
    static bool BoolParse(int value) { return value == 1; }
    static int IntParse(bool value) { return value ? 1 : 0; }
    static bool NotBool(bool value) { return !value; }
    static bool NotBool(int value) { return value != 1; }
};
