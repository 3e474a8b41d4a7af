// The cell view: layers and colours of a number, the merge timeline, the shake, the remove marker, the
// game-over look and what a reused cell starts with.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "presentation/CellCtrl.h"
#include "scenes/Palette.h"
#include "tests/game/ViewFixture.h"

namespace hexfuse {
namespace {

class CellView : public ViewFixture {
protected:
    // The cell is created by its initialiser before this body, so the frame already includes it.
    CellView() { RunFrames(1); }
    CellCtrl* cell = CellCtrl::CreateCell(3);
};

TEST_F(CellView, TopNumberShowsOnlyItsSpriteAndAnOrdinaryNumberComesBack) {
    // 8 is the top number: it has a sprite of its own in place of the two coloured layers and the
    // digits. Going back to 7 must undo all of that, which matters because cells are reused.
    cell->SetNumber(8);
    EXPECT_TRUE(cell->spriteRenderer7->Enabled());
    EXPECT_FALSE(cell->spriteRendererAbove->Enabled());
    EXPECT_FALSE(cell->spriteRendererBelow->Enabled());
    EXPECT_TRUE(cell->numberCtrl->Digits().empty());

    cell->SetNumber(7);
    EXPECT_FALSE(cell->spriteRenderer7->Enabled());
    EXPECT_TRUE(cell->spriteRendererAbove->Enabled());
    // The pair for a number is at index number - 1, so 7 takes entry 6.
    EXPECT_EQ(cell->spriteRendererAbove->GetColor(), cell->colors[6].colorAbove);
    EXPECT_EQ(cell->spriteRendererBelow->GetColor(), cell->colors[6].colorBelow);
    EXPECT_EQ(cell->numberCtrl->Digits().size(), 1u);
}

// The entry is (number - 1) modulo the table size: with three pairs, 4 gives 3 % 3 = 0 and starts
// over, while 3 still gives 2.
TEST_F(CellView, ColourTableWraps) {
    struct Case {
        std::size_t tableSize;
        int number;
        std::size_t entry;
    };
    const std::vector<Case> cases = {{7, 1, 0}, {7, 7, 6}, {3, 4, 0}, {3, 3, 2}};
    for (const Case& c : cases) {
        cell->colors.assign(BoardPalette().colors.begin(), BoardPalette().colors.begin() + c.tableSize);
        cell->SetNumber(c.number);
        EXPECT_EQ(cell->spriteRendererAbove->GetColor(), cell->colors[c.entry].colorAbove)
            << c.number << " with " << c.tableSize << " pairs";
    }
}

TEST_F(CellView, MergeTimeline) {
    // 1/60 s frames: 0.24 s falls inside frame 15 and 0.44 s inside frame 27.
    for (int newNumber : {2, 8}) {
        cell->SetNumber(newNumber - 1);
        const std::size_t soundsBefore = PlayedClips().size();
        bool completed = false;
        // The callback is attached before the first frame, so the completion cannot be missed.
        cell->GetMergeAnim(newNumber).OnComplete([&completed] { completed = true; });
        RunFrames(1);
        const std::vector<std::string> clips = PlayedClips();
        ASSERT_EQ(clips.size(), soundsBefore + 1);
        // The sound belongs to the start of the animation: after one frame exactly one clip has
        // been added, numbered from 0 for the new number 2.
        EXPECT_EQ(clips.back(), "blockMerges" + std::to_string(newNumber - 2));

        RunFrames(12);  // 0.2167 s: the flash is fully in
        // 13 frames have run by now. The number changes two frames later, under the full flash, so
        // the player does not see the swap itself.
        EXPECT_FLOAT_EQ(cell->mergeSpriteRenderer->Alpha(), 1);
        EXPECT_FLOAT_EQ(cell->mergeSpriteRenderer->transform().LocalScale().x, 1);
        RunFrames(1);
        EXPECT_EQ(cell->Number(), newNumber - 1) << "0.233 s: still the old number";
        RunFrames(1);
        EXPECT_EQ(cell->Number(), newNumber) << "0.25 s: the new number";
        RunFrames(11);
        EXPECT_FALSE(completed) << "0.433 s";
        RunFrames(1);
        EXPECT_TRUE(completed) << "0.45 s";
        EXPECT_FLOAT_EQ(cell->mergeSpriteRenderer->Alpha(), 0);
        EXPECT_FLOAT_EQ(cell->mergeSpriteRenderer->transform().LocalScale().x, 0.8f);
        // The cell has to end upright, since the next merge starts from the angle this one leaves.
        EXPECT_EQ(cell->transform().LocalEulerAngles(), engine::Vec3{});
    }
}

TEST_F(CellView, ShakeSwingsSixTimesAndEndsUpright) {
    // The swings reach 8, 5 and 2 degrees, 3 less each time, once to either side. Each lasts its
    // angle times 0.008 s, so the whole takes 2 * (8 + 5 + 2) * 0.008 = 0.24 s.
    engine::SequencePtr shake = CellCtrl::GetShakeAnim(cell->transform(), 8, 3, 0.008f);
    EXPECT_NEAR(shake->Duration(), 0.24, 1e-5);
    // The sequence is handed over to the tween manager, so shake must not be used after this line.
    engine.Tweens().Play(std::move(shake));
    // Frames of 8 ms land on the end of every swing: 0.064, 0.128, 0.168, 0.208, 0.224 and 0.24 s.
    struct Swing {
        int frames;
        float z;
    };
    const std::vector<Swing> swings = {{8, 8}, {8, -8}, {5, 5}, {5, -5}, {2, 2}, {2, -2}};
    for (const Swing& s : swings) {
        for (int i = 0; i < s.frames; ++i)
            engine.Frame(0.008f);
        EXPECT_NEAR(cell->transform().LocalEulerAngles().z, s.z, 0.05f) << "swing to " << s.z;
    }
    // The frames' float sum falls a hair short of the end; the next one crosses it.
    engine.Frame(0.008f);
    EXPECT_EQ(cell->transform().LocalEulerAngles(), engine::Vec3{});
    // A finished shake must also leave the manager, or it would keep writing to the angle.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(CellView, RemoveMarkerPulsesAndStops) {
    engine::SpriteRenderer* marker = cell->removeSpriteRenderer;
    // The first argument shows or hides the marker, the second asks for a fade. The pulse rises to
    // 0.7 in 0.7 s and takes as long to fall.
    cell->SetRemoveAnimVisible(true, false);
    RunSeconds(0.7);
    EXPECT_NEAR(marker->Alpha(), 0.7f, 0.01f);
    RunSeconds(0.7);
    EXPECT_NEAR(marker->Alpha(), 0, 0.01f) << "the pulse comes back down";
    // Stops halfway up the next rise, so the marker is visible when it is hidden and the check for
    // 0 means something.
    RunSeconds(0.35);

    cell->SetRemoveAnimVisible(false, false);
    EXPECT_EQ(marker->Alpha(), 0) << "hidden at once";
    RunSeconds(0.5);
    EXPECT_EQ(marker->Alpha(), 0) << "no loop left running";

    cell->SetRemoveAnimVisible(true, false);
    // Brings the marker to its peak, so the fade has the furthest to go. It is still visible after
    // 0.2 s and gone by 0.4 s.
    RunSeconds(0.7);
    cell->SetRemoveAnimVisible(false, true);
    RunSeconds(0.2);
    EXPECT_GT(marker->Alpha(), 0.05f) << "fading out";
    RunSeconds(0.2);
    EXPECT_EQ(marker->Alpha(), 0);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(CellView, DeathLook) {
    cell->SetNumber(5);
    const engine::Sprite* topSprite = cell->spriteRenderer7->GetSprite();
    // An ordinary number changes colours only: both layers and the digits take the death colours,
    // while the sprite of the top number is left alone.
    cell->PlayDeathAnim();
    EXPECT_EQ(cell->spriteRendererAbove->GetColor(), cell->deathColorAbove);
    EXPECT_EQ(cell->spriteRendererBelow->GetColor(), cell->deathColorBelow);
    EXPECT_EQ(cell->numberCtrl->Digits()[0]->GetComponent<engine::SpriteRenderer>()->GetColor(),
              cell->deathNumberColor);
    EXPECT_EQ(cell->spriteRenderer7->GetSprite(), topSprite);

    // The top number is the opposite case: it swaps its sprite for the death version, and its
    // hidden colour layer keeps its colour.
    CellCtrl* top = CellCtrl::CreateCell(8);
    const engine::Color aboveBefore = top->spriteRendererAbove->GetColor();
    top->PlayDeathAnim();
    EXPECT_EQ(top->spriteRenderer7->GetSprite(), top->deathSprite7);
    EXPECT_EQ(top->spriteRendererAbove->GetColor(), aboveBefore);
}

TEST_F(CellView, AReusedCellStartsUprightWithoutMarkerOrFlash) {
    // Leaves the cell in a bad state on purpose: a running pulse, a half-visible flash and an
    // unfinished turn. It is released without stopping any of them, so the clean-up has to happen
    // in the release or in the next creation.
    cell->SetRemoveAnimVisible(true, false);
    cell->SetMergeAnimAlpha(0.5f);
    cell->Rotate();
    RunFrames(2);
    ASSERT_NE(cell->transform().LocalEulerAngles().z, 0);
    PoolCtrl::Instance()->ReleaseObject(&cell->gameObject());

    CellCtrl* reused = CellCtrl::CreateCell(2);
    // Everything below depends on getting the very same object back; a new cell would pass without
    // proving anything.
    ASSERT_EQ(reused, cell) << "the pool hands back the cell given back last";
    EXPECT_EQ(reused->removeSpriteRenderer->Alpha(), 0);
    EXPECT_EQ(reused->mergeSpriteRenderer->Alpha(), 0);
    EXPECT_EQ(reused->transform().LocalScale(), (engine::Vec3{0.94f, 0.94f, 1}));
    EXPECT_EQ(reused->spriteRendererAbove->SortingLayer(), "CellBg");
    // The values were right just after creation, but a surviving tween would write over them in
    // later frames. One second is long enough for the old pulse or turn to show.
    RunSeconds(1);
    EXPECT_EQ(reused->removeSpriteRenderer->Alpha(), 0) << "the old pulse was killed";
    EXPECT_EQ(reused->transform().LocalEulerAngles(), engine::Vec3{}) << "the old turn was stopped";
}

}  // namespace
}  // namespace hexfuse
