#pragma once

// The window's first size: a portrait phone screen (720 x 1280), shrunk evenly to fit the
// display's usable area with a margin, never below a size the UI can still be read at.

struct WindowSize {
    int width;
    int height;

    bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize kPhoneWindowSize{720, 1280};

WindowSize FitWindowSize(WindowSize wanted, WindowSize usable);
