#include "app/GameSession.h"

#include "platform/Backend.h"
#include "scenes/Scenes.h"

namespace hexfuse {

GameSession::GameSession(engine::PreferencesStore& preferences, engine::Backend& backend, std::uint64_t seed,
                         const std::string& assetDir)
    : engine_(seed),
      backend_(backend),
      preferencesBinding_(Setting::UseStore(preferences)),
      randomBinding_(MathUtil::UseRandom(engine_.GetRandom())),
      engineBinding_(ActionUtil::UseEngine(engine_)),
      preferencesCommitter_(preferences),
      preferencesAttachment_(engine_.AttachService(preferencesCommitter_)),
      adsBinding_(AdCtrl::UseProvider(ads_)),
      httpBinding_(FirebaseUtil::UseHttp(http_)),
      clockBinding_(FirebaseUtil::UseClock(clock_)) {
    engine_.Sprites().LoadFolder(assetDir + "/sprites");
    backend_.LoadAssets(engine_);
    RegisterScenes(engine_);
}

void GameSession::Start() {
    engine_.LoadSceneNow(kFirstScene);
}

}  // namespace hexfuse
