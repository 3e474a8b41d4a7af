#pragma once
// Plays the game's short sound effects and owns the player's sound switch. Each effect is a named slot,
// a sound source that the scene lays out with its clip; callers pass the slot itself
// (AudioCtrl::Instance()->countScore) to PlayEffect. With the switch off nothing plays, though a sound
// already playing is not cut. One AudioCtrl lives for the whole run.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "services/Setting.h"

namespace engine {
class AudioSource;
}

namespace hexfuse {

class AudioCtrl : public engine::Component, public engine::SingleInstance<AudioCtrl, "AudioCtrl"> {
public:
    static constexpr const char* Key_EnableEffect = Setting::Key_EnableEffect;
    // Merges produce the numbers 2 to 8.
    static constexpr int kBlockMergeCount = 7;

    // A single effect slot and the clip it plays.
    struct NamedSlot {
        const char* clip;
        engine::AudioSource* AudioCtrl::*field;
    };
    // The game's one list of its sounds: every single slot under its clip name, in the order the scene
    // lays them out. The merge entries follow, named by BlockMergeClip.
    static const std::vector<NamedSlot>& SingleSlots();
    // The clip of blockMerges entry n - 2, a merge into n: "blockMerges0" to "blockMerges6".
    static std::string BlockMergeClip(int entry);

    // The switch, read from the store at creation (absent: on); SetEnableEffect keeps both in step.
    void OnCreate() override;

    // Plays source after delayTime seconds of game time, or now when delayTime is 0 or less; nothing
    // when the switch is off.
    void PlayEffect(engine::AudioSource* source, float delayTime);
    // Plays the run's AudioCtrl's slot now, as PlayEffect does.
    static void PlaySlot(engine::AudioSource* AudioCtrl::*slot);
    // Plays source now, whatever the switch.
    void ForcePlayEffect(engine::AudioSource* source);
    void SetEnableEffect(bool value);
    // What the store says, for the switches' on/off images.
    bool IsEnableEffect() const;
    // The field the switch is played by, readable from outside.
    bool enableEffect() const { return enableEffect_; }
    // The blockMerges entry of a merge into mergedNumber (entry n - 2), or nullptr outside 2 to 8.
    engine::AudioSource* BlockMergeEffect(int mergedNumber) const;

    engine::AudioSource* button = nullptr;            // a zoom button is clicked
    engine::AudioSource* rewardCoin = nullptr;        // a reward coin arrives
    engine::AudioSource* blockAppear = nullptr;       // new blocks are offered
    engine::AudioSource* blockRotate = nullptr;       // a two-cell block turns
    engine::AudioSource* blockDragAndBack = nullptr;  // a drag begins; a block that did not fit is back
    engine::AudioSource* blockPlace = nullptr;        // a block lands on the board
    std::vector<engine::AudioSource*> blockMerges;    // entry n - 2: a merge into n
    engine::AudioSource* explode = nullptr;           // a cell explodes
    engine::AudioSource* cellRemove = nullptr;        // the remove item takes a cell
    engine::AudioSource* gameover = nullptr;          // the game-over animation starts
    engine::AudioSource* countScore = nullptr;        // a step of the score count-up
    engine::AudioSource* bestScore = nullptr;         // a new record at the end of the count-up

private:
    bool enableEffect_ = true;
};

}  // namespace hexfuse
