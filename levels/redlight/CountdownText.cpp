#include "levels/redlight/CountdownText.h"

#include <cmath>
#include <cstdio>

std::string CountdownText(float seconds) {
    const double left =
        std::isfinite(seconds) && seconds > 0.0F ? static_cast<double>(seconds) : 0.0;
    const double wholeSeconds = std::floor(std::round(left * 1000.0) / 1000.0);
    // The minutes and seconds of the span; whole hours are not shown.
    const auto minutes = static_cast<int>(std::fmod(std::floor(wholeSeconds / 60.0), 60.0));
    const auto secondsPart = static_cast<int>(std::fmod(wholeSeconds, 60.0));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, secondsPart);
    return text;
}
