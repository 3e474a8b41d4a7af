// The five widget behaviours at sample times: the pulse, the fade, the wobble and the spin step once a
// frame with linear interpolation; the zoom button reports its click only once it is back at its size
// and refuses taps while it animates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "platform/ui/Button.h"
#include "presentation/Fader.h"
#include "presentation/Rotater.h"
#include "presentation/Scaler.h"
#include "presentation/UIShaker.h"
#include "presentation/ZoomButtonCtrl.h"
#include "scenes/AudioScene.h"
#include "services/AudioCtrl.h"

using namespace hexfuse;

namespace {

constexpr float kFrame = 1 / 60.f;

class Widgets : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    template <class T>
    T& Add(engine::GameObject& o) {
        return o.AddComponent<T>();
    }
    int ButtonSounds() {
        int count = 0;
        for (const auto& sound : engine.Audio().History())
            count += sound.clip == "button";
        return count;
    }

    engine::MemoryPreferencesStore store;
    Setting::StoreBinding binding = Setting::UseStore(store);
    engine::Engine engine;
};

TEST_F(Widgets, ScalerPulsesThereAndBackAndHoldsWhereItStops) {
    engine::GameObject& o = engine.CreateObject("pulse");
    auto& scaler = Add<Scaler>(o);
    scaler.fromScale = {1, 1, 1};
    scaler.toScale = {1.2f, 1.2f, 1};
    struct Sample {
        int frame;  // frames run in total; the first runs OnStart and one step
        float x;
    };
    // Frame 61 passes 1 s: the ends swap, and the pulse heads back to 1.
    const std::vector<Sample> samples = {{1, 1.0033f}, {30, 1.1f}, {60, 1.2f},
                                         {61, 1.2f},   {91, 1.1f}, {121, 1.0f}};
    int ran = 0;
    for (const Sample& s : samples) {
        Frames(s.frame - ran);
        ran = s.frame;
        EXPECT_NEAR(o.transform().LocalScale().x, s.x, 2e-3) << "frame " << s.frame;
    }
    scaler.SetEnableAnimate(false);
    const float held = o.transform().LocalScale().x;
    Frames(20);
    EXPECT_FLOAT_EQ(o.transform().LocalScale().x, held);
}

TEST_F(Widgets, FaderFadesAndResetsToTheEndItStandsAt) {
    engine::GameObject& o = engine.CreateObject("fade");
    auto& sprite = Add<engine::SpriteRenderer>(o);
    sprite.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& fader = Add<Fader>(o);
    fader.fromAlpha = 1;
    fader.toAlpha = 0.4f;
    fader.duration = 0.5f;
    Frames(15);
    EXPECT_NEAR(sprite.Alpha(), 0.7f, 1e-3);
    EXPECT_FLOAT_EQ(sprite.GetColor().r, 0.2f) << "only the alpha changes";
    Frames(16);  // past 0.5 s: the ends swap
    EXPECT_FLOAT_EQ(fader.fromAlpha, 0.4f);
    fader.Reset();
    EXPECT_FLOAT_EQ(sprite.Alpha(), 0.4f) << "the from end of the moment";
    EXPECT_FLOAT_EQ(fader.t, 0);
}

TEST_F(Widgets, AFaderNotEnabledAtStartStaysStillUntilRestarted) {
    engine::GameObject& o = engine.CreateObject("fade");
    auto& sprite = Add<engine::SpriteRenderer>(o);
    auto& fader = Add<Fader>(o);
    fader.fromAlpha = 0.3f;
    fader.toAlpha = 1;
    fader.enableAtStart = false;
    Frames(30);
    EXPECT_FLOAT_EQ(sprite.Alpha(), 0.3f);
    fader.Restart();
    Frames(30);
    EXPECT_NEAR(sprite.Alpha(), 0.65f, 1e-3);
}

// Counted passes: still, at the end it began from, once they are done; again each time it shows.
TEST_F(Widgets, AFaderWithPassesHoldsStillAfterThemAndStartsAgainWhenShown) {
    engine::GameObject& o = engine.CreateObject("fade");
    auto& sprite = Add<engine::SpriteRenderer>(o);
    auto& fader = Add<Fader>(o);
    fader.fromAlpha = 1;
    fader.toAlpha = 0.4f;
    fader.duration = 0.5f;
    fader.passes = 2;
    Frames(40);
    EXPECT_TRUE(fader.enableAnimate) << "in its second pass";
    Frames(40);
    EXPECT_FALSE(fader.enableAnimate);
    EXPECT_FLOAT_EQ(sprite.Alpha(), 1);
    Frames(60);
    EXPECT_FLOAT_EQ(sprite.Alpha(), 1) << "still";
    o.SetActive(false);
    o.SetActive(true);
    Frames(15);
    EXPECT_NEAR(sprite.Alpha(), 0.7f, 0.03);
}

