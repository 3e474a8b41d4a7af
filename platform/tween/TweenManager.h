#pragma once
// Owns and plays the top-level tweens. The engine calls Update once a frame, after the routines.
//
// Timing: a tween played during a frame moves in that frame's Update by the whole frame time; one played
// from inside a tween callback starts in the next frame. Kills and completions asked for from inside a
// callback (or from a completion handler that Complete runs) wait until the running tween's step is over:
// that step runs to its end, and a tween killed by it does not move again, not even later in the same
// update.

#include <concepts>
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRef.h"

namespace engine {

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    template <class T>
    requires std::derived_from<T, Tween> BasicTweenRef<T> Play(std::unique_ptr<T> tween) {
        if (!tween)
            return {};
        std::shared_ptr<T> playing = std::move(tween);
        Adopt(playing);
        return BasicTweenRef<T>(playing);
    }
    // A new, empty sequence that plays from this frame's step: fill it in before then.
    SequenceRef Sequence();

    void Update(float dt);

    // Act on the top-level tweens whose target is that object; they return how many. The target may be
    // gone already: its tweens are still found.
    template <class T>
    int CompleteAll(const Handle<T>& target, bool withCallbacks = false) {
        return CompleteAllOf(target.Key(), withCallbacks);
    }
    template <class T>
    int KillAll(const Handle<T>& target) {
        return KillAllOf(target.Key());
    }

    // Top-level tweens not yet completed or killed.
    int ActiveCount() const;

private:
    friend class Tween;

    struct Request {
        Tween* tween;
        bool complete;
        bool withCallbacks;
    };

    int CompleteAllOf(ObjectKey target, bool withCallbacks);
    int KillAllOf(ObjectKey target);
    void Adopt(std::shared_ptr<Tween> tween);
    void RequestKill(Tween& tween);
    void RequestComplete(Tween& tween, bool withCallbacks);
    void RunDeferred();

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<Request> deferred_;
    // Above zero while tweens are being stepped or completed; requests made then are deferred.
    int busy_ = 0;
};

}  // namespace engine
