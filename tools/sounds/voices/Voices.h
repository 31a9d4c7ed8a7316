#pragma once

// Every sound of the game, each made from oscillators, noise and filters. Levels are relative:
// the catalogue sets each sound's final peak.

#include "tools/sounds/dsp/Signal.h"

namespace sounds {

// Chimes.cpp: struck and bright tones.
Signal BellChime();
Signal Coin();
Signal LevelComplete();

// Songs.cpp: melodies.
Signal DollSong();
Signal LevelFailed();

// Impacts.cpp: noise-born hits and breaks.
Signal Gunshot();
Signal GlassBreak();
Signal CandyCrack();
Signal Footstep();
Signal DoorOpen();

// Interface.cpp: short menu sounds.
Signal PopupIn();
Signal PopupOut();
Signal ButtonClick();

// Alerts.cpp: sirens and warnings.
Signal PoliceSiren();
Signal Alarm();
Signal Whistle();
Signal Fall();

}  // namespace sounds
