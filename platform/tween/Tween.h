#pragma once
// The one abstract step of the timeline library. A tween is a playhead over its own timeline: an optional
// delay, then one cycle repeated `loops` times. Subclasses say what a position inside one cycle means
// (a property value, or the items of a sequence); this class turns frame time into those positions,
// crossing every loop boundary in order.
//
// A tween is built unattached (a TweenPtr), configured, and then either handed to a TweenManager, which
// plays it as a top-level tween, or placed inside a Sequence, which moves it with its own playhead.

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "platform/Handle.h"

namespace engine {

class TweenManager;

enum class LoopType {
    // Every cycle replays from the start values captured in the first one.
    Restart,
    // Odd cycles play backwards in time.
    Yoyo,
};

class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // A count of -1 loops without end.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Only before the tween first moves.
    Tween& SetDelay(float seconds);
    // Replaces the completion handler. It runs when the tween reaches its end, also when completed early.
    Tween& OnComplete(std::function<void()> handler);

    // Stops a top-level tween where it is, without completing it.
    void Kill();
    // Jumps a top-level tween to its end and runs its completion handler. withCallbacks also runs what a
    // sequence would have called on the way (its callbacks and its items' completion handlers). A tween
    // that loops without end has no end, so completing it does nothing.
    void Complete(bool withCallbacks = false);

    // Played by a manager and not yet completed or killed.
    bool IsActive() const { return state_ == State::Playing; }
    // Active and not waiting in its delay.
    bool IsPlaying() const { return IsActive() && std::max(position_, 0.0) >= delay_; }
    // Time played past the delay, all loops counted.
    float Elapsed() const;
    // One cycle.
    float Duration() const { return static_cast<float>(cycle_); }
    // Delay plus every cycle; infinity when it loops without end.
    double TotalDuration() const;
    bool LoopsForever() const { return EffectiveLoops() < 0; }

    // Identity of the object this tween animates (empty for none), for "all tweens of a target".
    ObjectKey TargetKey() const { return targetKey_; }
    bool TargetGone() const { return hasTarget_ && targetLife_.expired(); }

protected:
    // The playhead of a tween that has not been reached yet.
    static constexpr double kBeforeStart = -1;

    explicit Tween(double cycleDuration) : cycle_(cycleDuration) {}

    void SetCycleDuration(double seconds) { cycle_ = seconds; }
    // Kept as the target's life token, not a callable: a game makes thousands of tweens.
    template <class T>
    void SetTarget(const Handle<T>& target) {
        targetKey_ = target.Key();
        targetLife_ = target.Life();
        hasTarget_ = true;
    }
    bool HasMoved() const { return position_ != kBeforeStart; }

    // Puts the inside of the current cycle at `head` seconds (kBeforeStart: not reached, start values
    // shown). `silent` suppresses callbacks and completion handlers on the way. Returns false when a
    // target is gone, which ends the top-level tween.
    virtual bool Seek(double head, bool silent) = 0;

private:
    friend class TweenManager;
    friend class Sequence;

    enum class State { Unattached, Playing, Completed, Killed };
    struct CyclePoint {
        int index;
        double fraction;
    };

    int EffectiveLoops() const;
    CyclePoint CycleAt(double local) const;
    double CycleHead(CyclePoint point) const;
    bool MoveForward(double from, double to, bool silent);
    bool MoveBackward(double from, double to, bool silent);
    void RunCompletionHandler();

    // Moves the playhead to `position` (seconds from the start, delay included). Returns false when a
    // target is gone.
    bool GoTo(double position, bool silent);
    // Advances a top-level tween by one frame; returns the part of dt it did not use.
    float Step(float dt);
    void KillNow() { state_ = State::Killed; }
    void CompleteNow(bool withCallbacks);

    double cycle_;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    double position_ = kBeforeStart;
    std::function<void()> onComplete_;
    ObjectKey targetKey_;
    std::weak_ptr<const bool> targetLife_;
    bool hasTarget_ = false;
    State state_ = State::Unattached;
    TweenManager* manager_ = nullptr;
};

using TweenPtr = std::unique_ptr<Tween>;

}  // namespace engine
