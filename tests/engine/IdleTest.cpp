// What lets an idle game sleep: the engine says whether a frame may have changed the picture and when
// its next timed routine is due, and synthesised sounds are rendered only for an output that plays them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

constexpr float kFrame = 1 / 60.f;

class Waiter : public Component {
public:
    void OnStart() override { StartRoutine(Wait()); }
    int resumed = 0;

private:
    Routine Wait() {
        // Half a second is 30 frames of kFrame. The table below runs only eight frames from the
        // waiter's start on, about 0.13 s, so the wait does not end within that test.
        co_await WaitSeconds(0.5);
        ++resumed;
    }
};

TEST(Idle, AFrameChangesOnlyWhenSomethingHappens) {
    Engine engine;
    GameObject& object = engine.CreateObject("o");
    engine.Frame(kFrame);
    // The first frame may still carry the creation of the object. Only the second is sure to have
    // nothing new.
    engine.Frame(kFrame);
    EXPECT_FALSE(engine.Changed()) << "nothing moves";

    struct Case {
        const char* what;
        std::function<void()> cause;
    };
    // The order matters, as all cases share one engine: the resume follows the pause, and the
    // scene load comes last, after the case that uses the object.
    const Case cases[] = {
        {"pointer down",
         [&] {
             engine.GetInput().QueuePointerDown({10, 10});
         }},
        {"pointer moved",
         [&] {
             engine.GetInput().QueuePointerMove({20, 10});
         }},
        {"back key", [&] { engine.GetInput().QueueBack(); }},
        {"a component starts", [&] { object.AddComponent<Waiter>(); }},
        {"a pause", [&] { engine.SendAppPause(true); }},
        {"a resume", [&] { engine.SendAppPause(false); }},
        {"a scene load", [&] { engine.LoadScene("Empty"); }},
    };
    // The causes run only in the loop below, so the scene is registered in time for its load.
    engine.RegisterScene("Empty", [](Engine&) {});
    for (const Case& c : cases) {
        c.cause();
        engine.Frame(kFrame);
        EXPECT_TRUE(engine.Changed()) << c.what;
        // The waiter's half second, if it was started, keeps no frame busy.
        engine.Frame(kFrame);
        EXPECT_FALSE(engine.Changed()) << "the frame after " << c.what;
    }
}

// A pulse or spin that moves its object in its own OnFrame keeps every frame changing while it runs:
// otherwise an idle loop would sleep between its frames and draw it in jerks.
TEST(Idle, AComponentThatMovesWhatIsDrawnInItsFrameSaysSo) {
    struct Spin : Component {
        bool spinning = true;
        void OnFrame() override {
            if (!spinning)
                return;
            // The component turns its object by itself, with no tween or routine that the engine
            // could go by, so it has to report the change in each frame it draws differently.
            transform().SetLocalEulerAngles(transform().LocalEulerAngles() + Vec3{0, 0, 1});
            engine().NoteDrawnChange();
        }
    };
    Engine engine;
    Spin& spin = engine.CreateObject("o").AddComponent<Spin>();
    for (int i = 0; i < 5; ++i) {
        engine.Frame(kFrame);
        EXPECT_TRUE(engine.Changed()) << "frame " << i;
    }
    spin.spinning = false;
    // The first frame after the stop is left unchecked. The second has to be quiet.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_FALSE(engine.Changed());
}

TEST(Idle, ATimedRoutineIsDueAfterItsWaitAndChangesTheFrameItResumesIn) {
    Engine engine;
    // With nothing waiting, the engine answers with a huge number and not with 0, which would mean
    // due at once.
    EXPECT_GT(engine.SecondsUntilDue(), 1e9) << "no routine waits";
    auto& waiter = engine.CreateObject("w").AddComponent<Waiter>();
    engine.Frame(kFrame);
    // The frame that starts the routine takes nothing off its wait, so the full half second is
    // left.
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.5, 1e-6);
    engine.Frame(0.2f);
    EXPECT_FALSE(engine.Changed());
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.3, 1e-6);
    // 0.2 and 0.3 add up to the wait, so the routine resumes within this very frame and the frame
    // counts as changed. The earlier one of 0.2 s only brought the time closer.
    engine.Frame(0.3f);
    EXPECT_EQ(waiter.resumed, 1);
    EXPECT_TRUE(engine.Changed());
    engine.Frame(kFrame);
    EXPECT_FALSE(engine.Changed());
}

