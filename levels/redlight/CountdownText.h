#pragma once

// The race's countdown as its label shows it: "mm:ss", the minutes and seconds of the time left
// taken to the nearest millisecond (59.9996 s shows 01:00, 59.4 s shows 00:59). Time below zero
// shows 00:00.

#include <string>

std::string CountdownText(float seconds);
