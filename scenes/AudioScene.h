#pragma once
// The sound player's scene data: the AudioCtrl object with one child sound source per effect slot,
// each playing the clip of the same name from the sound table.

namespace engine {
class GameObject;
}

namespace hexfuse {

// The rate the effects are rendered at; the mixer converts to the device's own.
inline constexpr int kSoundSampleRate = 44100;

// A template: fills root with the AudioCtrl and its slots, and renders the table's clips into the
// engine's audio the first time (a clip already loaded is kept). The caller marks the root to survive
// scene loads, as the sound player lives for the whole run.
void AudioCtrlTemplate(engine::GameObject& root);

}  // namespace hexfuse
