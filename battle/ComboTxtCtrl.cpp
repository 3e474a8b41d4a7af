/*
 * Shows a combo count by taking a popup from the pool, laying it out, letting it rise 3 units in
 * 1.4 s and returning it to the pool.
 */
#include "battle/ComboTxtCtrl.h"

#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "pools/PoolCtrl.h"
#include "presentation/NumberCtrl.h"

namespace hexfuse {

void ComboTxtCtrl::Show(int num, engine::Vec3 pos) {
    engine::GameObject* popup = PoolCtrl::Instance()->GetObject(EntityType::ComboTxt);
    auto* combo = popup->GetComponent<ComboTxtCtrl>();
    // The width depends on the digits, so the layout is redone for each reuse. With a width of 2
    // the count sits at -1 and the label at -3.5, its right edge meeting the count's left edge at
    // -2.
    const float width = combo->numberCtrl->SetValue(std::to_string(num));
    combo->numberCtrl->transform().SetLocalPosition({-0.5f * width, 0, 0});
    if (combo->label)
        combo->label->transform().SetLocalPosition({-width - LabelHalfWidth, 0, 0});
    popup->transform().SetPosition(pos);
    engine::GameObject* released = popup;
    popup->GetEngine()
        .Tweens()
        .Play(engine::TweenMoveY(popup->TransformHandle(), pos.y + 3.0f, 1.4f))
        .OnComplete([released] { PoolCtrl::Instance()->ReleaseObject(released); });
}

}  // namespace hexfuse
