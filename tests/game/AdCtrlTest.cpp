// The rewarded-video wrapper over the simulated provider: load and video times in frame time, the two
// reports turned into bus events, the reload after a video that asks for it, and the dialogs' bus
// registrations with their log lines.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "services/AdCtrl.h"
#include "services/EventCtrl.h"
#include "services/EventName.h"
#include "services/Setting.h"

using namespace hexfuse;
using engine::SimulatedRewardedVideo;

namespace {

// Every wait in these tests is a whole number of frames of this length, so expected times are
// frame counts: half a second is 30 frames.
constexpr float kFrame = 1 / 60.f;

// A component rather than a plain object, because the bus listeners are bound to a member function
// of something living in the engine. heard keeps the reports in arrival order, which lets a test
// tell rewarded before closed from the reverse. The reward handler also checks that sender and
// data arrive as null.
struct Recorder : engine::Component {
    std::vector<std::string> heard;
    void OnRewarded(const void* sender, const void* data) {
        EXPECT_EQ(sender, nullptr);
        EXPECT_EQ(data, nullptr);
        heard.push_back("rewarded");
    }
    void OnClosed(const void*, const void*) { heard.push_back("closed"); }
};

class Ads : public ::testing::Test {
protected:
    // The log is cleared before any object is created, so the AddListener lines that a later test
    // looks for can only come from this setup. The bus exists before the ad controller and the
    // listeners that use it.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        bus = &engine.CreateObject("EventCtrl").AddComponent<EventCtrl>();
        ads = &engine.CreateObject("AdCtrl").AddComponent<AdCtrl>();
        // The object's name matters: the registration log lines end in "listener", and
        // RegistrationsAreLoggedAndRemovedByHand searches for exactly that text.
        auto& listener = engine.CreateObject("listener").AddComponent<Recorder>();
        recorder = &listener;
        tokens.push_back(bus->AddListener(EventName::VideoAdsRewarded,
                                          EventCtrl::Listener::Of<&Recorder::OnRewarded>(recorder)));
        tokens.push_back(bus->AddListener(EventName::VideoAdsClosed,
                                          EventCtrl::Listener::Of<&Recorder::OnClosed>(recorder)));
        Seconds(kFrame);  // the start step runs Init
    }
    void Seconds(double s) {
        // Rounds up to whole frames, so 0.45 becomes 27 and 0.1 becomes 6. Subtracting 1e-9 first
        // stops a tiny rounding error in the product from adding a frame.
        for (int i = 0; i < static_cast<int>(std::ceil(s * 60 - 1e-9)); ++i)
            engine.Frame(kFrame);
    }

    // The declaration order is also the teardown order in reverse: the tokens go first, then the
    // engine with its components, then the binding, and the provider last. The binding must be
    // made before the engine, so that an AdCtrl finds its provider when it starts.
    SimulatedRewardedVideo provider;
    AdCtrl::ProviderBinding binding = AdCtrl::UseProvider(provider);
    engine::Engine engine;
    EventCtrl* bus = nullptr;
    AdCtrl* ads = nullptr;
    Recorder* recorder = nullptr;
    std::vector<engine::Subscription> tokens;
};

// Starting only connects the provider and passes on the app id. A video is not fetched until
// LoadRewarded is called, which is why the other tests call it themselves.
TEST_F(Ads, InitTakesTheSettingsAndLoadsNothing) {
    EXPECT_EQ(ads->rewardBasedVideo, &provider);
    EXPECT_EQ(provider.AppId(), Setting::App_Id());
    EXPECT_FALSE(provider.IsLoading());
    EXPECT_FALSE(ads->IsRewardedVideoAvaiable());
}

TEST_F(Ads, AVideoIsReadyHalfASecondAfterTheLoad) {
    ads->LoadRewarded();
    EXPECT_EQ(provider.UnitId(), Setting::Id_Reward());
    // 27 frames, just short of the half second; the 6 frames after it bring the total to 0.55 s,
    // just past it.
    Seconds(0.45);
    EXPECT_FALSE(ads->IsRewardedVideoAvaiable());
    Seconds(0.1);
    EXPECT_TRUE(ads->IsRewardedVideoAvaiable());
}

