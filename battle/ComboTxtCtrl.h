#pragma once
// The combo popup: the count of chained merges rising over the survivor.

#include "platform/Component.h"
#include "platform/Math.h"

namespace hexfuse {

class NumberCtrl;

class ComboTxtCtrl : public engine::Component {
public:
    explicit ComboTxtCtrl(NumberCtrl* numberCtrl = nullptr) : numberCtrl(numberCtrl) {}
    static void Show(int num, engine::Vec3 pos);

    NumberCtrl* numberCtrl;
};

}  // namespace hexfuse
