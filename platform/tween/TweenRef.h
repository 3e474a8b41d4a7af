#pragma once
// A caller's non-owning handle on a tween that a TweenManager plays. It turns inert once the tween has
// completed, been killed or lost its target: every call then does nothing, so a caller may keep one for
// as long as it likes.
//
//   SequenceRef anim = tweens.Sequence();
//   anim.Append(TweenScale(handle, 1.f, 0.2f)).AppendCallback([] { ... });
//   ...
//   anim.Kill();  // safe whether or not it is still running

#include <concepts>
#include <functional>
#include <memory>

#include "platform/Handle.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {

template <class T>
class BasicTweenRef {
public:
    BasicTweenRef() = default;
    explicit BasicTweenRef(std::weak_ptr<T> tween) : tween_(std::move(tween)) {}
    template <class U>
    requires std::derived_from<U, T> BasicTweenRef(const BasicTweenRef<U>& other) : tween_(other.Weak()) {}

    // The tween while it is active, else nullptr. Use it at once; never keep the pointer.
    T* Get() const {
        std::shared_ptr<T> tween = tween_.lock();
        return tween && tween->IsActive() ? tween.get() : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    const std::weak_ptr<T>& Weak() const { return tween_; }

    BasicTweenRef& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (T* tween = Get())
            tween->SetLoops(count, type);
        return *this;
    }
    BasicTweenRef& SetDelay(float seconds) {
        if (T* tween = Get())
            tween->SetDelay(seconds);
        return *this;
    }
    BasicTweenRef& OnComplete(std::function<void()> handler) {
        if (T* tween = Get())
            tween->OnComplete(std::move(handler));
        return *this;
    }
    void Kill() const {
        if (T* tween = Get())
            tween->Kill();
    }
    void Complete(bool withCallbacks = false) const {
        if (T* tween = Get())
            tween->Complete(withCallbacks);
    }
    bool IsActive() const { return Get() != nullptr; }
    bool IsPlaying() const {
        T* tween = Get();
        return tween && tween->IsPlaying();
    }
    float Elapsed() const {
        T* tween = Get();
        return tween ? tween->Elapsed() : 0.f;
    }

    // Building a sequence; an inert handle drops what it is given.
    BasicTweenRef& Append(TweenPtr item) requires std::derived_from<T, Sequence> {
        if (T* sequence = Get())
            sequence->Append(std::move(item));
        return *this;
    }
    BasicTweenRef& Join(TweenPtr item) requires std::derived_from<T, Sequence> {
        if (T* sequence = Get())
            sequence->Join(std::move(item));
        return *this;
    }
    BasicTweenRef& Insert(float time, TweenPtr item) requires std::derived_from<T, Sequence> {
        if (T* sequence = Get())
            sequence->Insert(time, std::move(item));
        return *this;
    }
    BasicTweenRef& AppendInterval(float seconds) requires std::derived_from<T, Sequence> {
        if (T* sequence = Get())
            sequence->AppendInterval(seconds);
        return *this;
    }
    BasicTweenRef& AppendCallback(std::function<void()> callback) requires std::derived_from<T, Sequence> {
        if (T* sequence = Get())
            sequence->AppendCallback(std::move(callback));
        return *this;
    }
    BasicTweenRef& InsertCallback(float time,
                                  std::function<void()> callback) requires std::derived_from<T, Sequence> {
        if (T* sequence = Get())
            sequence->InsertCallback(time, std::move(callback));
        return *this;
    }
    template <class Target>
    BasicTweenRef& SetTarget(const Handle<Target>& target) requires std::derived_from<T, Sequence> {
        if (T* sequence = Get())
            sequence->SetTarget(target);
        return *this;
    }

private:
    std::weak_ptr<T> tween_;
};

using TweenRef = BasicTweenRef<Tween>;
using SequenceRef = BasicTweenRef<Sequence>;

}  // namespace engine
