// The object model: hook order, activation, transforms through parents, objects kept across loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

using namespace engine;

namespace {

// Collects hook names from the Recorders, and marks such as "made" or "frame 2" that the test
// actions push between them, in call order. Comparing the whole vector checks which hooks ran,
// which did not, and how they interleave with the actions. It is a global that outlives a test, so
// it has to be emptied before a run whose log is compared.
std::vector<std::string> calls;

struct Recorder : Component {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void OnCreate() override { calls.push_back(name + ".OnCreate"); }
    void OnActivate() override { calls.push_back(name + ".OnActivate"); }
    void OnStart() override { calls.push_back(name + ".OnStart"); }
    void OnFrame() override { calls.push_back(name + ".OnFrame"); }
    void OnDeactivate() override { calls.push_back(name + ".OnDeactivate"); }
    void OnAppPause(bool p) override { calls.push_back(name + (p ? ".Pause" : ".Resume")); }
};

// Runs its action in its first OnFrame only.
struct OnFirstFrame : Component {
    explicit OnFirstFrame(std::function<void(Component&)> a) : action(std::move(a)) {}
    std::function<void(Component&)> action;
    void OnFrame() override {
        // Taking the action out before calling it leaves the member empty, so later frames find
        // nothing to run. The local copy keeps the callable alive while it runs, whatever it does
        // to the component.
        if (auto a = std::exchange(action, {}))
            a(*this);
    }
};

// Runs its action in OnStart.
struct OnStartDo : Component {
    explicit OnStartDo(std::function<void(Component&)> a) : action(std::move(a)) {}
    std::function<void(Component&)> action;
    // The action is kept after the call: no guard is needed because OnStart comes once per
    // component, even if its object is deactivated and activated again.
    void OnStart() override { action(*this); }
};

// Reads a sibling in OnCreate, as a view finds its renderer: the whole template must exist by then.
struct FindsSibling : Component {
    bool found = false;
    // Stores the result instead of asserting here, so the test can check it once the whole
    // template has been built.
    void OnCreate() override { found = gameObject().GetComponent<Recorder>() != nullptr; }
};

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine engine;
};

