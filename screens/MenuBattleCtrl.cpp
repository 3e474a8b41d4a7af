/*
 * Keeps the running score and writes it, the best score, the coins and the item prices into the
 * header's texts. The best score is read from and stored through BattleCtrl, so refreshing or
 * adding to the score needs its instance to exist; the coins come from Setting. Pause and shop
 * open their menus through MenuCtrl, and only while the battle waits for input.
 */
#include "screens/MenuBattleCtrl.h"

#include <string>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Graphic.h"
#include "screens/MenuCtrl.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

engine::GameObject* ButtonOf(engine::Text* priceTxt) {
    return priceTxt ? priceTxt->gameObject().Parent() : nullptr;
}

engine::RectTransform* RectOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// The best score of the game in play: the daily game keeps its own, apart from the record.
std::int64_t StoredBest() {
    return BattleCtrl::Instance()->GetBestScore();
}

void StoreBest(std::int64_t score) {
    BattleCtrl::Instance()->SetBestScore(score);
}

}  // namespace

void MenuBattleCtrl::OnActivate() {
    UpdateInfo();
    UpdateCoinInfo();
}

void MenuBattleCtrl::UpdateInfo() {
    scoreTxt->SetText(std::to_string(scoreVal));
    recordTxt->SetText(std::to_string(StoredBest()));
}

void MenuBattleCtrl::UpdateCoinInfo() {
    coinTxt->SetText(std::to_string(Setting::GetCoin()));
}

void MenuBattleCtrl::UpdateItemPrices(int removeCellPrice, int changeBlocksPrice) {
    priceRemoveCell = removeCellPrice;
    priceChangeBlocks = changeBlocksPrice;
    priceRemoveCellTxt->SetText(std::to_string(priceRemoveCell));
    priceChangeBlocksTxt->SetText(std::to_string(priceChangeBlocks));
}

void MenuBattleCtrl::SetScoreVal(std::int64_t val) {
    // Sets the score without comparing it with the record; in this class only AddPoint raises
    // that.
    scoreVal = val;
    UpdateInfo();
}

void MenuBattleCtrl::AddPoint(std::int64_t point) {
    // Compares with the room left, because the sum itself could overflow for a huge point. With
    // the score 10 below MaxScore, 25 points exceed the room and give MaxScore, while 10 points
    // land on it exactly.
    scoreVal = point > MaxScore - scoreVal ? MaxScore : scoreVal + point;
    // An equal score is no record: only passing it counts.
    if (scoreVal > StoredBest()) {
        didGetNewRecord = true;
        // Stored before UpdateInfo, which reads the best score back for the record text.
        StoreBest(scoreVal);
    }
    UpdateInfo();
}

void MenuBattleCtrl::HideItems() {
    // A price text that is null or has no parent is skipped, and the other button is still hidden.
    for (engine::Text* price : {priceRemoveCellTxt, priceChangeBlocksTxt})
        if (engine::GameObject* button = ButtonOf(price))
            button->SetActive(false);
}

void MenuBattleCtrl::ShowItems() {
    engine::RectTransform* remove = RectOf(ButtonOf(priceRemoveCellTxt));
    engine::RectTransform* change = RectOf(ButtonOf(priceChangeBlocksTxt));
    // The buttons come in as a pair: if either is missing, neither moves.
    if (!remove || !change)
        return;
    // Parked before they are activated, so they do not show at their old place first. Only x
    // changes; y stays as it was.
    remove->SetAnchoredPosition({BtnRemoveCellHidePosX, remove->AnchoredPosition().y});
    change->SetAnchoredPosition({BtnChangeBlockHidePosX, change->AnchoredPosition().y});
    remove->gameObject().SetActive(true);
    change->gameObject().SetActive(true);
    // Join runs the second slide alongside the first, so both arrive after 0.5 s instead of 1 s.
    engine()
        .Tweens()
        .Sequence()
        .SetTarget(gameObject().GetHandle())
        .Append(engine::TweenAnchorPosX(remove->gameObject().HandleOf(remove), BtnRemoveCellShowPosX, 0.5f))
        .Join(engine::TweenAnchorPosX(change->gameObject().HandleOf(change), BtnChangeBlockShowPosX, 0.5f));
}

bool MenuBattleCtrl::IsWaittingInput() {
    return BattleCtrl::Instance()->GetCurGameState() == GameState::WaittingInput;
}

void MenuBattleCtrl::OnClickPause() {
    if (IsWaittingInput())
        MenuCtrl::Instance()->menuPause->Show();
}

void MenuBattleCtrl::OnClickShop() {
    if (IsWaittingInput())
        MenuCtrl::Instance()->menuShop->Show();
}

void MenuBattleCtrl::Debug_OnClickOpenContinue() {
    MenuCtrl::Instance()->menuContinue->Show();
}

}  // namespace hexfuse
