// soundgen: renders every sound effect and the music of the game into a folder of WAV files.
//   soundgen OUT_DIR
// Prints one line a sound with its length, peak and loudness; exits non-zero when any can't be made.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "measure.h"
#include "sound_book.h"
#include "sound_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        for (const auto& effect : soundgen::Effects()) {
            const auto sound = soundgen::Render(effect);
            const auto path = (folder / (effect.name + ".wav")).string();
            if (!soundgen::WriteWav(path, {&sound})) throw std::runtime_error("cannot write " + path);
            std::printf("%-20s %.2f s  peak %6.1f dBFS  loudness %6.1f dBFS\n", effect.name.c_str(),
                        static_cast<double>(sound.size()) / soundgen::kSampleRate, soundgen::Decibels(soundgen::Peak(sound)),
                        soundgen::Loudness(sound));
        }
        const auto music = soundgen::CalmLoop();
        const auto path = (folder / (music.name + ".wav")).string();
        if (!soundgen::WriteWav(path, {&music.sound.left, &music.sound.right})) throw std::runtime_error("cannot write " + path);
        std::printf("%-20s %.2f s  peak %6.1f dBFS  loudness %6.1f dBFS (left)\n", music.name.c_str(),
                    static_cast<double>(music.sound.left.size()) / soundgen::kSampleRate,
                    soundgen::Decibels(soundgen::Peak(music.sound.left)), soundgen::Loudness(music.sound.left));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soundgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
