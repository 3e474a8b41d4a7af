// Routine timing: first step inside the starting call, frame waits, second waits, stop on deactivation,
// stopping one routine, and a routine that throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"

#include "platform/Engine.h"

using namespace engine;

namespace {

struct Host : Component {};

// Records the frame of every step.
Routine Steps(Engine* e, std::vector<std::uint64_t>* frames, int waits, double seconds) {
    frames->push_back(e->Time().frameCount);
    for (int i = 0; i < waits; ++i) {
        if (seconds > 0)
            co_await WaitSeconds(seconds);
        else
            co_await NextFrame();
        frames->push_back(e->Time().frameCount);
    }
}

TEST(Routine, TimingTable) {
    struct Case {
        const char* what;
        int waits;
        double seconds;
        int framesToRun;
        std::vector<std::uint64_t> expected;
    };
    const std::vector<Case> cases = {
        {"one frame wait resumes in the next frame", 1, 0, 3, {0, 1}},
        {"three frame waits", 3, 0, 5, {0, 1, 2, 3}},
        // 0.05 s is exactly three frames of 1/60 s.
        {"a wait of exactly three frames", 1, 0.05, 5, {0, 3}},
        // 0.08 s needs five frames (4.8 rounded up); ten of them take fifty.
        {"ten waits of 0.08 s", 10, 0.08, 60, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}},
        {"a zero wait still yields a frame", 1, 1e-9, 2, {0, 1}},
    };
    for (const auto& c : cases) {
        Engine e;
        Host& host = e.CreateObject("host").AddComponent<Host>();
        std::vector<std::uint64_t> frames;
        host.StartRoutine(Steps(&e, &frames, c.waits, c.seconds));
        ASSERT_EQ(frames.size(), 1u) << c.what << ": the first step runs inside StartRoutine";
        for (int i = 0; i < c.framesToRun; ++i)
            e.Frame(1 / 60.f);
        EXPECT_EQ(frames, c.expected) << c.what;
    }
}

TEST(Routine, ResumesAfterOnFrameOfTheSameFrame) {
    struct Order : Component {
        std::vector<std::string>* log;
        explicit Order(std::vector<std::string>* l) : log(l) {}
        void OnFrame() override { log->push_back("OnFrame"); }
    };
    Engine e;
    std::vector<std::string> log;
    Order& host = e.CreateObject("host").AddComponent<Order>(&log);
    host.StartRoutine([](std::vector<std::string>* l) -> Routine {
        co_await NextFrame();
        l->push_back("routine");
    }(&log));
    e.Frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"OnFrame", "routine"}));
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, GameObject&)> end;
    };
    const std::vector<Case> cases = {
        {"owner deactivated", [](GameObject& owner, GameObject&) { owner.SetActive(false); }},
        {"parent deactivated", [](GameObject&, GameObject& parent) { parent.SetActive(false); }},
        {"owner destroyed", [](GameObject& owner, GameObject&) { owner.Destroy(); }},
    };
    for (const auto& c : cases) {
        Engine e;
        GameObject& parent = e.CreateObject("parent");
        GameObject& owner = e.CreateObject("owner", &parent);
        Host& host = owner.AddComponent<Host>();
        int steps = 0;
        bool cleanedUp = false;
        struct Guard {
            bool* flag;
            ~Guard() { *flag = true; }
        };
        RoutineId id = host.StartRoutine([](int* s, bool* cleaned) -> Routine {
            Guard guard{cleaned};
            while (true) {
                ++*s;
                co_await NextFrame();
            }
        }(&steps, &cleanedUp));
        e.Frame(1 / 60.f);
        EXPECT_EQ(steps, 2) << c.what;
        c.end(owner, parent);
        EXPECT_TRUE(cleanedUp) << c.what << ": the frame is destroyed and its scope guards run";
        EXPECT_FALSE(e.Routines().IsRunning(id)) << c.what;
        e.Frame(1 / 60.f);
        EXPECT_EQ(steps, 2) << c.what;
    }
}

TEST(Routine, ARoutineMayDeactivateItsOwnObject) {
    Engine e;
    GameObject& owner = e.CreateObject("owner");
    Host& host = owner.AddComponent<Host>();
    int after = 0;
    host.StartRoutine([](GameObject* o, int* a) -> Routine {
        co_await NextFrame();
        o->SetActive(false);
        ++*a;  // still runs: the frame goes once it suspends
        co_await NextFrame();
        ++*a;
    }(&owner, &after));
    e.Frame(1 / 60.f);
    e.Frame(1 / 60.f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(e.Routines().RunningCount(), 0u);
}

// Counts its steps and marks when its frame is destroyed.
Routine Counter(int* steps, bool* cleaned) {
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    } guard{cleaned};
    while (true) {
        ++*steps;
        co_await NextFrame();
    }
}

TEST(Routine, StoppingOneLeavesTheOthersOfItsHostRunning) {
    // Before the engine: its end destroys the routine still running, which marks its flag.
    int stoppedSteps = 0, otherSteps = 0;
    bool stoppedCleaned = false, otherCleaned = false;
    Engine e;
    Host& host = e.CreateObject("host").AddComponent<Host>();
    const RoutineId stopped = host.StartRoutine(Counter(&stoppedSteps, &stoppedCleaned));
    const RoutineId other = host.StartRoutine(Counter(&otherSteps, &otherCleaned));
    e.Frame(1 / 60.f);
    host.StopRoutine(stopped);
    EXPECT_TRUE(stoppedCleaned) << "its frame is destroyed at once";
    EXPECT_FALSE(e.Routines().IsRunning(stopped));
    host.StopRoutine(stopped);  // a second stop, or one of an id that ended, does nothing
    e.Frame(1 / 60.f);
    e.Frame(1 / 60.f);
    EXPECT_EQ(stoppedSteps, 2);
    EXPECT_EQ(otherSteps, 4);
    EXPECT_TRUE(e.Routines().IsRunning(other));
    EXPECT_FALSE(otherCleaned);
}

Routine ThrowsAfter(int frames, std::vector<std::string>* log) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    log->push_back("throw");
    throw std::runtime_error("the board went missing");
}

// The sound behaviour: the routine that threw ends and its error is logged with the message; the frame,
// the other routines and every later frame go on.
TEST(Routine, AnExceptionEndsOnlyTheRoutineThatThrewAndIsLogged) {
    for (int frames : {0, 1}) {
        SCOPED_TRACE(frames == 0 ? "thrown in the first step, inside StartRoutine" : "thrown after a wait");
        Log::Clear();
        // Before the engine, whose end destroys the counters that still run.
        std::vector<std::string> log;
        int steps = 0;
        bool cleaned = false;
        Engine e;
        Host& host = e.CreateObject("thrower").AddComponent<Host>();
        const RoutineId before = host.StartRoutine(Counter(&steps, &cleaned));
        const RoutineId thrower = host.StartRoutine(ThrowsAfter(frames, &log));
        const RoutineId after = host.StartRoutine(Counter(&steps, &cleaned));
        e.Frame(1 / 60.f);
        e.Frame(1 / 60.f);
        EXPECT_EQ(log, std::vector<std::string>{"throw"});
        EXPECT_FALSE(e.Routines().IsRunning(thrower));
        EXPECT_TRUE(e.Routines().IsRunning(before));
        EXPECT_TRUE(e.Routines().IsRunning(after));
        EXPECT_EQ(steps, 6) << "both counters stepped in every frame";
        EXPECT_TRUE(Log::Contains(LogLevel::Error,
                                  "A routine of thrower ended by an exception: the board went missing"));
    }
}

}  // namespace