TEST_F(Widgets, UIShakerSwingsOutAcrossAndBackWithPauses) {
    engine::GameObject& o = engine.CreateObject("shake");
    o.transform().SetLocalEulerAngles({0, 0, 45});
    Add<UIShaker>(o);  // defaults: 0.3 s half swing, 30 degrees, 0.3 s pauses
    const auto angle = [&] { return o.transform().LocalEulerAngles().z; };
    // The first step runs at activation, outside any frame, from 0 whatever the rotation was.
    EXPECT_FLOAT_EQ(angle(), 0);
    struct Sample {
        int frame;  // frames since activation
        float degrees;
    };
    // 18 frames of 1/60 s to a half swing; the activation's step took no time.
    const std::vector<Sample> samples = {
        {9, -15},    // half way out
        {18, -30},   // out, then the 0.3 s pause
        {36, -30},   // the pause ends; across over 0.6 s
        {54, 0},     // half way across
        {72, 30},    // across, and the pause
        {90, 30},    // back over 0.3 s
        {99, 15},    // half way back
        {108, 0},    // at rest: one cycle of 1.8 s
        {117, -15},  // half way out in the next cycle
    };
    int ran = 0;
    for (const Sample& s : samples) {
        Frames(s.frame - ran);
        ran = s.frame;
        EXPECT_NEAR(angle(), s.degrees, 1e-3) << "frame " << s.frame;
    }
}

TEST_F(Widgets, AShakerSwitchedOffEndsItsCycleAtRestAndResumesWithinAFrame) {
    engine::GameObject& o = engine.CreateObject("shake");
    auto& shaker = Add<UIShaker>(o);
    Frames(40);
    shaker.enableAnimate = false;
    Frames(120);
    EXPECT_FLOAT_EQ(o.transform().LocalEulerAngles().z, 0) << "the cycle finished back at rest";
    Frames(60);
    EXPECT_FLOAT_EQ(o.transform().LocalEulerAngles().z, 0) << "and holds there";
    shaker.enableAnimate = true;
    Frames(2);
    EXPECT_LT(o.transform().LocalEulerAngles().z, 0) << "the next cycle is under way";
}

TEST_F(Widgets, AShakerWaitsItsPreDelayAndStartsAgainOnEachActivation) {
    engine::GameObject& o = engine.CreateObject("shake");
    auto& shaker = Add<UIShaker>(o);
    shaker.preDelay = 0.5f;
    o.SetActive(false);
    o.SetActive(true);
    Frames(29);
    EXPECT_FLOAT_EQ(o.transform().LocalEulerAngles().z, 0);
    Frames(9);
    EXPECT_LT(o.transform().LocalEulerAngles().z, -10);
    o.SetActive(false);
    o.transform().SetLocalEulerAngles({0, 0, 0});
    o.SetActive(true);
    Frames(10);
    EXPECT_FLOAT_EQ(o.transform().LocalEulerAngles().z, 0) << "from step 1: the pre-delay again";
}

TEST_F(Widgets, RotaterTurnsClockwiseAtItsSpeedInGameTime) {
    engine::GameObject& o = engine.CreateObject("spin");
    Add<Rotater>(o);
    Frames(15);
    EXPECT_NEAR(o.transform().LocalEulerAngles().z, -90, 1e-2);
    Frames(45);
    EXPECT_NEAR(std::fmod(o.transform().LocalEulerAngles().z, 360.f), 0, 1e-2) << "one whole turn a second";
    engine.SetTimeScale(0.5f);
    Frames(30);
    EXPECT_NEAR(std::fmod(o.transform().LocalEulerAngles().z - 360.f, 360.f), -90, 1e-2);
}

// The endless ones keep every frame changing while they move, so a game that sleeps between changed
// frames draws them smoothly; switched off, they let it sleep.
TEST_F(Widgets, PulseFadeAndSpinKeepTheFramesChangingWhileTheyMove) {
    engine::GameObject& pulse = engine.CreateObject("pulse");
    auto& scaler = Add<Scaler>(pulse);
    engine::GameObject& fade = engine.CreateObject("fade");
    Add<engine::SpriteRenderer>(fade);
    auto& fader = Add<Fader>(fade);
    engine::GameObject& spin = engine.CreateObject("spin");
    Add<Rotater>(spin);
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        for (engine::GameObject* o : {&pulse, &fade, &spin})
            o->SetActive(o == (i == 0 ? &pulse : i == 1 ? &fade : &spin));
        Frames(1);
        engine.Frame(kFrame);
        EXPECT_TRUE(engine.Changed()) << (i == 0 ? "pulse" : i == 1 ? "fade" : "spin");
    }
    spin.SetActive(false);
    fade.SetActive(true);
    fader.SetEnableAnimate(false);
    pulse.SetActive(true);
    scaler.enableAnimate = false;
    Frames(2);
    EXPECT_FALSE(engine.Changed());
}

