#pragma once
// The combo popup: the count of chained merges rising over the survivor.

#include "platform/Component.h"
#include "platform/Math.h"

namespace hexfuse {

class NumberCtrl;

class ComboTxtCtrl : public engine::Component {
public:
    // The label's half width, in the popup's units: the label ends where the count's row begins.
    static constexpr float LabelHalfWidth = 1.5f;

    ComboTxtCtrl(NumberCtrl* numberCtrl, engine::GameObject* label) : numberCtrl(numberCtrl), label(label) {}
    static void Show(int num, engine::Vec3 pos);

    NumberCtrl* numberCtrl;
    // The "COMBO x" art, laid out to the left of the count.
    engine::GameObject* label;
};

}  // namespace hexfuse
