// Entity pools: counts, last-in-first-out reuse, growth with its warning, releases from outside.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "pools/PoolCtrl.h"
#include "pools/PoolEntityCtrl.h"

using namespace hexfuse;
using engine::Log;
using engine::LogLevel;

namespace {

// Takes copies out of small entity pools, gives them back and checks the counts, the state of the
// objects and the log. Each test starts with a new engine, two free Digit copies, a Cell pool
// without copies and no pool for Point, which covers the stocked, the dry and the absent case. The
// pool registers itself as a component, so its instance is fetched only after that component is
// added.
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test: an old line could satisfy a Contains check or fail the
        // one that expects no warning.
        Log::Clear();
        std::vector<PoolData> config;
        config.push_back({EntityType::Digit, [](engine::GameObject& o) { o.SetName("Digit"); }, 2});
        config.push_back({EntityType::Cell, [](engine::GameObject& o) { o.SetName("Cell"); }, 0});
        engine.CreateObject("pools").AddComponent<PoolCtrl>(std::move(config));
        pool = PoolCtrl::Instance();
    }
    engine::Engine engine;
    PoolCtrl* pool = nullptr;
};

TEST_F(Pools, CountsFollowHandOutsAndReleases) {
    EXPECT_EQ(pool->GetAvaiableCount(EntityType::Digit), 2);
    // Counting an absent kind gives 0, while GetObject on the same kind ends the process.
    EXPECT_EQ(pool->GetAvaiableCount(EntityType::Point), 0) << "a kind without a pool";
    engine::GameObject* digit = pool->GetObject(EntityType::Digit);
    ASSERT_NE(digit, nullptr);
    EXPECT_TRUE(digit->ActiveSelf());
    EXPECT_EQ(pool->GetAvaiableCount(EntityType::Digit), 1);
    pool->ReleaseObject(digit);
    EXPECT_EQ(pool->GetAvaiableCount(EntityType::Digit), 2);
    EXPECT_FALSE(digit->ActiveSelf());
}

TEST_F(Pools, TheCopyGivenBackLastIsHandedOutFirstAndKeepsItsPlace) {
    engine::GameObject* a = pool->GetObject(EntityType::Digit);
    engine::GameObject* b = pool->GetObject(EntityType::Digit);
    engine::GameObject& parent = engine.CreateObject("parent");
    b->SetParent(&parent);
    b->transform().SetLocalPosition({1, 2, 0});
    b->transform().SetLocalScale({0.5f, 0.5f, 1});
    // With a returned first and b last, the next two requests give b, then a. A release keeps
    // parent, position and scale, so the next taker must set the ones it relies on.
    pool->ReleaseObject(a);
    pool->ReleaseObject(b);
    EXPECT_EQ(b->Parent(), &parent);
    EXPECT_EQ(b->transform().LocalPosition(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(pool->GetObject(EntityType::Digit), b);
    EXPECT_EQ(pool->GetObject(EntityType::Digit), a);
}

TEST_F(Pools, ADryPoolGrowsByOneWithAWarningOfTheNewTotal) {
    pool->GetObject(EntityType::Digit);
    pool->GetObject(EntityType::Digit);
    // Taking the second and last copy is not growth yet; the third request adds one, and the
    // warning gives 2 + 1 = 3.
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "Add To Pool"));
    engine::GameObject* extra = pool->GetObject(EntityType::Digit);
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->ActiveSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Add To Pool: Digit : 3"));
}

TEST_F(Pools, ReleasingAStrangerOnlyLogs) {
    engine::GameObject& stranger = engine.CreateObject("stranger");
    // This object has no PoolEntityCtrl, so the release is logged and leaves it active.
    pool->ReleaseObject(&stranger);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Object Is Not In Pool"));
    EXPECT_TRUE(stranger.ActiveSelf());
}

// The takers use what they get at once and trust that a copy has one taker: misuse stops the run, naming
// what went wrong, instead of handing out a null or one copy to two takers.
TEST_F(Pools, MisuseStopsWithAMessageThatNamesIt) {
    struct Case {
        const char* misuse;
        std::function<void(PoolCtrl&, engine::Engine&)> act;
        const char* message;
    };
    const Case cases[] = {
        {"a kind without a pool", [](PoolCtrl& p, engine::Engine&) { p.GetObject(EntityType::Point); },
         "no pool for the kind Point"},
        {"a second release",
         [](PoolCtrl& p, engine::Engine&) {
             engine::GameObject* digit = p.GetObject(EntityType::Digit);
             p.ReleaseObject(digit);
             p.ReleaseObject(digit);
         },
         "object released to its pool twice"},
        {"a copy the pool never made",
         [](PoolCtrl& p, engine::Engine& e) {
             engine::GameObject& fake = e.CreateObject("fake");
             // The component and a kind that has a pool take the object past the case of a plain
             // stranger, to the check for copies the pool never handed out.
             fake.AddComponent<PoolEntityCtrl>().SetEntityType(EntityType::Cell);
             p.ReleaseObject(&fake);
         },
         "object released to a pool that never handed it out: fake"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misuse);
        // The act runs in a child process, so each case finds this pool unchanged; the message is
        // matched as a regular expression against the child's error output.
        EXPECT_DEATH(c.act(*pool, engine), c.message);
    }
}

TEST_F(Pools, LogTestNamesTheFirstCopyOrXxx) {
    pool->LogTest(EntityType::Cell);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "xxx : u: 0, a: 0"));
    pool->GetObject(EntityType::Digit);
    pool->LogTest(EntityType::Digit);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Digit : u: 1, a: 1"));
}

}  // namespace
