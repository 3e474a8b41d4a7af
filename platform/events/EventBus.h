#pragma once
// A publish-and-subscribe bus keyed by event name. A listener is a target object and one of its member
// functions; two listeners are equal when both are the same, so a listener made afresh removes the one
// added earlier. Adding returns a Subscription token that removes the listener when it is destroyed, so
// a listener that dies without removing itself is never called afterwards.
//
// Dispatch works on the listeners registered when Post began: a listener added during a post is first
// called by the next post; one removed during a post is not called by it if it had not been reached yet.
// Listeners of one name are called in the order they were added.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EventBus;

// Sender and data are untyped and may be null; a listener that needs neither ignores them.
using EventHandler = std::function<void(const void* sender, const void* data)>;

class EventListener {
public:
    // A listener calling target->*Method(sender, data). A component is named after its object.
    template <auto Method, class T>
    static EventListener Of(T* target) {
        std::string name;
        if constexpr (requires { target->gameObject().Name(); })
            name = target->gameObject().Name();
        return EventListener(
            target, &kMethodKey<Method>, std::move(name),
            [target](const void* sender, const void* data) { (target->*Method)(sender, data); });
    }

    const void* Target() const { return target_; }
    // The target's object name, or empty for a target that is not a component.
    const std::string& TargetName() const { return name_; }
    bool operator==(const EventListener& other) const {
        return target_ == other.target_ && method_ == other.method_;
    }
    void Call(const void* sender, const void* data) const { call_(sender, data); }

private:
    // One distinct address per member function: the identity of the handler.
    template <auto Method>
    static inline constexpr char kMethodKey = 0;

    EventListener(const void* target, const void* method, std::string name, EventHandler call)
        : target_(target), method_(method), name_(std::move(name)), call_(std::move(call)) {}

    const void* target_;
    const void* method_;
    std::string name_;
    EventHandler call_;
};

// Removes its listener from the bus when destroyed (unless removed before, or the bus is gone).
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the listener now.
    void Reset();

private:
    friend class EventBus;
    struct Entry;
    Subscription(std::weak_ptr<void> bus, std::string name, std::weak_ptr<Entry> entry)
        : bus_(std::move(bus)), name_(std::move(name)), entry_(std::move(entry)) {}

    std::weak_ptr<void> bus_;
    std::string name_;
    std::weak_ptr<Entry> entry_;
};

class EventBus {
public:
    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    Subscription Add(const std::string& name, EventListener listener);
    // Removes the first listener equal to this one; false when there was none.
    bool Remove(const std::string& name, const EventListener& listener);
    void Post(const std::string& name, const void* sender = nullptr, const void* data = nullptr);

    // Whether the name has an entry (made by its first Add, kept when its last listener goes).
    bool HasEvent(const std::string& name) const;
    std::size_t ListenerCount(const std::string& name) const;

private:
    friend class Subscription;
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
