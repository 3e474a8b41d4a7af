// Game over and the one continue of a game: the test after every move, the board's row-by-row
// game-over animation, and the explosion that makes room when the player continues.
#include "battle/BattleCtrl.h"
#include "battle/Statistics.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/AudioCtrl.h"
#include "services/DailyGame.h"
#include "services/FirebaseUtil.h"
#include "services/MathUtil.h"

namespace hexfuse {

bool BattleCtrl::IsGameOver() const {
    for (const BlockCtrl* block : startingBlocks) {
        if (!block)
            continue;
        for (Coor slot : AllSlots()) {
            if (CellAt(slot))
                continue;
            if (block->Type() == BlockType::One)
                return false;
            // Any of the six turns fits two neighbouring free slots, so the rotation does not matter.
            for (Coor n : GetNeighbourCoors(slot))
                if (n.IsValid(RowNum, ColNum) && !CellAt(n))
                    return false;
        }
    }
    return true;
}

void BattleCtrl::CheckAndProcessGameOver() {
    if (!IsGameOver())
        return;
    engine::Log::Info("GameOver");
    curGameState = GameState::GameOver;
    if (didUseContinue || !enableContinue || !BattleTuning::Current().enableContinue)
        GameOver();
    else
        MenuCtrl::Instance()->menuContinue->Show();
}

void BattleCtrl::GameOver() {
    GetGameOverAnim().AppendCallback([] { MenuCtrl::Instance()->menuGameOver->Show(); });
    const std::int64_t score = MenuCtrl::Instance()->Score();
    // Here and only here: the one end of a game, continued or not, daily or not.
    Statistics::CountGame(score, biggestNumber);
    // The day counts once the daily game has ended. Its scores stay out of the remote log, which holds
    // the normal game's plays.
    if (IsDailyGame()) {
        DailyGame::RecordPlayed(DailyDate());
        return;
    }
    // The record leaves at once, not when the screen opens.
    FirebaseUtil::Log_Score(static_cast<std::int32_t>(score), didUseContinue);
}

engine::SequenceRef BattleCtrl::GetGameOverAnim() {
    AudioCtrl::Instance()->PlayEffect(AudioCtrl::Instance()->gameover, -1);
    engine::SequenceRef anim = engine().Tweens().Sequence();
    anim.SetTarget(gameObject().GetHandle());
    anim.AppendCallback([this] {
        for (BlockCtrl* block : startingBlocks)
            if (block)
                for (CellCtrl* cell : block->Cells())
                    cell->PlayDeathAnim();
    });
    anim.AppendInterval(0.5f);
    for (int row = 0; row < RowNum; ++row) {
        anim.AppendCallback([this, row] {
            for (CellCtrl* cell : board[row])
                if (cell)
                    cell->PlayDeathAnim();
        });
        anim.AppendInterval(0.25f);
    }
    anim.AppendInterval(1.2f);
    return anim;
}

void BattleCtrl::Continue() {
    didUseContinue = true;
    // No sound and no score: the explosion only makes room.
    Explode(
        GetCoorForContinueExplode(),
        [this] {
            curGameState = GameState::WaittingInput;
            UpdateCurGameData();
        },
        false);
}

Coor BattleCtrl::GetCoorForContinueExplode() const {
    // The seven slots whose six neighbours all lie on the board.
    std::vector<Coor> centres;
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3 - std::abs(row - 2); ++col)
            centres.emplace_back(row, col);
    return MathUtil::GetRandomItem(centres);
}

}  // namespace hexfuse