class ZoomButton : public Widgets {
protected:
    void SetUp() override {
        engine.Instantiate(AudioCtrlTemplate);
        engine::GameObject& o = engine.CreateObject("button");
        button = &o.AddComponent<engine::Button>();
        button->AddListener("test", "OnClick", [this] {
            ++clicks;
            scaleAtClick = button->transform().LocalScale().x;
        });
        zoom = &o.AddComponent<ZoomButtonCtrl>();
    }
    engine::Button* button = nullptr;
    ZoomButtonCtrl* zoom = nullptr;
    int clicks = 0;
    float scaleAtClick = 0;
};

TEST_F(ZoomButton, ReportsTheClickOnlyOnceBackAtItsSize) {
    button->Click();
    EXPECT_TRUE(zoom->isAnimating);
    EXPECT_TRUE(button->ClickPending());
    EXPECT_EQ(ButtonSounds(), 1) << "the sound comes with the tap";
    float peak = 0;
    int frames = 0;
    while (clicks == 0 && frames < 60) {
        engine.Frame(kFrame);
        peak = std::max(peak, button->transform().LocalScale().x);
        ++frames;
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(peak, 1.3f, 1e-4) << "grows by DeltaScale";
    EXPECT_FLOAT_EQ(scaleAtClick, 1) << "exactly its size before the listeners run";
    // 9 steps in, 9 out at 1/60 s, and the report in the step after: about 0.3 s.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 20);
    EXPECT_FALSE(zoom->isAnimating);
    EXPECT_FALSE(button->ClickPending());
}

TEST_F(ZoomButton, RefusesTapsWhileItAnimatesAndWhenDisabled) {
    struct Case {
        const char* what;
        bool enableClick;
        int extraTapsAtFrames;  // taps again every this many frames during the animation; 0 for none
        int clicks;
        int sounds;
    };
    const std::vector<Case> cases = {
        {"one tap", true, 0, 1, 1},
        {"taps during the animation are ignored", true, 4, 1, 1},
        {"a disabled button neither zooms nor sounds nor calls", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        const int soundsBefore = ButtonSounds();
        zoom->SetEnableClick(c.enableClick);
        button->Click();
        EXPECT_EQ(zoom->isAnimating, c.enableClick) << c.what;
        for (int f = 1; f <= 40; ++f) {
            if (c.extraTapsAtFrames && f % c.extraTapsAtFrames == 0 && f < 18)
                button->Click();
            engine.Frame(kFrame);
            if (!c.enableClick) {
                EXPECT_FLOAT_EQ(button->transform().LocalScale().x, 1) << c.what;
            }
        }
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(ButtonSounds() - soundsBefore, c.sounds) << c.what;
    }
}

// A dialog closed mid-zoom (the back key) hides its buttons: shown again, each is its own size and
// takes the next tap.
TEST_F(ZoomButton, HiddenMidZoomItComesBackWholeAndTakesTheNextTap) {
    button->Click();
    Frames(5);
    ASSERT_GT(button->transform().LocalScale().x, 1.05f);
    button->gameObject().SetActive(false);
    Frames(30);
    button->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(button->transform().LocalScale().x, 1);
    EXPECT_FALSE(button->ClickPending());
    EXPECT_EQ(clicks, 0) << "the cut zoom reports nothing";
    button->Click();
    Frames(30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ZoomButton, StopsTheIdlePulseOfItsButtonForGood) {
    auto& pulse = button->gameObject().AddComponent<Scaler>();
    pulse.fromScale = {1, 1, 1};
    pulse.toScale = {1.1f, 1.1f, 1};
    Frames(10);
    button->Click();
    EXPECT_FALSE(pulse.enableAnimate);
    Frames(60);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(pulse.enableAnimate) << "until someone switches it on again";
}

TEST_F(ZoomButton, IsSilentWithTheSoundSwitchedOff) {
    AudioCtrl::Instance()->SetEnableEffect(false);
    button->Click();
    Frames(30);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ButtonSounds(), 0);
}

TEST_F(ZoomButton, ADeactivationMidClickDropsTheClick) {
    button->Click();
    Frames(5);
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    Frames(30);
    EXPECT_EQ(clicks, 0) << "the click routine ended with the deactivation";
}

}  // namespace
