#pragma once
// The in-game header: score, record, coins, the prices on the two item buttons, and the pause and shop
// buttons. It holds the score of the current game and raises the stored record as soon as the score
// passes it.

#include <cstdint>

#include "screens/MenuBaseCtrl.h"

namespace engine {
class Text;
}

namespace hexfuse {

class MenuBattleCtrl : public MenuBaseCtrl {
public:
    // Anchored x of the item buttons in view and parked off their screen edge.
    static constexpr float BtnRemoveCellShowPosX = -55.0f;
    static constexpr float BtnChangeBlockShowPosX = 55.0f;
    static constexpr float BtnRemoveCellHidePosX = 180.0f;
    static constexpr float BtnChangeBlockHidePosX = -180.0f;
    // The score stops at 2^53: up to there a JSON number holds every whole number, so the saved game
    // keeps the score exactly and every reader of it agrees.
    static constexpr std::int64_t MaxScore = std::int64_t{1} << 53;

    // The header keeps its own colours: no UpdateBaseUI here.
    void OnCreate() override { scoreVal = 0; }
    void OnActivate() override;

    void UpdateInfo();
    void UpdateCoinInfo();
    void UpdateItemPrices(int removeCellPrice, int changeBlocksPrice);
    // The whole 64-bit score: a stored game must not lose the part above 32 bits.
    void SetScoreVal(std::int64_t val);
    // Adds to the score, which stays at MaxScore once there.
    void AddPoint(std::int64_t point);
    // The item buttons are the parents of their price texts.
    void HideItems();
    void ShowItems();

    void OnClickPause();
    void OnClickShop();
    void Debug_OnClickOpenContinue();

    // Set by the scene layout.
    engine::Text* scoreTxt = nullptr;
    engine::Text* recordTxt = nullptr;
    engine::Text* coinTxt = nullptr;
    engine::Text* priceRemoveCellTxt = nullptr;
    engine::Text* priceChangeBlocksTxt = nullptr;

    std::int64_t scoreVal = 0;
    bool didGetNewRecord = false;
    std::int32_t priceRemoveCell = 0;
    std::int32_t priceChangeBlocks = 0;

private:
    static bool IsWaittingInput();
};

}  // namespace hexfuse
