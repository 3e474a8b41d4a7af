#pragma once
// The inputs a player's machine can hand the game, each as one function of arbitrary bytes: libFuzzer
// drives them in the fuzzing build, and the ordinary tests replay the kept corpus and every input that
// once found a fault. Each returns 0; a fault shows as a crash or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hexfuse::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

// The bytes as prefs.json: read, used, changed and saved.
int PreferencesFile(const std::uint8_t* data, std::size_t size);
// The bytes as the deployment settings file.
int SettingsFile(const std::uint8_t* data, std::size_t size);
// The bytes as the stored game text, restored by a real start of the game.
int SavedGame(const std::uint8_t* data, std::size_t size);
// The bytes as driver command lines, played against the real game.
int DriverLines(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* name;  // also the folder of its corpus and regressions under tests/fuzz/
    Target run;
};
const std::vector<NamedTarget>& AllTargets();

}  // namespace hexfuse::fuzz