TEST_F(Ads, AWatchedVideoRewardsOnceThenClosesAfterThreeSeconds) {
    ads->LoadRewarded();
    Seconds(0.6);
    ads->ShowRewardVideo(false);
    EXPECT_TRUE(provider.IsShowing());
    // A video counts as used up from the moment it is shown, not from when it closes.
    EXPECT_FALSE(ads->IsRewardedVideoAvaiable());
    // 2.9 s and then 0.2 s bracket the three-second length: no report may come before the end, and
    // both must have come by 3.1 s.
    Seconds(2.9);
    EXPECT_TRUE(recorder->heard.empty());
    Seconds(0.2);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"rewarded", "closed"}));
    // A long extra wait shows that neither report repeats.
    Seconds(5);
    EXPECT_EQ(recorder->heard.size(), 2u);
}

TEST_F(Ads, ShowingWithoutAVideoDoesNothing) {
    // Auto-load is requested on purpose: the reload hangs on a report from a shown video, so the
    // flag alone must not start one. Four seconds is longer than a whole video.
    ads->ShowRewardVideo(true);
    Seconds(4);
    EXPECT_FALSE(provider.IsShowing());
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_FALSE(provider.IsLoading()) << "no report, so no reload either";
}

TEST_F(Ads, OnlyAVideoShownWithAutoLoadLoadsTheNextOne) {
    struct Case {
        bool autoLoad;
        bool finish;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{true, true, {"rewarded", "closed"}}, Case{true, false, {"closed"}},
                          Case{false, true, {"rewarded", "closed"}}, Case{false, false, {"closed"}}}) {
        // The four cases share one fixture, so the record is emptied and a video loaded at the
        // start of each round.
        recorder->heard.clear();
        ads->LoadRewarded();
        Seconds(0.6);
        ASSERT_TRUE(ads->IsRewardedVideoAvaiable());
        ads->ShowRewardVideo(c.autoLoad);
        Seconds(1);
        // Only one of the three seconds has passed, so the video ends through this call and not by
        // time. Finish reports the reward and then the close; Close reports the close alone.
        EXPECT_TRUE(c.finish ? provider.Finish() : provider.Close());
        EXPECT_EQ(recorder->heard, c.heard) << c.autoLoad << c.finish;
        // Checked without running a frame: the reload has to start within the close report itself,
        // and it does so whether or not the reward was earned.
        EXPECT_EQ(provider.IsLoading(), c.autoLoad) << c.autoLoad << c.finish;
        Seconds(0.6);
        EXPECT_EQ(ads->IsRewardedVideoAvaiable(), c.autoLoad);
        if (!c.autoLoad) {
            EXPECT_FALSE(provider.Finish()) << "nothing is showing";
        }
    }
}

TEST_F(Ads, TheNoneModeNeverLoads) {
    provider.SetMode(SimulatedRewardedVideo::Mode::None);
    ads->LoadRewarded();
    // Six times the normal load time, so a merely slow load would show up here.
    Seconds(3);
    EXPECT_FALSE(ads->IsRewardedVideoAvaiable());
}

TEST_F(Ads, RegistrationsAreLoggedAndRemovedByHand) {
    // A second listener built from the same method and object removes the one registered in SetUp,
    // so listeners are matched by what they point to and not by identity.
    const auto listener = EventCtrl::Listener::Of<&Recorder::OnRewarded>(recorder);
    bus->RemoveListener(EventName::VideoAdsRewarded, listener);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "AddListener: VideoAdsRewarded : listener"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "RemoveListener: VideoAdsRewarded : listener"));
    // Removing one never added, under a name never registered: the line, nothing else.
    bus->RemoveListener("NeverSeen", listener);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "RemoveListener: NeverSeen : listener"));
    // Removing under an unknown name must not leave an empty entry for that name behind.
    EXPECT_FALSE(bus->HasEvent("NeverSeen"));
    bus->TriggerEvent(EventName::VideoAdsRewarded, nullptr, nullptr);
    EXPECT_TRUE(recorder->heard.empty());
}

}  // namespace
