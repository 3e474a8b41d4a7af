/*
 * Binds the run's services to the game's static entry points, then loads art and registers scenes,
 * all in the constructor, so Start can load the first scene by name.
 */
#include "app/GameSession.h"

#include <cmath>

#include "platform/Backend.h"
#include "scenes/Scenes.h"

namespace hexfuse {

// Members initialise in the header's order: the engine must exist before its random source is
// bound, and the bindings are destroyed before it.
GameSession::GameSession(engine::PreferencesStore& preferences, engine::Backend& backend, std::uint64_t seed,
                         const std::string& assetDir, Language language)
    : engine_(seed),
      backend_(backend),
      languageBinding_(Strings::UseLanguage(language)),
      preferencesBinding_(Setting::UseStore(preferences)),
      randomBinding_(MathUtil::UseRandom(engine_.GetRandom())),
      engineBinding_(ActionUtil::UseEngine(engine_)),
      preferencesCommitter_(preferences),
      preferencesAttachment_(engine_.AttachService(preferencesCommitter_)),
      adsBinding_(AdCtrl::UseProvider(ads_)),
      httpBinding_(FirebaseUtil::UseHttp(http_)),
      clockBinding_(FirebaseUtil::UseClock(clock_)),
      linksBinding_(SocialUtil::UseLinkOpener(links_)) {
    engine_.Sprites().LoadFolder(assetDir + "/sprites");
    backend_.LoadAssets(engine_);
    RegisterScenes(engine_);
}

// A part frame counts whole: 0.51 s is 30.6 frames, so 31.
long GameSession::FramesFor(double seconds) {
    // 1e-9 keeps "0.5 s" at 30 frames despite binary fractions.
    return std::lround(std::ceil(seconds * kFramesPerSecond - 1e-9));
}

void GameSession::Start() {
    engine_.LoadSceneNow(kFirstScene);
}

bool GameSession::ShowsBoard() const {
    // The name alone is not enough: the board's scene can be active while its starts are still
    // pending.
    return engine_.ActiveSceneName() == kBoardScene && !engine_.StartsPending();
}

void GameSession::AfterFirstFrame() {
    if (Setting::HasFirebaseUrl())
        http_.Prepare();
}

}  // namespace hexfuse
