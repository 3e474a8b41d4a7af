/*
 * Builds the show, hide and slide behaviour that menus share. Both animations move the panel along
 * its anchored y, fade the dimmer behind it and target the menu's own object. Each sequence is
 * handed back still open, so a caller can hang its own last step on it, as PullUpAndDeactivate
 * does.
 */
#include "screens/MenuBaseCtrl.h"

#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

engine::Handle<engine::Image> HandleTo(engine::Image* image) {
    return image ? image->gameObject().HandleOf(image) : engine::Handle<engine::Image>();
}
engine::Handle<engine::RectTransform> HandleTo(engine::RectTransform* rt) {
    return rt ? rt->gameObject().HandleOf(rt) : engine::Handle<engine::RectTransform>();
}

}  // namespace

void MenuBaseCtrl::UpdateBaseUI() {
    for (engine::Image* image : bgsToChangeColor)
        image->SetColor(Setting::BgColor);
}

void MenuBaseCtrl::Show() {
    gameObject().SetActive(true);
}

void MenuBaseCtrl::Hide() {
    gameObject().SetActive(false);
}

engine::SequenceRef MenuBaseCtrl::GetDropdownAnim(float delay) {
    // Parks the panel and clears the dimmer first, so a reopened menu starts the same wherever its
    // last animation stopped.
    dialogContainerRt->SetAnchoredPosition({0, dialogHidenPosY});
    dialogBg->SetAlpha(0);
    engine::SequenceRef anim = engine().Tweens().Sequence();
    anim.SetTarget(gameObject().GetHandle())
        .Append(engine::TweenFade(HandleTo(dialogBg), 0.8f, 0.21f))
        .AppendInterval(delay)
        .Append(engine::TweenAnchorPosY(HandleTo(dialogContainerRt), dialogShowingPosY, 0.3f))
        .Append(engine::TweenPunchAnchorPos(HandleTo(dialogContainerRt), {0, 25}, 0.2f, 7, 1));
    return anim;
}

engine::SequenceRef MenuBaseCtrl::GetPullUpAnim() {
    engine::SequenceRef anim = engine().Tweens().Sequence();
    // The steps run one after another, so the dimmer starts to fade only once the panel is up,
    // 0.468 s in.
    anim.SetTarget(gameObject().GetHandle())
        .Append(engine::TweenAnchorPosY(HandleTo(dialogContainerRt), -101, 0.1f))
        .AppendInterval(0.078f)
        .Append(engine::TweenAnchorPosY(HandleTo(dialogContainerRt), dialogHidenPosY, 0.29f))
        .Append(engine::TweenFade(HandleTo(dialogBg), 0, 0.21f));
    return anim;
}

void MenuBaseCtrl::PullUpAndDeactivate() {
    // Deactivating any earlier would hide the panel before it had moved away.
    GetPullUpAnim().AppendCallback([this] { gameObject().SetActive(false); });
}

}  // namespace hexfuse
