#pragma once
// The rewarded-video provider of builds without an ad network: in Ready mode a load succeeds half a
// second after it is asked for, and a shown video plays for three seconds, then reports the reward and
// the close. In None mode a load never succeeds. Time is the frame time given to Pump, so a script or a
// test sees the same thing every run. Finish and Close end a showing video at once (the script driver's
// "ad finish" and "ad close", the overlay's close button), delivering their reports before returning.

#include "platform/ads/RewardedVideoProvider.h"

namespace engine {

class SimulatedRewardedVideo : public RewardedVideoProvider {
public:
    enum class Mode { Ready, None };
    static constexpr float LoadSeconds = 0.5f;
    static constexpr float VideoSeconds = 3.0f;

    explicit SimulatedRewardedVideo(Mode mode = Mode::Ready) : mode_(mode) {}
    void SetMode(Mode mode) { mode_ = mode; }
    Mode GetMode() const { return mode_; }

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void Initialize(const std::string& appId) override { appId_ = appId; }
    void LoadAd(const AdRequest& request, const std::string& unitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    bool IsShowing() const { return showing_; }
    bool IsLoading() const { return loading_; }
    // Seconds of the showing video still to play.
    float SecondsLeft() const { return showing_ ? VideoSeconds - played_ : 0; }
    const std::string& AppId() const { return appId_; }
    const std::string& UnitId() const { return unitId_; }
    // The showing video ends now, with the reward and the close report; false when none is showing.
    bool Finish();
    // The showing video is closed now, with the close report only; false when none is showing.
    bool Close();

protected:
    void Advance(float deltaTime) override;

private:
    void End(bool rewarded);

    Mode mode_;
    bool pauseOnBackground_ = false;
    std::string appId_;
    std::string unitId_;
    bool loading_ = false;
    float loadElapsed_ = 0;
    bool loaded_ = false;
    bool showing_ = false;
    float played_ = 0;
};

}  // namespace engine
