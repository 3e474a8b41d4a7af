#pragma once
// One run of the game: an engine with the game's services bound, its art loaded and its scenes
// registered. The app plays it; tests build one to play the real game headless.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/FetchHttpClient.h"
#else
#include "platform/net/CurlHttpClient.h"
#endif
#include "platform/services/Clock.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PreferencesCommitter.h"
#include "presentation/ActionUtil.h"
#include "services/AdCtrl.h"
#include "services/FirebaseUtil.h"
#include "services/MathUtil.h"
#include "services/Setting.h"
#include "services/SocialUtil.h"
#include "services/Strings.h"

namespace engine {
class Backend;
class PreferencesStore;
}  // namespace engine

namespace hexfuse {

class GameSession {
public:
    // The game's frame: scripted and headless runs step the engine by exactly this much, and a wait of
    // some seconds is that many of these frames.
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
    // The frames that make up `seconds` of game time, rounded up.
    static long FramesFor(double seconds);

    // Every text drawn is in `language` (the app's choice from the system's preferred locales).
    GameSession(engine::PreferencesStore& preferences, engine::Backend& backend, std::uint64_t seed,
                const std::string& assetDir, Language language = Language::English);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& Engine() { return engine_; }
    engine::Backend& Backend() { return backend_; }
    // The rewarded videos of this run: no ad network here, so the simulated one.
    engine::SimulatedRewardedVideo& Ads() { return ads_; }
    // Links the game opens (the store page) are only recorded, unless the app opens them with the system.
    engine::RecordingLinkOpener& RecordedLinks() { return links_; }
    void OpenLinksWith(engine::LinkOpener& opener) {
        systemLinksBinding_.emplace(SocialUtil::UseLinkOpener(opener));
    }
    // The game's UTC time stands still at `utc` from now on, for runs that choose the day (tests of the
    // daily game).
    void StandClockAt(engine::Clock::TimePoint utc) {
        fixedClockBinding_.reset();
        fixedClock_.emplace(utc);
        fixedClockBinding_.emplace(FirebaseUtil::UseClock(*fixedClock_));
    }
    // Loads the first scene; the battle follows by itself.
    void Start();
    // Whether a frame drawn now shows the battle board (its scene built and started), not the boot screen.
    bool ShowsBoard() const;
    // Once the first frame is on the screen: readies what the start did not wait for (the score log's
    // HTTP client, when an address is set).
    void AfterFirstFrame();

private:
    // Declared before the engine: the services outlive every component that uses them.
    engine::SimulatedRewardedVideo ads_;
    // The browser's own HTTP in the web build, libcurl elsewhere.
#ifdef __EMSCRIPTEN__
    engine::FetchHttpClient http_;
#else
    engine::CurlHttpClient http_;
#endif
    engine::SystemClock clock_;
    engine::RecordingLinkOpener links_;
    engine::Engine engine_;
    engine::Backend& backend_;
    Strings::LanguageBinding languageBinding_;
    Setting::StoreBinding preferencesBinding_;
    MathUtil::RandomBinding randomBinding_;
    ActionUtil::EngineBinding engineBinding_;
    engine::PreferencesCommitter preferencesCommitter_;
    engine::RunServiceAttachment preferencesAttachment_;
    AdCtrl::ProviderBinding adsBinding_;
    FirebaseUtil::HttpBinding httpBinding_;
    FirebaseUtil::ClockBinding clockBinding_;
    SocialUtil::LinkBinding linksBinding_;
    std::optional<SocialUtil::LinkBinding> systemLinksBinding_;
    std::optional<engine::FixedClock> fixedClock_;
    std::optional<FirebaseUtil::ClockBinding> fixedClockBinding_;
};

}  // namespace hexfuse
