// Calm motion on the real game: with it on, no shake, pulse, spin or flying coin moves a transform, and
// fades stand in where the player must still see that something happens; with it off they all move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/services/MemoryPreferencesStore.h"
#include "platform/services/SystemMotion.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/Setting.h"
#include "tests/support/GameFixture.h"

namespace {

using hexfuse::Coor;
using hexfuse::MenuCtrl;
using hexfuse::Setting;

// The most a value strayed from its first over the frames watched.
struct Watch {
    // NAN stands for "nothing seen yet", since any real number, 0 included, could be a first
    // value.
    float first = NAN;
    float most = 0;
    // Keeps the largest distance from the first value, so a motion that returns to where it began
    // still counts: 10, 40, 10 gives 30.
    void See(float value) {
        if (std::isnan(first))
            first = value;
        most = std::max(most, std::fabs(value - first));
    }
};

class CalmMotion : public hexfuse::testing::GameFixture {
protected:
    // Both settings are written before the start, which reads them. A play count of 4 is past the
    // beginner fill, so the board holds only what the test puts there. Calm motion is stored as 0
    // or 1 in either case, so the system's own wish plays no part.
    void Start(bool calm) {
        preferences.SetInt(Setting::KeyPlayCount, 4);
        preferences.SetInt(Setting::KeyCalmMotion, calm ? 1 : 0);
        StartGame(3);
    }
    static MenuCtrl& Menus() { return *MenuCtrl::Instance(); }
    static float Angle(const engine::GameObject& o) { return o.transform().LocalEulerAngles().z; }
    static float Alpha(const engine::GameObject& o) { return o.GetComponent<engine::Image>()->GetColor().a; }
};

TEST_F(CalmMotion, NothingShakesSpinsPulsesOrFliesAndFadesShowWhatMust) {
    // The same script runs in both modes and most checks compare with !calm. The full-motion round
    // proves that each watch would notice its movement, without which the calm round could pass by
    // watching the wrong object.
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "full motion");
        Start(calm);
        // The merge's wobble.
        PutCell({2, 1}, 1);
        PutCell({2, 3}, 1);
        OfferBlock(0, {1});
        // The dropped 1 lands between two others and the three merge into a 2 at the slot of the
        // drop.
        DragBlockTo(0, {2, 2});
        Watch wobble;
        for (int i = 0; i < 60; ++i) {
            // The slot may hold no cell in some frames, so the cell is looked up anew each time
            // and not kept.
            if (hexfuse::CellCtrl* cell = Battle().CellAt({2, 2}))
                wobble.See(Angle(cell->gameObject()));
            Frames(1);
        }
        ASSERT_EQ(BoardCells(), (std::vector<std::array<int, 3>>{{2, 2, 2}})) << "the merge went on";
        EXPECT_EQ(wobble.most > 1, !calm);

        // The shop: its turning rays, its wobbling coin stack, its pulsing video button and the spinner.
        ASSERT_TRUE(Click("menuBattle", "OnClickShop"));
        // Looked up again in each round, because the objects belong to the game that Start has
        // just set up.
        engine::GameObject& shop = Menus().menuShop->gameObject();
        engine::GameObject& rays = *shop.Find("rays");
        engine::GameObject& stack = *shop.Find("coinStack");
        engine::GameObject& video = *shop.Find("videoBtn");
        engine::GameObject& spinner = *shop.Find("spinner");
        Watch turn, wobbleOfStack, pulse, stackFade, spin, spinnerFade;
        // Four seconds, enough for the slower loops to move clearly past their thresholds: one
        // degree for angles, 0.01 for scale and 0.1 for alpha.
        for (int i = 0; i < 240; ++i) {
            turn.See(Angle(rays));
            wobbleOfStack.See(Angle(stack));
            pulse.See(video.transform().LocalScale().x);
            stackFade.See(Alpha(stack));
            Frames(1);
        }
        // The spinner is watched only while its panel is shown, and the panel is hidden again
        // before the dialog is closed.
        Menus().menuShop->waitPanel->SetActive(true);
        for (int i = 0; i < 60; ++i) {
            spin.See(Angle(spinner));
            spinnerFade.See(Alpha(spinner));
            Frames(1);
        }
        Menus().menuShop->waitPanel->SetActive(false);
        EXPECT_EQ(turn.most > 1, !calm);
        EXPECT_EQ(wobbleOfStack.most > 1, !calm);
        EXPECT_EQ(pulse.most > 0.01f, !calm);
        EXPECT_EQ(spin.most > 1, !calm);
        EXPECT_EQ(stackFade.most > 0.1f, calm) << "the coin stack's wobble becomes a fade";
        EXPECT_EQ(spinnerFade.most > 0.1f, calm) << "the spinner breathes, so the wait still shows";
        ASSERT_TRUE(Click("menuShop", "Hide"));

        // The coins of the game-over screen's video.
        Menus().menuGameOver->Show();
        Seconds(2);
        // Called directly in place of a real video, so the coins start without the ad provider.
        // The two nulls match what the bus passes with this event.
        Menus().menuGameOver->OnEvent_VideoRewarded(nullptr, nullptr);
        engine::GameObject& coin = Menus().menuGameOver->animCoins->Child(0);
        Watch flight, fade;
        // Stops as soon as the coin is switched off, since it then no longer animates. Reaching 60
        // frames with the coin still active fails the check below.
        for (int i = 0; i < 60 && coin.ActiveSelf(); ++i) {
            flight.See(coin.GetComponent<engine::RectTransform>()->anchoredPosition.x);
            fade.See(Alpha(coin));
            Frames(1);
        }
        EXPECT_FALSE(coin.ActiveSelf()) << "it reached the counter in its time";
        EXPECT_EQ(flight.most > 1, !calm);
        EXPECT_EQ(fade.most > 0.1f, calm);
    }
}

TEST(CalmMotionSetting, TheSystemDecidesUntilThePlayerChooses) {
    struct Case {
        bool system;
        int stored;  // -1: not stored
        bool calm;
    };
    // A stored choice wins over the system in both directions: the third case is full motion on a
    // system that asks for calm, the fourth the reverse. Only the first two, with nothing stored,
    // follow the system.
    const Case cases[] = {{false, -1, false}, {true, -1, true}, {true, 0, false}, {false, 1, true}};
    for (const Case& c : cases) {
        engine::MemoryPreferencesStore store;
        const Setting::StoreBinding binding = Setting::UseStore(store);
        if (c.stored >= 0)
            store.SetInt(Setting::KeyCalmMotion, c.stored);
        engine::SetSystemPrefersCalmMotion(c.system);
        EXPECT_EQ(Setting::IsCalmMotion(), c.calm) << c.system << " " << c.stored;
    }
    // This wish is not kept in the store, so it would otherwise outlast the test and change those
    // that run after it.
    engine::SetSystemPrefersCalmMotion(false);
}

}  // namespace
