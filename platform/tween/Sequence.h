#pragma once
// A timeline of tweens and callbacks. The sequence itself runs linearly; each nested tween keeps its own
// ease, delay and loops. Build it before it first moves: appending places an item at the current end,
// joining starts it with the item last appended, joined or inserted (after an appended interval, at the
// interval's start), inserting puts it at an absolute time. A callback at time p runs in the update that
// crosses p, p = 0 in the first update; items at the same time run in the order they were added. One
// update crosses every boundary of the timeline in time order, so a long frame runs them all.

#include <functional>
#include <vector>

#include "platform/Handle.h"
#include "platform/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}

    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    // Grows the end when the tween reaches past it.
    Sequence& Insert(float time, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // Ties the sequence to an object: "all tweens of a target" reach it, and it ends when the object is
    // gone, before any of its callbacks could touch what went with it.
    template <class T>
    Sequence& SetTarget(const Handle<T>& target) {
        Tween::SetTarget(target);
        return *this;
    }

protected:
    bool Seek(double head, bool silent) override;

private:
    // A tween, or a callback when tween is null.
    struct Item {
        double start;
        double end;
        TweenPtr tween;
        std::function<void()> callback;
    };

    bool Editable(const char* operation) const;
    void AddTween(double start, TweenPtr tween);
    void AddCallback(double start, std::function<void()> callback);
    void Add(Item item);
    bool Forward(double to, bool silent);
    bool Backward(double to, bool silent);
    bool RunCallback(const Item& item, bool silent) const;
    static double LocalTime(const Item& item, double time);

    // Sorted by start; items with equal starts keep the order they were added in.
    std::vector<Item> items_;
    double joinTime_ = 0;
    double head_ = kBeforeStart;
};

using SequencePtr = std::unique_ptr<Sequence>;

}  // namespace engine
