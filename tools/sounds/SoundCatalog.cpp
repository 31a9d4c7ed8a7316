#include "tools/sounds/SoundCatalog.h"

#include "tools/sounds/voices/Voices.h"

namespace sounds {
namespace {

constexpr SoundRecipe kCatalog[] = {
    {"bell_chime", BellChime, 0.8},
    {"doll_song", DollSong, 0.6},
    {"gunshot", Gunshot, 0.95},
    {"coin", Coin, 0.5},
    {"glass_break", GlassBreak, 0.8},
    {"candy_crack", CandyCrack, 0.7},
    {"popup_in", PopupIn, 0.5},
    {"popup_out", PopupOut, 0.5},
    {"footstep", Footstep, 0.45},
    {"button_click", ButtonClick, 0.5},
    {"door_open", DoorOpen, 0.6},
    {"police_siren", PoliceSiren, 0.5},
    {"alarm", Alarm, 0.55},
    {"level_complete", LevelComplete, 0.7},
    {"level_failed", LevelFailed, 0.7},
    {"whistle", Whistle, 0.6},
    {"fall", Fall, 0.6},
};

}  // namespace

std::span<const SoundRecipe> Catalog() {
    return kCatalog;
}

Signal Synthesise(const SoundRecipe& recipe) {
    Signal signal = recipe.make();
    NormalisePeak(signal, recipe.peak);
    return signal;
}

}  // namespace sounds
