#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {

SequenceRef TweenManager::Sequence() {
    return Play(std::make_unique<engine::Sequence>());
}

void TweenManager::Adopt(std::shared_ptr<Tween> tween) {
    tween->manager_ = this;
    tween->state_ = Tween::State::Playing;
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float dt) {
    if (busy_ > 0) {
        Log::Error("TweenManager::Update ignored: called from inside a tween callback");
        return;
    }
    dt = std::max(dt, 0.f);
    ++busy_;
    // Tweens played from the callbacks of this update are past the end of this count.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (!tween->IsActive())
            continue;
        tween->Step(dt);
        // What its callbacks asked for happens now, before the next tween steps.
        RunDeferred();
    }
    --busy_;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) { return !tween->IsActive(); });
}

int TweenManager::CompleteAllOf(ObjectKey targetKey, bool withCallbacks) {
    if (!targetKey)
        return 0;
    int matched = 0;
    // Completion handlers may play new tweens; those are not part of this call.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (!tween->IsActive() || tween->TargetKey() != targetKey || tween->LoopsForever())
            continue;
        ++matched;
        tween->Complete(withCallbacks);
    }
    return matched;
}

int TweenManager::KillAllOf(ObjectKey targetKey) {
    if (!targetKey)
        return 0;
    int matched = 0;
    for (const std::shared_ptr<Tween>& tween : tweens_) {
        if (!tween->IsActive() || tween->TargetKey() != targetKey)
            continue;
        ++matched;
        tween->Kill();
    }
    return matched;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<Tween>& tween) { return tween->IsActive(); }));
}

void TweenManager::RequestKill(Tween& tween) {
    if (busy_ > 0) {
        deferred_.push_back({&tween, false, false});
        return;
    }
    tween.KillNow();
}

void TweenManager::RequestComplete(Tween& tween, bool withCallbacks) {
    if (busy_ > 0) {
        deferred_.push_back({&tween, true, withCallbacks});
        return;
    }
    ++busy_;
    tween.CompleteNow(withCallbacks);
    --busy_;
    RunDeferred();
}

// Tweens are only ever removed at the end of Update, after every request has run, so the requests'
// pointers are valid.
void TweenManager::RunDeferred() {
    ++busy_;
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        Request request = deferred_[i];
        if (!request.tween->IsActive())
            continue;
        if (request.complete) {
            request.tween->CompleteNow(request.withCallbacks);
        } else {
            request.tween->KillNow();
        }
    }
    deferred_.clear();
    --busy_;
}

}  // namespace engine
