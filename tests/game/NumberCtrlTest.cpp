// Number rows: layout widths and positions, reuse of the pooled characters, rotation reset, popup layer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "presentation/NumberCtrl.h"
#include "tests/game/ViewFixture.h"

namespace hexfuse {
namespace {

// Puts texts into number rows and checks the characters they then hold: place, scale, angle, layer
// and owner. Rows built here get sprites of chosen widths, while the character objects come from
// the shared digit pool, whose free count shows what a row took or gave back. Text goes in through
// SetValue, and the tests then read Digits(), which follows the order of the text.
class NumberRow : public ViewFixture {
protected:
    // A source whose character c is `widths[c]` design pixels wide (40 when not given).
    NumberCtrl& RowWithWidths(std::vector<float> widths) {
        // Fills only the tail: {50, 30} sets characters 0 and 1 and leaves the other nine at 40.
        widths.resize(11, 40);
        std::vector<const engine::Sprite*> sprites;
        for (float w : widths) {
            fakeSprites.push_back(std::make_unique<engine::Sprite>(engine::Sprite{"", "", {w, 120}}));
            sprites.push_back(fakeSprites.back().get());
        }
        return engine.CreateObject("row").AddComponent<NumberCtrl>(
            std::make_shared<const NumberSpriteSource>(std::move(sprites)));
    }
    static std::vector<float> Xs(const NumberCtrl& row) {
        std::vector<float> xs;
        for (engine::GameObject* d : row.Digits())
            xs.push_back(d->transform().LocalPosition().x);
        return xs;
    }
    int FreeDigits() { return PoolCtrl::Instance()->GetAvaiableCount(EntityType::Digit); }

    std::vector<std::unique_ptr<engine::Sprite>> fakeSprites;
};

TEST_F(NumberRow, LayoutTable) {
    struct Case {
        const char* text;
        std::vector<float> widths;  // design pixels per character index
        std::vector<float> xs;
        float width;
    };
    // A row is centred on x = 0. "01" is 0.5 + 0.02 + 0.3 = 0.82 wide and starts at -0.41, so its
    // centres are -0.41 + 0.25 = -0.16 and -0.41 + 0.52 + 0.15 = 0.26.
    const std::vector<Case> cases = {
        {"7", {}, {0}, 0.4f},
        {"", {}, {}, 0},
        // Advances 0.5 and 0.3 with the 0.02 gap between them.
        {"01", {50, 30}, {-0.16f, 0.26f}, 0.82f},
        {"+12", {}, {-0.42f, 0, 0.42f}, 1.24f},
    };
    for (const Case& c : cases) {
        NumberCtrl& row = RowWithWidths(c.widths);
        EXPECT_NEAR(row.SetValue(c.text), c.width, 1e-5) << c.text;
        const std::vector<float> xs = Xs(row);
        ASSERT_EQ(xs.size(), c.xs.size()) << c.text;
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-5) << c.text << " char " << i;
        for (engine::GameObject* d : row.Digits())
            EXPECT_EQ(d->transform().LocalScale(), (engine::Vec3{0.7f, 0.7f, 0.7f})) << c.text;
    }
}

TEST_F(NumberRow, ReusesCharactersAndGivesBackOnlyTheEnd) {
    NumberCtrl& row = RowWithWidths({});
    // Later counts are relative to this one, so the test does not depend on the size of the
    // fixture's pool.
    const int free = FreeDigits();
    row.SetValue("7");
    engine::GameObject* first = row.Digits()[0];
    row.SetValue("10");
    ASSERT_EQ(row.Digits().size(), 2u);
    EXPECT_EQ(row.Digits()[0], first) << "the first character keeps its object";
    EXPECT_EQ(FreeDigits(), free - 2);
    engine::GameObject* second = row.Digits()[1];
    row.SetValue("3");
    EXPECT_EQ(row.Digits(), std::vector<engine::GameObject*>{first});
    EXPECT_EQ(FreeDigits(), free - 1);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->Parent(), nullptr) << "a character given back leaves its owner";

    row.SetValue("");
    EXPECT_EQ(FreeDigits(), free);
    row.ClearValue();
    EXPECT_EQ(FreeDigits(), free) << "clearing an empty row gives nothing back twice";
}

TEST_F(NumberRow, ResetRotationStopsATurnInFlight) {
    NumberCtrl& row = RowWithWidths({});
    row.SetValue("12");
    row.Rotate();
    RunFrames(2);
    // Proves the turn is under way; otherwise the zero angles below would also pass for a row that
    // never turned.
    ASSERT_GT(row.Digits()[0]->transform().LocalEulerAngles().z, 1);
    row.ResetRotation();
    // Gives a turn that was set back to zero but not stopped the time to show itself.
    RunFrames(10);
    for (engine::GameObject* d : row.Digits())
        EXPECT_EQ(d->transform().LocalEulerAngles(), engine::Vec3{});
}

TEST_F(NumberRow, PopupCharactersDrawOnThePopupLayerWhateverTheyLastShowed) {
    engine::GameObject* cellObj = PoolCtrl::Instance()->GetObject(EntityType::Cell);
    auto* cellNumber = cellObj->GetComponent<NumberCtrl>();
    cellNumber->SetValue("5");
    cellNumber->SetSortingLayerForDragging();
    // Puts the digit on top of the pool, so the popup's SetValue takes the object last drawn on
    // the dragging layer.
    cellNumber->ClearValue();

    engine::GameObject* point = PoolCtrl::Instance()->GetObject(EntityType::Point);
    auto* popup = point->GetComponent<NumberCtrl>();
    popup->SetValue("+6");
    for (engine::GameObject* d : popup->Digits())
        EXPECT_EQ(d->GetComponent<engine::SpriteRenderer>()->SortingLayer(), "Popup");
}

}  // namespace
}  // namespace hexfuse
