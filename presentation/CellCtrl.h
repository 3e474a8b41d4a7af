#pragma once
// One numbered hex cell, on the board or in an offered block: two tinted hex layers with the number's
// digits on top, or the special sprite of the top number. It owns the cell's visual reactions: the merge
// flash and shake, the pulsing remove marker, the game-over look, the counter-turn inside a turning
// block and the switch between the layers of lifted and placed cells.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenRef.h"
#include "presentation/CellColor.h"
#include "presentation/NumberCtrl.h"

namespace hexfuse {

class CellCtrl final : public engine::Component {
public:
    static constexpr float RotateDuration = 0.1f;
    static constexpr float RemoveMarkerAlpha = 0.7f;
    static constexpr float RemoveMarkerHalfCycle = 0.7f;
    static constexpr float RemoveMarkerFadeOut = 0.4f;
    static constexpr float TutorialAnimDuration = 0.25f;

    // A ready cell from the pool, upright and on the placing layers; the caller parents and places it.
    static CellCtrl* CreateCell(int number);

    void OnCreate() override;

    void Reset();
    void SetNumber(int number);
    int Number() const { return number; }
    // Turns +60 degrees in 0.1 s while the block turns -60, so the cell keeps its look on screen.
    void Rotate();
    void ResetRotation();
    void SetSortingLayerForDragging();
    void SetSortingLayerForPlacing();
    void SetRemoveAnimVisible(bool isVisible, bool isUseAnim);
    void PlayDeathAnim();
    // Already playing: the caller adds its completion handler. The number changes 0.24 s in, the whole
    // animation lasts 0.44 s.
    engine::SequenceRef GetMergeAnim(int number);
    // A damped wobble of local rotation, unattached so that it can be placed in a sequence or played.
    static engine::SequencePtr GetShakeAnim(engine::Transform& mTransform, float maxZ, float step,
                                            float baseDurationStep);
    void SetMergeAnimAlpha(float alpha);
    void HideMergeAnim();
    // Scales the cell to 0 at once and returns the unattached grow-in to the board's cell scale.
    engine::TweenPtr GetTutorialAppearAnim();
    engine::TweenPtr GetTutorialDisappearAnim();

    // The colour pair of an ordinary number; the table wraps, so a short one repeats its pairs.
    const CellColor& ColorOf(int number) const;

    // Scene data, set by the cell template.
    engine::SpriteRenderer* spriteRendererAbove = nullptr;
    engine::SpriteRenderer* spriteRendererBelow = nullptr;
    engine::SpriteRenderer* spriteRenderer7 = nullptr;
    engine::SpriteRenderer* removeSpriteRenderer = nullptr;
    engine::SpriteRenderer* mergeSpriteRenderer = nullptr;
    std::vector<CellColor> colors;
    engine::Color deathColorAbove;
    engine::Color deathColorBelow;
    engine::Color deathNumberColor;
    const engine::Sprite* deathSprite7 = nullptr;
    // The layers of the hexes once placed and while lifted.
    std::string layerForPlacing;
    std::string layerForDragging;

    // Found on the same object when the cell is created.
    NumberCtrl* numberCtrl = nullptr;

private:
    void SetLayerOfHexes(const std::string& layer);

    int number = 0;
    // The counter-turn in flight, stopped when the cell is placed so that it lands upright.
    engine::TweenRef rotateAnim;
};

}  // namespace hexfuse