TEST(Idle, ADelayedSoundIsDueToo) {
    Engine engine;
    engine.Frame(kFrame);
    engine.Audio().Play(engine.Audio().NewVoice(), "beep", 0.25);
    // A delayed sound shortens the idle time just as a waiting routine does. Otherwise a sleeping
    // loop would play it late.
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.25, 1e-6);
    engine.Frame(0.1f);
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.15, 1e-6);
    engine.Frame(0.15f);
    // The sound enters the history once its delay is over, and nothing is due any more.
    EXPECT_EQ(engine.Audio().History().size(), 1u);
    EXPECT_GT(engine.SecondsUntilDue(), 1e9);
}

TEST(Idle, ATweenKeepsFramesChangingUntilItEnds) {
    Engine engine;
    GameObject& object = engine.CreateObject("o");
    engine.Tweens().Play(TweenMove(object.TransformHandle(), {1, 0, 0}, 0.1f));
    int changing = 0;
    for (int i = 0; i < 20; ++i) {
        engine.Frame(kFrame);
        // A changed frame adds 1. Six frames of 1/60 s make the tween's 0.1 s, and the other 14 of
        // the 20 must be quiet.
        changing += engine.Changed();
    }
    EXPECT_EQ(changing, 6) << "0.1 s of frames, the last one ending it";
}

// Notes loads and plays in one common list, since the test is about their order, and the length of
// each clip by name.
class RecordingOutput : public AudioOutput {
public:
    void LoadClip(const std::string& name, const std::vector<std::int16_t>& pcm, int) override {
        clips[name] = pcm.size();
        events.push_back("load " + name);
    }
    void Play(int, const std::string& clip) override { events.push_back("play " + clip); }
    std::map<std::string, std::size_t> clips;
    std::vector<std::string> events;
};

// A patch of a single voice whose decay is set to the wanted length. The rest keeps its defaults.
SynthPatch Beep(float seconds) {
    SynthVoice voice;
    voice.decay = seconds;
    return {{voice}};
}

TEST(Idle, PatchesAreRenderedOnlyForAnOutputAndAFirstPlayWaitsForItsClip) {
    AudioSystem audio;
    audio.LoadPatch("beep", Beep(0.2f), 22050);
    // The clip counts as present as soon as its patch is loaded, before anything has been
    // rendered.
    EXPECT_TRUE(audio.HasClip("beep"));
    audio.Play(audio.NewVoice(), "beep", 0);
    ASSERT_EQ(audio.History().size(), 1u) << "played without an output: nothing to render";

    RecordingOutput output;
    audio.SetOutput(&output);
    audio.LoadPatch("long", Beep(1.f), 22050);
    // No update runs between the load and this play, so the play itself has to see to it that its
    // clip is there first.
    audio.Play(audio.NewVoice(), "long", 0);
    ASSERT_GE(output.events.size(), 2u);
    // Counted from the end, because the load of the other clip may already stand before these two.
    EXPECT_EQ(output.events[output.events.size() - 2], "load long") << "the play waited for its clip";
    EXPECT_EQ(output.events.back(), "play long");
    EXPECT_EQ(output.clips["long"], RenderPatch(Beep(1.f), 22050).size());
    // The other clip arrives by itself, in a later update.
    for (int i = 0; i < 500 && !output.clips.contains("beep"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        audio.Update(0);
    }
    // If the clip had not arrived within the 500 tries, about a second, the lookup would give 0
    // and the comparison would fail.
    EXPECT_EQ(output.clips["beep"], RenderPatch(Beep(0.2f), 22050).size());
}

}  // namespace
