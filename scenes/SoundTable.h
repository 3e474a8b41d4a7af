#pragma once
// The game's sound effects, one synthesiser patch per sound slot of AudioCtrl. Effects are short and
// soft: clicks and pops for handling blocks, rising tones for merges, small phrases for the end of a game.

#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace hexfuse {

struct SoundTable {
    engine::SynthPatch button;
    engine::SynthPatch rewardCoin;
    engine::SynthPatch blockAppear;
    engine::SynthPatch blockRotate;
    engine::SynthPatch blockDragAndBack;
    engine::SynthPatch blockPlace;
    // Entry n - 2 sounds a merge into the number n, 2 to 8: seven tones rising with n.
    std::vector<engine::SynthPatch> blockMerges;
    engine::SynthPatch explode;
    engine::SynthPatch cellRemove;
    engine::SynthPatch gameover;
    engine::SynthPatch countScore;
    engine::SynthPatch bestScore;
};

const SoundTable& GameSounds();

struct NamedSound {
    std::string clip;  // the slot's name; merge entries are "blockMerges0" to "blockMerges6"
    const engine::SynthPatch* patch;
};

// Every patch of the table under its clip name, in slot order: what the sound player loads at start.
std::vector<NamedSound> AllSounds(const SoundTable& table);

}  // namespace hexfuse
