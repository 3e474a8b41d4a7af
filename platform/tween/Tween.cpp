#include "platform/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

namespace engine {

Tween& Tween::SetLoops(int count, LoopType type) {
    loops_ = count;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (HasMoved()) {
        Log::Warning("Tween::SetDelay ignored: the tween has already started moving");
        return *this;
    }
    delay_ = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> handler) {
    onComplete_ = std::move(handler);
    return *this;
}

void Tween::Kill() {
    if (IsActive())
        manager_->RequestKill(*this);
}

void Tween::Complete(bool withCallbacks) {
    if (IsActive() && !LoopsForever())
        manager_->RequestComplete(*this, withCallbacks);
}

float Tween::Elapsed() const {
    return position_ <= delay_ ? 0.f : static_cast<float>(position_ - delay_);
}

double Tween::TotalDuration() const {
    int loops = EffectiveLoops();
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return delay_ + cycle_ * loops;
}

int Tween::EffectiveLoops() const {
    // An endless tween with nothing to repeat would spin for ever inside one frame.
    if (loops_ < 0)
        return cycle_ > 0 ? -1 : 1;
    return std::max(loops_, 1);
}

// A position that lies exactly on the boundary between two cycles belongs to the end of the earlier one,
// so that a frame landing there shows the end values and the next cycle starts only when time moves on.
Tween::CyclePoint Tween::CycleAt(double local) const {
    int loops = EffectiveLoops();
    int last = loops < 0 ? INT_MAX : loops - 1;
    if (cycle_ <= 0 || (loops >= 0 && local >= cycle_ * loops))
        return {last, 1};
    if (local <= 0)
        return {0, 0};
    double index = std::clamp(std::ceil(local / cycle_) - 1, 0.0, static_cast<double>(last));
    int k = static_cast<int>(index);
    return {k, std::clamp((local - index * cycle_) / cycle_, 0.0, 1.0)};
}

double Tween::CycleHead(CyclePoint point) const {
    bool backwards = loopType_ == LoopType::Yoyo && point.index % 2 == 1;
    return cycle_ * (backwards ? 1 - point.fraction : point.fraction);
}

bool Tween::GoTo(double position, bool silent) {
    double total = TotalDuration();
    double target = std::min(position < 0 ? kBeforeStart : position, total);
    double from = position_;
    if (target == from)
        return true;
    position_ = target;
    bool alive = target > from ? MoveForward(from, target, silent) : MoveBackward(from, target, silent);
    if (!alive)
        return false;
    if (target == total && from < total) {
        if (state_ == State::Playing)
            state_ = State::Completed;
        if (!silent)
            RunCompletionHandler();
    }
    return true;
}

bool Tween::MoveForward(double from, double to, bool silent) {
    if (to < delay_)
        return true;
    CyclePoint start = from >= delay_ ? CycleAt(from - delay_) : CyclePoint{-1, 0};
    CyclePoint end = CycleAt(to - delay_);
    for (int k = std::max(start.index, 0); k <= end.index; ++k) {
        // A restart cycle first puts everything back to the captured start values.
        bool entering = k > start.index;
        if (entering && k > 0 && loopType_ == LoopType::Restart && !Seek(kBeforeStart, true))
            return false;
        CyclePoint point = k == end.index ? end : CyclePoint{k, 1};
        if (!Seek(CycleHead(point), silent))
            return false;
    }
    return true;
}

// Only a parent sequence playing a yoyo cycle moves a tween back in time.
bool Tween::MoveBackward(double from, double to, bool silent) {
    if (from < delay_)
        return true;
    bool leavesStart = to < delay_;
    CyclePoint start = CycleAt(from - delay_);
    CyclePoint end = leavesStart ? CyclePoint{0, 0} : CycleAt(to - delay_);
    for (int k = start.index; k >= end.index; --k) {
        CyclePoint point = k == end.index ? end : CyclePoint{k, 0};
        if (!Seek(CycleHead(point), silent))
            return false;
        // Stepping back into a restart cycle lands on its end values.
        if (k > end.index && loopType_ == LoopType::Restart && !Seek(cycle_, true))
            return false;
    }
    return !leavesStart || Seek(kBeforeStart, silent);
}

void Tween::RunCompletionHandler() {
    if (!onComplete_)
        return;
    // A copy, so that a handler may replace itself while it runs.
    auto handler = onComplete_;
    handler();
}

float Tween::Step(float dt) {
    if (TargetGone()) {
        KillNow();
        return dt;
    }
    double total = TotalDuration();
    double target = std::max(position_, 0.0) + dt;
    float unused = 0;
    if (target >= total) {
        unused = static_cast<float>(target - total);
        target = total;
    }
    if (!GoTo(target, false))
        KillNow();
    return unused;
}

void Tween::CompleteNow(bool withCallbacks) {
    if (!IsActive() || LoopsForever())
        return;
    if (TargetGone() || !GoTo(TotalDuration(), !withCallbacks)) {
        KillNow();
        return;
    }
    if (!withCallbacks)
        RunCompletionHandler();
}

}  // namespace engine
