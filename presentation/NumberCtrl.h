#pragma once
// A number drawn in the world as a row of character sprites (digits and '+'), centred on the owner's
// origin. Each character is a pooled Digit object parented to the owner, so it moves, scales and turns
// with it. Cells, score popups and combo popups each carry one.

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "presentation/NumberSpriteSource.h"

namespace hexfuse {

class NumberCtrl final : public engine::Component {
public:
    // Gap before every character but the first, in the owner's local units.
    static constexpr float Padding = 0.02f;
    // Local scale of every character object.
    static constexpr float Scale = 0.7f;
    // Advances are the sprites' design widths at this many pixels per unit.
    static constexpr float PixelsPerUnit = 100;

    explicit NumberCtrl(std::shared_ptr<const NumberSpriteSource> source = nullptr,
                        std::string valueLayer = "")
        : source(std::move(source)), valueLayer(std::move(valueLayer)) {}

    // Shows the text (decimal digits and '+') and returns the row's width in the owner's local units.
    // Characters already shown are reused in place; only the end of the row grows or shrinks.
    float SetValue(const std::string& str);
    void ClearValue();
    void RemoveDigit(engine::GameObject* digitObj);
    void SetColor(engine::Color color);
    void SetSortingLayerForPlacing();
    void SetSortingLayerForDragging();
    // Finishes each character's running tweens first, so a turn in flight cannot tilt it afterwards.
    void ResetRotation();
    void Rotate();

    const std::vector<engine::GameObject*>& Digits() const { return digits; }

    std::shared_ptr<const NumberSpriteSource> source;
    // When set, SetValue puts every character on this layer: popups draw over the board whatever layer
    // their pooled characters last had. Cells leave it empty and switch layers themselves.
    std::string valueLayer;
    // The layers of a cell's characters once placed and while lifted; scene data, set by the cell template.
    std::string layerForPlacing;
    std::string layerForDragging;

private:
    void SetSortingLayer(const std::string& layer);

    std::vector<engine::GameObject*> digits;
};

}  // namespace hexfuse
