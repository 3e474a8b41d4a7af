// Misuse of the engine stops the run with a message that names the misuse, in every build type.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/SingleInstance.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The text given here is the name that the messages expected below carry.
class Mixer : public Component, public SingleInstance<Mixer, "Mixer"> {};

TEST(Misuse, StopsTheRunNamingTheMisuse) {
    struct Case {
        const char* misuse;
        std::function<void(Engine&)> act;
        // EXPECT_DEATH takes this as a regular expression to find in the error output, hence the
        // escaped parentheses of Mixer::Instance in the last case.
        const char* message;
    };
    const Case cases[] = {
        {"a renderer made on a layer the scene does not list",
         [](Engine& e) { e.CreateObject("o").AddComponent<SpriteRenderer>(nullptr, "Cellbg"); },
         "unknown sorting layer \"Cellbg\""},
        {"a renderer moved to a layer the scene does not list",
         [](Engine& e) { e.CreateObject("o").AddComponent<SpriteRenderer>().SetSortingLayer("Popups"); },
         "unknown sorting layer \"Popups\""},
        {"the drawing order of an unknown layer", [](Engine& e) { e.SortingLayerIndex("Nowhere"); },
         "unknown sorting layer \"Nowhere\""},
        {"an object put under its own child",
         [](Engine& e) {
             // The child already hangs under the parent, so this call would close a ring in the
             // object tree.
             GameObject& parent = e.CreateObject("parent");
             parent.SetParent(&e.CreateObject("child", &parent));
         },
         "SetParent would put an object under its own subtree"},
        {"a child kept across scene loads",
         [](Engine& e) { e.CreateObject("child", &e.CreateObject("parent")).DontDestroyOnLoad(); },
         "DontDestroyOnLoad keeps roots only"},
        {"a second single instance beside the first",
         [](Engine& e) {
             e.CreateObject("a").AddComponent<Mixer>();
             e.CreateObject("b").AddComponent<Mixer>();
         },
         "a second Mixer was built while one lives"},
        {"a single instance asked for while none lives", [](Engine&) { Mixer::Instance(); },
         "Mixer::Instance\\(\\) called while no Mixer lives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misuse);
        Engine engine;
        // The unknown names of the table are near misses of these: "Cellbg" differs from "CellBg"
        // by one capital, "Popups" from "Popup" by one letter. Names have to match exactly.
        engine.SetSortingLayers({"Default", "CellBg", "Popup"});
        // The act runs in a child process, so its end does not stop the test, and a Mixer built
        // there is not alive here for the next case.
        EXPECT_DEATH(c.act(engine), c.message);
    }
}

TEST(Misuse, LayersTheSceneListsAreAccepted) {
    Engine engine;
    engine.SetSortingLayers({"Default", "CellBg", "Popup"});
    auto& renderer = engine.CreateObject("o").AddComponent<SpriteRenderer>(nullptr, "CellBg");
    renderer.SetSortingLayer("Popup");
    // Indices follow the listed order from 0, so "Popup", the third, has 2.
    EXPECT_EQ(engine.SortingLayerIndex(renderer.SortingLayer()), 2);
}

TEST(Misuse, ASingleInstanceIsReachableWhileItLivesAndOnlyThen) {
    // InstanceOrNull may be asked at any time and answers null while none lives. Instance would
    // stop the run here.
    EXPECT_EQ(Mixer::InstanceOrNull(), nullptr);
    {
        // The engine owns the mixer, so the end of this block destroys both and frees the place
        // for the next one.
        Engine engine;
        Mixer& mixer = engine.CreateObject("mixer").AddComponent<Mixer>();
        EXPECT_EQ(Mixer::Instance(), &mixer);
    }
    EXPECT_EQ(Mixer::InstanceOrNull(), nullptr);
    // Gone, it can be built again: a scene load replaces the old one with a new one.
    Engine engine;
    Mixer& again = engine.CreateObject("mixer").AddComponent<Mixer>();
    EXPECT_EQ(Mixer::Instance(), &again);
}

TEST(Misuse, TheAssertIsOnInThisBuild) {
    // The condition is plainly false, so a build in which the macro does nothing would survive the
    // line and fail the test.
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "arithmetic is broken"), "assert: arithmetic is broken");
}

}  // namespace
