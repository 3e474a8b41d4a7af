/*
 * Builds a timeline of items sorted by start time, then plays it by moving a head along it. The
 * building calls are refused once the sequence has moved; until then each one updates the join
 * time, and the cycle length grows to cover the latest end. Seek compares the wanted head with the
 * stored one and walks forward or backward, stopping at each item boundary on the way. A false
 * from a nested tween, or a missing target when a callback is due, stops the walk and is passed
 * up.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace engine {

Sequence& Sequence::Append(TweenPtr tween) {
    if (Editable("Append"))
        AddTween(cycle_, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (Editable("Join"))
        AddTween(joinTime_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float time, TweenPtr tween) {
    if (Editable("Insert"))
        AddTween(std::max(0.f, time), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Editable("AppendInterval")) {
        // With a cycle of 2, an interval of 1 sets the join time to 2 and the cycle to 3: a Join
        // now starts at 2, and the next Append at 3.
        joinTime_ = cycle_;
        SetCycleDuration(cycle_ + std::max(0.f, seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Editable("AppendCallback"))
        AddCallback(cycle_, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (Editable("InsertCallback"))
        AddCallback(std::max(0.f, time), std::move(callback));
    return *this;
}

bool Sequence::Editable(const char* operation) const {
    if (!HasMoved())
        return true;
    Log::Warning(std::string("Sequence::") + operation + " ignored: the sequence has already started");
    return false;
}

void Sequence::AddTween(double start, TweenPtr tween) {
    if (!tween)
        return;
    if (tween->LoopsForever()) {
        Log::Warning(
            "Sequence: an endless tween inside a sequence plays once, or the sequence would never end");
        // This has to precede the TotalDuration call below, so that the item's end is worked out
        // with the single loop.
        tween->loops_ = 1;
    }
    double end = start + tween->TotalDuration();
    joinTime_ = start;
    Add({start, end, std::move(tween), {}});
}

void Sequence::AddCallback(double start, std::function<void()> callback) {
    joinTime_ = start;
    if (callback)
        Add({start, start, nullptr, std::move(callback)});
}

void Sequence::Add(Item item) {
    // A sequence holds a handful of steps: room for them at the first, not a doubling at each.
    if (items_.empty())
        items_.reserve(4);
    // upper_bound finds the first item that starts later, so a new item lands behind those with an
    // equal start: a second item at 1 among starts 0, 1, 2 goes to index 2. Both walks rely on
    // this order.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    SetCycleDuration(std::max(cycle_, item.end));
    items_.insert(at, std::move(item));
}

double Sequence::LocalTime(const Item& item, double time) {
    // Exactly the item's own end once the sequence is past it, whatever the rounding of start + length.
    return time >= item.end ? item.tween->TotalDuration() : time - item.start;
}

bool Sequence::RunCallback(const Item& item, bool silent) const {
    // Silence is checked first, so a silent move passes over callbacks without running them and
    // without asking about the target.
    if (silent)
        return true;
    if (TargetGone())
        return false;
    item.callback();
    return true;
}

bool Sequence::Seek(double head, bool silent) {
    // A seek to the current head does nothing, so a callback at that time is not run a second
    // time.
    if (head > head_)
        return Forward(head, silent);
    if (head < head_)
        return Backward(head, silent);
    return true;
}

// Cuts the way at every start and end of an item so that all of them happen in time order; within one
// slice, items move in the order of their starts.
bool Sequence::Forward(double to, bool silent) {
    // Take a tween from 0 to 1, a callback at 1, a tween from 1 to 2, and a move from 0.5 to 1.8.
    // The first slice stops at 1: the first tween reaches its end, the callback runs and the
    // second tween is at local time 0. The next slice takes the second tween to 0.8.
    while (head_ < to) {
        double from = head_;
        double next = to;
        for (const Item& item : items_) {
            if (item.start > from && item.start < next)
                next = item.start;
            if (item.end > from && item.end < next)
                next = item.end;
        }
        head_ = next;
        for (const Item& item : items_) {
            if (item.start > next)
                break;
            if (!item.tween) {
                // A slice includes its end but not its beginning, so a callback on a boundary runs
                // in the slice that arrives there and not again in the one that leaves.
                if (item.start > from && !RunCallback(item, silent))
                    return false;
            } else if (!item.tween->GoTo(LocalTime(item, next), silent)) {
                return false;
            }
        }
    }
    return true;
}

bool Sequence::Backward(double to, bool silent) {
    while (head_ > to) {
        double from = head_;
        double next = to;
        for (const Item& item : items_) {
            if (item.start < from && item.start > next)
                next = item.start;
            if (item.end < from && item.end > next)
                next = item.end;
        }
        head_ = next;
        // Reverse order lets the earliest item write last, so where tweens of one value are undone
        // together, the earlier one's value stands.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            const Item& item = *it;
            // An item starting exactly at from is still visited; going back gives it a negative
            // local time, which is before its own start.
            if (item.start > from)
                continue;
            if (!item.tween) {
                // Mirrors the forward rule: a callback runs when the head arrives at it or passes
                // it going back, but not when the head leaves from it.
                if (item.start >= next && item.start < from && !RunCallback(item, silent))
                    return false;
            } else if (!item.tween->GoTo(LocalTime(item, next), silent)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
