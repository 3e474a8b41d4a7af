/*
 * Runs the end of a game as one timed chain: Show pays the bonus and fills in the texts, then a
 * sequence fades in the cover, may open the rate prompt, fades in the content and starts the score
 * count, which leads on to the celebration of a record. Coins are stored before they are drawn,
 * for the bonus and for the video's reward alike, so the flying coins only catch up with an amount
 * already kept. Restart and the switch to or from the daily game are handed to BattleCtrl.
 */
#include "screens/MenuGameOverCtrl.h"

#include <algorithm>
#include <string>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screens/MenuCtrl.h"
#include "services/AdCtrl.h"
#include "services/AudioCtrl.h"
#include "services/DailyGame.h"
#include "services/EventCtrl.h"
#include "services/EventName.h"
#include "services/MathUtil.h"
#include "services/Setting.h"
#include "services/SocialUtil.h"
#include "services/Strings.h"

namespace hexfuse {
namespace {

// Adding and removing both build their listener here, so they name the same method and object.
EventCtrl::Listener RewardedListener(MenuGameOverCtrl* menu) {
    return EventCtrl::Listener::Of<&MenuGameOverCtrl::OnEvent_VideoRewarded>(menu);
}

template <class T>
engine::Handle<T> HandleTo(T* component) {
    return component->gameObject().HandleOf(component);
}

}  // namespace

void MenuGameOverCtrl::OnActivate() {
    EventCtrl* bus = EventCtrl::Instance();
    rewarded_ = bus->AddListener(EventName::VideoAdsRewarded, RewardedListener(this));
}

// The shop pays on the same event, so a screen that stayed subscribed while off would add its own
// coins for a video watched there.
void MenuGameOverCtrl::OnDeactivate() {
    EventCtrl::Instance()->RemoveListener(EventName::VideoAdsRewarded, RewardedListener(this));
    rewarded_.Reset();
}

// The base is the whole hundreds of points, so 1234 points give 12 and a bonus of 12 to 14; below
// 200 points the base is 1, and from 5000 on it stays at 50.
int MenuGameOverCtrl::CalcBonusCoin(std::int32_t point) {
    return std::min(std::max(point / 100, 1), 50) + MathUtil::Rand().Range(0, 3);
}

void MenuGameOverCtrl::Show() {
    gameObject().SetActive(true);
    container->SetAlpha(0);
    cover->gameObject().SetActive(true);
    // The cover takes 0.5 s, the rate prompt comes between the two fades, and the count starts
    // after 1 s, when the text it changes is fully visible.
    engine::SequenceRef fade = engine().Tweens().Sequence();
    fade.SetTarget(gameObject().GetHandle())
        .Append(engine::TweenFade(HandleTo(cover), 1, 0.5f))
        .AppendCallback([this] { OfferRate(); })
        .Append(engine::TweenGroupAlpha(HandleTo(container), 1, 0.5f))
        .AppendCallback([this] { StartRoutine(CoroutineCountScore(MenuCtrl::Instance()->Score())); });

    const int bonus = CalcBonusCoin(static_cast<std::int32_t>(MenuCtrl::Instance()->Score()));
    bonusCoinTxt->SetText("+" + std::to_string(bonus));
    // Paid now; the screen only shows it.
    Setting::IncreaseCoin(bonus);
    // Read after the payment, so the counter includes the bonus.
    UpdateCoin();

    scoreTxt->SetText("0");
    const BattleCtrl* battle = BattleCtrl::Instance();
    const bool daily = battle->IsDailyGame();
    recordTxt->SetText(std::to_string(battle->GetBestScore()));
    titleTxt->SetText(Strings::Text(daily ? TextId::DailyGameName : TextId::GameOverTitle));
    dailyTxt->SetText(Strings::Text(daily ? TextId::DailyBackToGame : TextId::DailyGameName));
    streak->SetActive(daily);
    if (daily) {
        streakTxt->SetText(Strings::Text(TextId::DailyStreak, std::to_string(DailyGame::GetStreak().days)));
    }
    rewardCoinTxt->SetText("+" + std::to_string(Setting::CoinByRewardedAds));
    if (EnableRewardBtn && AdCtrl::Instance()->IsRewardedVideoAvaiable())
        ShowRewardBtn();
    else
        HideRewardBtn();

    // Scaled to nothing but active, the light and the leaves stay unseen until CoroutineCountScore
    // grows them for a new record.
    for (engine::GameObject* o : {&lightImg->gameObject(), rightLeaf, leftLeaf}) {
        o->transform().SetLocalScale({0, 0, 0});
        o->SetActive(true);
    }
    lightImg->SetAlpha(0);
    UpdateSoundDisplay();
}

void MenuGameOverCtrl::OfferRate() {
    // The prompt follows the normal game's plays, which a daily game does not count.
    if (BattleCtrl::Instance()->IsDailyGame())
        return;
    // True on each play count divisible by PlayCountToRate, unless the player has rated or refused
    // for good.
    if (Setting::GetPlayCount() % Setting::PlayCountToRate == 0 && !SocialUtil::IsRated() &&
        !SocialUtil::IsNeverRate())
        MenuCtrl::Instance()->menuRate->Show();
}

engine::Routine MenuGameOverCtrl::CoroutineCountScore(std::int64_t score) {
    const std::int64_t step = 10;
    std::int64_t counter = 0;
    for (int i = 0; i < 10; ++i) {
        // The integer division drops up to 9 points: 1234 climbs by 123 to 1230, and a score below
        // 10 shows 0 until the exact value is written after the loop.
        counter += score / step;
        scoreTxt->SetText(std::to_string(counter));
        AudioCtrl::PlaySlot(&AudioCtrl::countScore);
        co_await engine::WaitSeconds(0.08);
    }
    // The division's remainder.
    scoreTxt->SetText(std::to_string(score));
    if (!MenuCtrl::Instance()->menuBattle->didGetNewRecord)
        co_return;
    AudioCtrl::PlaySlot(&AudioCtrl::bestScore);
    // Both leaves open together in the first half second; the light follows, full-sized at 1 s and
    // fully opaque at 1.5 s. The negative x scale mirrors the left leaf.
    engine::SequenceRef record = engine().Tweens().Sequence();
    record.SetTarget(gameObject().GetHandle())
        .Insert(0, engine::TweenScale(rightLeaf->TransformHandle(), engine::Vec3{1, 1, 1}, 0.5f))
        .Insert(0, engine::TweenScale(leftLeaf->TransformHandle(), engine::Vec3{-1, 1, 0}, 0.5f))
        .Insert(0.5f,
                engine::TweenScale(lightImg->gameObject().TransformHandle(), engine::Vec3{1, 1, 1}, 0.5f))
        .Insert(0.5f, engine::TweenFade(HandleTo(lightImg), 1, 1.0f));
}

void MenuGameOverCtrl::ShowRewardBtn() {
    rewardBtnContainer->SetActive(true);
}

void MenuGameOverCtrl::HideRewardBtn() {
    rewardBtnContainer->SetActive(false);
}

void MenuGameOverCtrl::HideRewardBtnWithAnim() {
    rewardBtnContainer->SetActive(false);
}

void MenuGameOverCtrl::UpdateSoundDisplay() {
    const bool on = AudioCtrl::Instance() && AudioCtrl::Instance()->IsEnableEffect();
    soundOnImg->gameObject().SetActive(on);
    soundOffImg->gameObject().SetActive(!on);
}

void MenuGameOverCtrl::UpdateCoin() {
    coinTxt->SetText(std::to_string(Setting::GetCoin()));
}

void MenuGameOverCtrl::OnTouchBtnReward() {
    rewardBtn->SetActive(false);
    rewardWaitting->SetActive(true);
    AdCtrl::Instance()->ShowRewardVideo(false);
}

void MenuGameOverCtrl::OnEvent_VideoRewarded(const void* /*sender*/, const void* /*data*/) {
    HideRewardBtnWithAnim();
    const std::int32_t oldCoins = Setting::GetCoin();
    Setting::IncreaseCoin(Setting::CoinByRewardedAds);
    // Read back instead of computed, because the stored amount saturates and may rise by less than
    // the reward.
    const std::int32_t newCoins = Setting::GetCoin();

    animCoins->SetActive(true);
    const auto n = static_cast<int>(animCoins->ChildCount());
    // Anchored positions are offsets from the anchor point in the parent; the coins travel in canvas
    // space to the counter's coin.
    const engine::Vec2 target = animCoinTarget->GetComponent<engine::RectTransform>()->WorldBox().Center();
    const engine::UiBox parent = animCoins->GetComponent<engine::RectTransform>()->WorldBox();
    engine::SequenceRef flight = engine().Tweens().Sequence();
    flight.SetTarget(gameObject().GetHandle());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* coin = &animCoins->Child(static_cast<std::size_t>(i));
        // Each coin adds an equal whole share, and the last shows the stored total to make up for
        // the rounding: a reward of 50 over 8 coins would show 6, 12 and so on up to 42 more, then
        // 50 more.
        const std::int32_t shown =
            i == n - 1 ? newCoins : oldCoins + Setting::CoinByRewardedAds / n * (i + 1);
        auto* rect = coin->GetComponent<engine::RectTransform>();
        // With the parent's left edge at 100, a width of 400 and an anchor of 0.5, the anchor
        // point lies at 300, so a target at 900 needs an anchored x of 600.
        const engine::Vec2 anchor{parent.min.x + parent.Size().x * rect->anchorMin.x,
                                  parent.min.y + parent.Size().y * rect->anchorMin.y};
        engine::TweenPtr move;
        if (auto* image = coin->GetComponent<engine::Image>(); image && Setting::IsCalmMotion()) {
            // Calm, each coin fades in on the counter in the time it would have flown there.
            rect->SetAnchoredPosition(target - anchor);
            image->SetAlpha(0);
            move = engine::TweenFade(HandleTo(image), 1, 0.5f);
        } else {
            move = engine::TweenAnchorPos(HandleTo(rect), target - anchor, 0.5f);
        }
        engine::Handle<engine::GameObject> coinHandle = coin->GetHandle();
        // The callback runs later, when the coin may be gone, so it holds a handle and checks it
        // instead of keeping the pointer.
        move->OnComplete([this, shown, coinHandle] {
            coinTxt->SetText(std::to_string(shown));
            AudioCtrl::PlaySlot(&AudioCtrl::rewardCoin);
            if (engine::GameObject* c = coinHandle.Get())
                c->SetActive(false);
        });
        // Starts are 0.1 s apart and each move lasts 0.5 s, so 8 coins would finish after 1.2 s.
        flight.Insert(0.1f * static_cast<float>(i), std::move(move));
    }
}

void MenuGameOverCtrl::OnTouchBtnSound() {
    AudioCtrl* audio = AudioCtrl::Instance();
    audio->SetEnableEffect(!audio->IsEnableEffect());
    UpdateSoundDisplay();
}

void MenuGameOverCtrl::OnTouchBtnRate() {
    SocialUtil::Rate();
}

void MenuGameOverCtrl::OnTouchBtnRestart() {
    BattleCtrl::Instance()->Restart();
}

void MenuGameOverCtrl::OnTouchBtnDaily() {
    BattleCtrl::Instance()->SwitchGame();
}

}  // namespace hexfuse
