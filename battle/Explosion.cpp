// The explosion: a flash of seven sprites over a slot and its neighbours, which clears those slots.
#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "pools/PoolCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/AudioCtrl.h"

namespace hexfuse {

// The centre comes first, and Explode relies on that: flash 0 stays put while the others fly out.
// Neighbours off the board are included, so the area has seven entries wherever it lies.
std::vector<Coor> BattleCtrl::GetCoorsForExplode(Coor coor) {
    std::vector<Coor> area{coor};
    for (Coor n : GetNeighbourCoors(coor))
        area.push_back(n);
    return area;
}

// Returns at once; the work runs in a tween sequence of 1.05 s. The cells stay on the board until
// 0.45 s, and cb, which must be callable, runs at the very end, so whatever needs the cleared
// board belongs there. needAddPoint switches both the sound and the score.
void BattleCtrl::Explode(Coor coor, std::function<void()> cb, bool needAddPoint) {
    if (needAddPoint)
        AudioCtrl::Instance()->PlayEffect(AudioCtrl::Instance()->explode, -1);
    const std::vector<Coor> area = GetCoorsForExplode(coor);
    const engine::Vec3 centre = GetCellPos(coor.Row, coor.Col);

    std::vector<engine::GameObject*> flashes;
    for (std::size_t i = 0; i < area.size(); ++i) {
        engine::GameObject* flash = PoolCtrl::Instance()->GetObject(EntityType::ExplodeImg);
        flash->SetParent(&gameObject());
        flash->transform().SetLocalPosition(centre);
        flash->transform().SetLocalScale({CellScale, CellScale, 1});
        auto* sprite = flash->GetComponent<engine::SpriteRenderer>();
        sprite->SetColor(engine::Color(1, 1, 1, 0));
        flashes.push_back(flash);
    }

    // Shared by the callbacks of the one sequence below.
    auto point = std::make_shared<int>(0);
    engine::SequenceRef anim = engine().Tweens().Sequence();
    anim.SetTarget(gameObject().GetHandle());
    anim.InsertCallback(0.10f, [flashes] {
        for (engine::GameObject* f : flashes)
            f->GetComponent<engine::SpriteRenderer>()->SetAlpha(0.3f);
    });
    // The six outer flashes spread from 0.10 to 0.25 s and gather again from 0.75 to 1.05 s.
    for (std::size_t i = 1; i < area.size(); ++i) {
        const Coor n = area[i];
        anim.Insert(0.10f, engine::TweenMove(flashes[i]->TransformHandle(), GetCellPos(n.Row, n.Col), 0.15f));
        anim.Insert(0.75f, engine::TweenMove(flashes[i]->TransformHandle(), centre, 0.3f));
    }
    // Alpha jumps from 0 to 0.3 at 0.10 s, climbs to 1 between 0.25 and 0.45 s, holds, then fades
    // out along with the move back.
    for (engine::GameObject* f : flashes) {
        auto* renderer = f->GetComponent<engine::SpriteRenderer>();
        const engine::Handle<engine::SpriteRenderer> sprite = f->HandleOf(renderer);
        anim.Insert(0.25f, engine::TweenSpriteAlpha(sprite, 1, 0.2f));
        anim.Insert(0.25f, engine::TweenSpriteColor(sprite, engine::Color(1, 1, 1, 1), 0.2f));
        anim.Insert(0.75f, engine::TweenSpriteAlpha(sprite, 0, 0.3f));
    }
    // The cells go just as the flashes reach full alpha. The sum is kept until the sequence ends,
    // when the score is shown.
    anim.InsertCallback(0.45f, [this, coor, point] { *point = ExplodeCells(coor); });
    // cb comes last so that it sees the cleared board and the added score; Continue saves the game
    // and reopens input from it.
    anim.OnComplete([this, flashes, point, centre, cb = std::move(cb), needAddPoint] {
        for (engine::GameObject* f : flashes)
            PoolCtrl::Instance()->ReleaseObject(f);
        PrintBoardData("Merged:");
        if (needAddPoint) {
            const int score = GetFinalPoint(*point);
            ShowPoint(score, centre);
            MenuCtrl::Instance()->menuBattle->AddPoint(score);
        }
        cb();
    });
}

// Empties the area and returns the sum of the neighbours' numbers. A centre of 7 with neighbours 3
// and 5 returns 8; with no neighbours it returns 0.
int BattleCtrl::ExplodeCells(Coor coor) {
    int sum = 0;
    for (Coor c : GetCoorsForExplode(coor)) {
        CellCtrl* cell = CellAt(c);
        if (!cell)
            continue;
        // The survivor's own number never counts.
        if (!(c == coor))
            sum += cell->Number();
        // The number is read before this, since a pooled cell may be reused once released. The
        // slot is then cleared so that the board keeps no pointer to it.
        PoolCtrl::Instance()->ReleaseObject(&cell->gameObject());
        board[c.Row][c.Col] = nullptr;
    }
    return sum;
}

}  // namespace hexfuse
