#pragma once

// Breaks text into lines no wider than a width: at spaces, at line breaks in the text, and
// inside a word only when the word alone is wider than the line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TextWidth = std::function<float(std::string_view)>;

std::vector<std::string> WrapText(std::string_view text, float maxWidth, const TextWidth& width);