// Runs each row on its own engine and compares the full log, so an extra hook fails a row just as
// a missing or misplaced one does.
TEST_F(ObjectModel, HooksRunInTheDocumentedOrder) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"active object: create, activate, then start and frame in the first frame",
         [](Engine& e) {
             e.CreateObject("a").AddComponent<Recorder>("a");
             e.Frame(1 / 60.f);
         },
         {"a.OnCreate", "a.OnActivate", "a.OnStart", "a.OnFrame"}},
        {"inactive object: created, never started until activated",
         [](Engine& e) {
             GameObject& o = e.Instantiate([](GameObject& root) {
                 // Switched off before the component is added, so OnCreate is logged without
                 // OnActivate. The first frame then adds nothing, and SetActive(true) supplies the
                 // OnActivate that the second frame's OnStart needs.
                 root.SetActive(false);
                 root.AddComponent<Recorder>("b");
             });
             e.Frame(1 / 60.f);
             o.SetActive(true);
             e.Frame(1 / 60.f);
         },
         {"b.OnCreate", "b.OnActivate", "b.OnStart", "b.OnFrame"}},
        {"deactivating a parent deactivates the child; pause reaches inactive components",
         [](Engine& e) {
             GameObject& parent = e.CreateObject("p");
             e.CreateObject("c", &parent).AddComponent<Recorder>("c");
             // The child's own flag stays on; it is deactivated through its parent. The pause that
             // follows is still logged, while the frame adds neither OnStart nor OnFrame.
             parent.SetActive(false);
             e.SendAppPause(true);
             e.Frame(1 / 60.f);
         },
         {"c.OnCreate", "c.OnActivate", "c.OnDeactivate", "c.Pause"}},
        {"components update in creation order",
         [](Engine& e) {
             e.CreateObject("x").AddComponent<Recorder>("x");
             e.CreateObject("y").AddComponent<Recorder>("y");
             // Starting and updating are two passes: x and y both get OnStart before either gets
             // OnFrame. The second frame has nothing left to start and logs the two OnFrame calls
             // alone.
             e.Frame(1 / 60.f);
             e.Frame(1 / 60.f);
         },
         {"x.OnCreate", "x.OnActivate", "y.OnCreate", "y.OnActivate", "x.OnStart", "y.OnStart", "x.OnFrame",
          "y.OnFrame", "x.OnFrame", "y.OnFrame"}},
        {"a component made during a frame is created at once and starts and updates from the next frame",
         [](Engine& e) {
             e.CreateObject("spawner").AddComponent<OnFirstFrame>([](Component& c) {
                 // Creation and activation happen inside this call, hence their place before
                 // "made". The new component takes no part in the running frame, although it comes
                 // after the spawner in creation order.
                 c.engine().CreateObject("n").AddComponent<Recorder>("n");
                 calls.push_back("made");
             });
             e.Frame(1 / 60.f);
             calls.push_back("next frame");
             e.Frame(1 / 60.f);
         },
         {"n.OnCreate", "n.OnActivate", "made", "next frame", "n.OnStart", "n.OnFrame"}},
        {"an object destroyed during a frame lives to its end, then is gone",
         [](Engine& e) {
             e.CreateObject("killer").AddComponent<OnFirstFrame>([](Component& c) {
                 // The victim was created after the killer, so its turn in this frame is still to
                 // come. Its OnFrame lands after "destroyed", and the second frame logs nothing
                 // more. Destruction itself adds no OnDeactivate.
                 c.engine().Find("v")->Destroy();
                 calls.push_back("destroyed");
             });
             e.CreateObject("v").AddComponent<Recorder>("v");
             e.Frame(1 / 60.f);
             e.Frame(1 / 60.f);
         },
         {"v.OnCreate", "v.OnActivate", "v.OnStart", "destroyed", "v.OnFrame"}},
        {"moving an object under an inactive parent deactivates it; moving it back activates it",
         [](Engine& e) {
             GameObject& hidden = e.CreateObject("hidden");
             hidden.SetActive(false);
             GameObject& c = e.CreateObject("c");
             c.AddComponent<Recorder>("c");
             GameObject& off = e.CreateObject("off");
             off.AddComponent<Recorder>("off");
             off.SetActive(false);
             // The first frame passes while c is inactive, so it is not started there. Moving it
             // back logs OnActivate, and its first OnStart comes in the second frame.
             c.SetParent(&hidden);
             e.Frame(1 / 60.f);
             c.SetParent(nullptr);
             // An object inactive itself hears nothing, wherever it goes.
             off.SetParent(&hidden);
             off.SetParent(nullptr);
             e.Frame(1 / 60.f);
         },
         {"c.OnCreate", "c.OnActivate", "off.OnCreate", "off.OnActivate", "off.OnDeactivate",
          "c.OnDeactivate", "c.OnActivate", "c.OnStart", "c.OnFrame"}},
        {"a hook that deactivates a later component takes this frame's OnFrame from it",
         [](Engine& e) {
             // Both components have been through the start pass when this runs in the update pass,
             // so b has its OnStart. Its OnFrame is skipped because the active state is looked at
             // when its turn comes, not when the frame begins.
             e.CreateObject("t").AddComponent<OnFirstFrame>(
                 [](Component& c) { c.engine().Find("b")->SetActive(false); });
             e.CreateObject("b").AddComponent<Recorder>("b");
             e.Frame(1 / 60.f);
         },
         {"b.OnCreate", "b.OnActivate", "b.OnStart", "b.OnDeactivate"}},
        {"a hook that activates started components: a later one updates in this frame, an earlier one in "
         "the next",
         [](Engine& e) {
             // Creation order is early, t, late, which puts the activating hook between its two
             // targets. The first frame starts both recorders while t is inactive, so no second
             // OnStart shows up when they return. In frame 2 the update pass has already gone by
             // early, which waits for frame 3, but it still reaches late.
             GameObject& early = e.CreateObject("early");
             early.AddComponent<Recorder>("early");
             GameObject& t = e.CreateObject("t");
             t.SetActive(false);
             t.AddComponent<OnFirstFrame>([](Component& c) {
                 c.engine().Find("early")->SetActive(true);
                 c.engine().Find("late")->SetActive(true);
                 calls.push_back("activated");
             });
             GameObject& late = e.CreateObject("late");
             late.AddComponent<Recorder>("late");
             e.Frame(1 / 60.f);
             early.SetActive(false);
             late.SetActive(false);
             t.SetActive(true);
             calls.push_back("frame 2");
             e.Frame(1 / 60.f);
             calls.push_back("frame 3");
             e.Frame(1 / 60.f);
         },
         {"early.OnCreate", "early.OnActivate", "late.OnCreate", "late.OnActivate", "early.OnStart",
          "late.OnStart", "early.OnFrame", "late.OnFrame", "early.OnDeactivate", "late.OnDeactivate",
          "frame 2", "early.OnActivate", "late.OnActivate", "activated", "late.OnFrame", "frame 3",
          "early.OnFrame", "late.OnFrame"}},
        {"an OnStart that activates components never started: a later one starts in this frame, an earlier "
         "one in the next",
         [](Engine& e) {
             GameObject& early = e.CreateObject("early");
             early.SetActive(false);
             early.AddComponent<Recorder>("early");
             // This runs in the start pass, between the slots of early and late. The pass still
             // reaches late, which starts and then updates in the same frame. It has already gone
             // by early, and a component that has not started gets no OnFrame either, so early
             // does both in frame 2.
             e.CreateObject("s").AddComponent<OnStartDo>([](Component& c) {
                 c.engine().Find("early")->SetActive(true);
                 c.engine().Find("late")->SetActive(true);
                 calls.push_back("activated");
             });
             GameObject& late = e.CreateObject("late");
             late.SetActive(false);
             late.AddComponent<Recorder>("late");
             e.Frame(1 / 60.f);
             calls.push_back("frame 2");
             e.Frame(1 / 60.f);
         },
         {"early.OnCreate", "late.OnCreate", "early.OnActivate", "late.OnActivate", "activated",
          "late.OnStart", "late.OnFrame", "frame 2", "early.OnStart", "early.OnFrame", "late.OnFrame"}},
        {"when the slots of hundreds of destroyed components are dropped, the rest keep their order and "
         "state",
         [](Engine& e) {
             std::vector<GameObject*> fillers;
             const auto fill = [&] {
                 // Two runs of 150 put 300 plain components around quiet. They log nothing, so the
                 // expected list shows just the three recorders, whose slots lie far apart until
                 // the ones between them go.
                 for (int i = 0; i < 150; ++i) {
                     GameObject& filler = e.CreateObject("filler");
                     filler.AddComponent<Component>();
                     fillers.push_back(&filler);
                 }
             };
             e.CreateObject("first").AddComponent<Recorder>("first");
             fill();
             GameObject& quiet = e.CreateObject("quiet");
             quiet.AddComponent<Recorder>("quiet");
             fill();
             e.CreateObject("last").AddComponent<Recorder>("last");
             e.Frame(1 / 60.f);
             // Inactive while the slots are dropped, quiet has to keep both its place and the fact
             // that it has started. When it returns it logs OnActivate without OnStart, and its
             // OnFrame falls between first and last again.
             quiet.SetActive(false);
             for (GameObject* f : fillers)
                 f->Destroy();
             calls.push_back("destroyed");
             e.Frame(1 / 60.f);
             calls.push_back("dropped");
             e.Frame(1 / 60.f);
             quiet.SetActive(true);
             e.Frame(1 / 60.f);
         },
         {"first.OnCreate",  "first.OnActivate", "quiet.OnCreate",     "quiet.OnActivate", "last.OnCreate",
          "last.OnActivate", "first.OnStart",    "quiet.OnStart",      "last.OnStart",     "first.OnFrame",
          "quiet.OnFrame",   "last.OnFrame",     "quiet.OnDeactivate", "destroyed",        "first.OnFrame",
          "last.OnFrame",    "dropped",          "first.OnFrame",      "last.OnFrame",     "quiet.OnActivate",
          "first.OnFrame",   "quiet.OnFrame",    "last.OnFrame"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        Engine e;
        c.act(e);
        // Compared while the row's engine still exists, so nothing logged during its destruction
        // could count.
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST_F(ObjectModel, ADestroyedObjectIsGoneAfterTheFrameWithItsRoutinesAndHandles) {
    GameObject& victim = engine.CreateObject("victim");
    engine.CreateObject("child", &victim);
    // A handle can still be asked after the object is gone, where the reference would dangle. The
    // checks after the frame therefore go through handles or look up by name.
    Handle<GameObject> handle = victim.GetHandle();
    auto& self = engine.CreateObject("self").AddComponent<OnFirstFrame>(
        [](Component& c) { c.gameObject().Destroy(); });
    Handle<GameObject> selfHandle = self.gameObject().GetHandle();
    int steps = 0;
    // The counter comes in as a parameter, not a capture: a coroutine frame copies its parameters,
    // while captures would die with this temporary lambda. The first step runs inside
    // StartRoutine, so steps is 1 before the frame; routines resume after OnFrame, so the killer
    // still sees 1 and the frame ends with 2.
    victim.AddComponent<Recorder>("victim").StartRoutine([](int* s) -> Routine {
        while (true) {
            ++*s;
            co_await NextFrame();
        }
    }(&steps));
    engine.CreateObject("killer").AddComponent<OnFirstFrame>([handle, &steps](Component&) {
        handle->Destroy();
        EXPECT_TRUE(handle) << "still there until the frame ends";
        EXPECT_EQ(steps, 1);
    });
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(selfHandle) << "an object may destroy itself from its own hook";
    EXPECT_EQ(engine.Find("child"), nullptr) << "its subtree goes with it";
    // Four objects were made: victim, child, self and killer. The first three go at the end of the
    // frame.
    EXPECT_EQ(engine.ObjectCount(), 1u) << "only the killer is left";
    EXPECT_EQ(steps, 2) << "its routine ran in that frame";
    engine.Frame(1 / 60.f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(ObjectModel, TemplateComponentsSeeEachOtherInOnCreate) {
    FindsSibling* finder = nullptr;
    engine.Instantiate([&](GameObject& root) {
        // The finder is added before the Recorder it looks for. Had OnCreate run inside
        // AddComponent, the sibling would not exist yet and found would stay false.
        finder = &root.AddComponent<FindsSibling>();
        root.AddComponent<Recorder>("r");
    });
    EXPECT_TRUE(finder->found);
}

TEST_F(ObjectModel, WorldTransformsFollowARotatedScaledParent) {
    GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = engine.CreateObject("child", &parent);

    struct Case {
        Vec3 local;
        Vec3 world;
    };
    // The parent scales, then rotates, then translates. Local (1, 1, 5) scales to (2, 2, 5), turns
    // by 90 degrees to (-2, 2, 5) and moves by 10 in x to (8, 2, 5).
    for (const Case& c :
         {Case{{1, 0, 0}, {10, 2, 0}}, Case{{0, 1, 0}, {8, 0, 0}}, Case{{1, 1, 5}, {8, 2, 5}}}) {
        child.transform().SetLocalPosition(c.local);
        const Vec3 w = child.transform().Position();
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        // And back: setting the world position gives the same local one.
        child.transform().SetPosition(c.world);
        EXPECT_NEAR(child.transform().LocalPosition().x, c.local.x, 1e-4);
        EXPECT_NEAR(child.transform().LocalPosition().y, c.local.y, 1e-4);
    }
    EXPECT_FLOAT_EQ(child.transform().WorldRotationZ(), 90);
    EXPECT_FLOAT_EQ(child.transform().LossyScale().x, 2);

    // Re-parenting keeps either the local values or the world position.
    GameObject& other = engine.CreateObject("other");
    child.transform().SetLocalPosition({1, 0, 0});
    // With true the world position (10, 2, 0) is kept and becomes the local one under other. With
    // false that local value is carried over to parent unchanged, so its y stays 2; keeping the
    // world position there would have brought it back to 0.
    child.SetParent(&other, true);
    EXPECT_NEAR(child.transform().Position().y, 2, 1e-4);
    child.SetParent(&parent, false);
    EXPECT_NEAR(child.transform().LocalPosition().y, 2, 1e-4);
}

TEST_F(ObjectModel, SceneLoadKeepsPersistentObjectsOnly) {
    int builds = 0;
    engine.RegisterScene("Boot", [](Engine& e) {
        GameObject& service = e.CreateObject("service");
        service.DontDestroyOnLoad();
        e.CreateObject("bootOnly");
    });
    engine.RegisterScene("Battle", [&](Engine& e) {
        ++builds;
        e.CreateObject("battleOnly");
    });
    // Loads at once, without a frame, so the objects of the scene can be looked up on the next
    // line.
    engine.LoadSceneNow("Boot");
    Handle<GameObject> bootOnly = engine.Find("bootOnly")->GetHandle();
    engine.LoadScene("Battle");
    EXPECT_EQ(engine.ActiveSceneName(), "Boot") << "a requested load waits for the end of the frame";
    engine.Frame(1 / 60.f);
    EXPECT_EQ(engine.ActiveSceneName(), "Battle");
    EXPECT_NE(engine.Find("service"), nullptr);
    EXPECT_NE(engine.Find("battleOnly"), nullptr);
    EXPECT_FALSE(bootOnly) << "handles of unloaded objects go empty";
    // Loading the active scene again is a full reload: its builder runs a second time and the old
    // battleOnly is replaced. With the one persistent service that makes two objects.
    engine.LoadScene("Battle");
    engine.Frame(1 / 60.f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.ObjectCount(), 2u);
}

}  // namespace

// Whether an object is active in the hierarchy is kept on the object: after every change of the tree it
// must still be what its own flag and its parents' flags say, and a hook already sees the new state of
// the whole subtree.
bool ActiveUpToTheRoot(const GameObject& o) {
    // Starts at the object itself and reads just the objects' own flags, so the answer does not
    // depend on the state kept in the hierarchy that it is compared with.
    for (const GameObject* p = &o; p; p = p->Parent())
        if (!p->ActiveSelf())
            return false;
    return true;
}

struct SeesChild : Component {
    GameObject* child = nullptr;
    std::vector<bool> agreed;
    void OnActivate() override {
        // Adding the component to an active object calls OnActivate before the test can set child.
        // That first call is not recorded, which is why three entries are expected and not four.
        if (child)
            agreed.push_back(child->ActiveInHierarchy() == ActiveUpToTheRoot(*child));
    }
};

TEST_F(ObjectModel, ActiveInHierarchyFollowsEveryChangeOfTheTree) {
    GameObject& root = engine.CreateObject("root");
    GameObject& a = engine.CreateObject("a", &root);
    GameObject& b = engine.CreateObject("b", &a);
    GameObject& other = engine.CreateObject("other");
    SeesChild& hook = a.AddComponent<SeesChild>();
    hook.child = &b;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and must stay in this order. The hook fires at "root on, b
    // still off", "other on" and "a on". Moving a back to the roots does not fire it, since a is
    // active before and after.
    const Step steps[] = {
        {"root off", [&] { root.SetActive(false); }},
        {"b off under an inactive root", [&] { b.SetActive(false); }},
        {"root on, b still off", [&] { root.SetActive(true); }},
        {"b on", [&] { b.SetActive(true); }},
        {"other off", [&] { other.SetActive(false); }},
        {"a moved under inactive other", [&] { a.SetParent(&other); }},
        {"other on", [&] { other.SetActive(true); }},
        {"a back to the roots", [&] { a.SetParent(nullptr); }},
        {"a off, then moved under root",
         [&] {
             a.SetActive(false);
             a.SetParent(&root);
         }},
        {"a on", [&] { a.SetActive(true); }},
    };
    for (const Step& step : steps) {
        step.change();
        // Checks all four objects after each step, so a change that wrongly reaches an object
        // outside the moved or switched subtree shows up too.
        for (const GameObject* o : {&root, &a, &b, &other})
            EXPECT_EQ(o->ActiveInHierarchy(), ActiveUpToTheRoot(*o)) << step.what << ": " << o->Name();
    }
    EXPECT_EQ(hook.agreed, std::vector<bool>(3, true)) << "a becomes active three times";
}
