#pragma once
// The screen of a game that has ended for good. It fades in over the board, pays a small coin bonus
// for the score, counts the score up, celebrates a new record with laurels and a light, and offers one
// rewarded video for more coins. It is never closed: its restart reloads the battle scene. After a daily
// game it is that game's result: its score, its own best and the streak of days, and the way back to
// the normal game.

#include <cstdint>

#include "platform/Routine.h"
#include "platform/events/EventBus.h"
#include "screens/MenuBaseCtrl.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace hexfuse {

class MenuGameOverCtrl : public MenuBaseCtrl {
public:
    // The video offer is switched on.
    static constexpr bool EnableRewardBtn = true;

    void OnActivate() override;
    void OnDeactivate() override;

    void Show() override;
    // min(max(point / 100, 1), 50) plus 0 to 2 at random: 1 to 52.
    static int CalcBonusCoin(std::int32_t point);
    engine::Routine CoroutineCountScore(std::int64_t score);
    void ShowRewardBtn();
    void HideRewardBtn();
    void HideRewardBtnWithAnim();
    void UpdateSoundDisplay();
    void UpdateCoin();

    void OnTouchBtnReward();
    void OnEvent_VideoRewarded(const void* sender, const void* data);
    void OnTouchBtnSound();
    void OnTouchBtnRate();
    void OnTouchBtnRestart();
    // Today's daily game, or from it back to the normal game.
    void OnTouchBtnDaily();

    // Set by the scene layout.
    engine::Text* coinTxt = nullptr;
    engine::Text* scoreTxt = nullptr;
    engine::Text* recordTxt = nullptr;
    engine::Text* titleTxt = nullptr;
    // The streak's pill beside the best one, shown after a daily game only.
    engine::GameObject* streak = nullptr;
    engine::Text* streakTxt = nullptr;
    engine::Text* dailyTxt = nullptr;
    engine::Text* bonusCoinTxt = nullptr;
    engine::Image* soundOnImg = nullptr;
    engine::Image* soundOffImg = nullptr;
    engine::Image* cover = nullptr;
    engine::CanvasGroup* container = nullptr;
    engine::GameObject* rewardBtnContainer = nullptr;
    engine::Text* rewardCoinTxt = nullptr;
    engine::GameObject* rewardBtn = nullptr;
    engine::GameObject* rewardWaitting = nullptr;
    // The coins that fly to the counter; each child is placed in canvas units from the bottom left.
    engine::GameObject* animCoins = nullptr;
    engine::GameObject* animCoinTarget = nullptr;
    engine::Image* lightImg = nullptr;
    engine::GameObject* rightLeaf = nullptr;
    // Drawn as the mirror of the right one.
    engine::GameObject* leftLeaf = nullptr;

private:
    void OfferRate();

    engine::Subscription rewarded_;
};

}  // namespace hexfuse
