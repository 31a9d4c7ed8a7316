/*
 * Ties each sound's name to the function that makes its raw signal and to a target level, and
 * turns such a recipe into a finished signal. The maker runs first and its result is levelled
 * afterwards, so a maker may mix its layers at whatever amplitude suits them.
 */
#include "tools/sounds/SoundCatalog.h"

#include "tools/sounds/dsp/Loudness.h"
#include "tools/sounds/voices/Voices.h"

namespace sounds {
namespace {

constexpr double kLevelDb = -14.0;
// 4 dB under the common level, about 0.63 of its amplitude.
constexpr double kQuietDb = -18.0;
// The loudest a sample may be after limiting.
constexpr double kCeiling = 0.9;

constexpr SoundRecipe kCatalog[] = {
    {"bell_chime", BellChime, kLevelDb},
    {"doll_song", DollSong, kLevelDb},
    {"gunshot", Gunshot, kLevelDb},
    {"coin", Coin, kLevelDb},
    {"glass_break", GlassBreak, kLevelDb},
    {"candy_crack", CandyCrack, kLevelDb},
    {"popup_in", PopupIn, kLevelDb},
    {"popup_out", PopupOut, kLevelDb},
    {"footstep", Footstep, kQuietDb},
    {"button_click", ButtonClick, kLevelDb},
    {"door_open", DoorOpen, kLevelDb},
    {"police_siren", PoliceSiren, kLevelDb},
    {"alarm", Alarm, kLevelDb},
    {"level_complete", LevelComplete, kLevelDb},
    {"level_failed", LevelFailed, kLevelDb},
    {"whistle", Whistle, kLevelDb},
    {"fall", Fall, kLevelDb},
};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const SoundRecipe> Catalog() {
    return kCatalog;
}

Signal Synthesise(const SoundRecipe& recipe) {
    Signal signal = recipe.make();
    NormaliseLoudness(signal, recipe.loudnessDb, kCeiling);
    return signal;
}

}  // namespace sounds
