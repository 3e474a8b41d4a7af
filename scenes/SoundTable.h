#pragma once
// The game's sound effects, one synthesiser patch per sound slot of AudioCtrl. Effects are short and
// soft: clicks and pops for handling blocks, rising tones for merges, small phrases for the end of a game.

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Synth.h"
#include "services/AudioCtrl.h"

namespace hexfuse {

struct SoundTable {
    using Field = engine::AudioSource* AudioCtrl::*;

    // The patch of each single slot of AudioCtrl, found by the slot itself: the names are AudioCtrl's.
    std::vector<std::pair<Field, engine::SynthPatch>> singles;
    // Entry n - 2 sounds a merge into the number n, 2 to 8: seven tones rising with n.
    std::vector<engine::SynthPatch> blockMerges;

    const engine::SynthPatch& PatchOf(Field slot) const;
};

const SoundTable& GameSounds();

struct NamedSound {
    std::string clip;
    const engine::SynthPatch* patch;
};

// Every patch of the table under its slot's clip name, in slot order: what the sound player loads at start.
std::vector<NamedSound> AllSounds(const SoundTable& table);

}  // namespace hexfuse
