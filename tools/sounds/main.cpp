// sound_synth OUTPUT_FOLDER: writes every sound of the game as a WAV file into the folder.
// The same program always writes the same bytes, so the committed files can be checked
// against a fresh run.

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "tools/sounds/SoundCatalog.h"
#include "tools/sounds/dsp/WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound_synth OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "sound_synth: cannot make " << folder << ": " << error.message() << "\n";
        return 1;
    }
    for (const sounds::SoundRecipe& recipe : sounds::Catalog()) {
        const std::filesystem::path file = folder / (std::string(recipe.name) + ".wav");
        if (!sounds::WriteWav(file, sounds::Synthesise(recipe))) {
            std::cerr << "sound_synth: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
