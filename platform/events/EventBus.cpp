/*
 * Holds the listeners of each event name as shared entries in one state object, which the bus owns
 * and its tokens only observe through weak pointers. Add files an entry and returns the token;
 * Remove and the token's Reset both end in State::Erase, which marks the entry and unlinks it.
 * Post walks a copy of the list and checks the mark. Nothing here locks, so callers on several
 * threads must serialise their calls.
 */
#include "platform/events/EventBus.h"

#include <algorithm>

namespace engine {

struct Subscription::Entry {
    EventListener listener;
    bool removed = false;
};

struct EventBus::State {
    std::map<std::string, std::vector<std::shared_ptr<Subscription::Entry>>> events;

    void Erase(const std::string& name, const std::shared_ptr<Subscription::Entry>& entry) {
        // The mark comes on top of the unlinking because a Post under way iterates its own copy,
        // where only the mark can make it skip this entry.
        entry->removed = true;
        const auto found = events.find(name);
        if (found == events.end())
            return;
        auto& list = found->second;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    }
};

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Without this the listener held so far would stay registered with no token left to remove
        // it.
        Reset();
        bus_ = std::move(other.bus_);
        name_ = std::move(other.name_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void Subscription::Reset() {
    const std::shared_ptr<void> bus = bus_.lock();
    const std::shared_ptr<Entry> entry = entry_.lock();
    // Either lock fails once the bus or the entry is gone, and then there is nothing to remove;
    // while held, they keep both alive through Erase.
    if (bus && entry && !entry->removed)
        static_cast<EventBus::State*>(bus.get())->Erase(name_, entry);
    bus_.reset();
    entry_.reset();
}

EventBus::EventBus() : state_(std::make_shared<State>()) {}

EventBus::~EventBus() = default;

Subscription EventBus::Add(const std::string& name, EventListener listener) {
    auto entry = std::make_shared<Subscription::Entry>(Subscription::Entry{std::move(listener)});
    state_->events[name].push_back(entry);
    return Subscription(std::weak_ptr<void>(state_), name, entry);
}

bool EventBus::Remove(const std::string& name, const EventListener& listener) {
    const auto found = state_->events.find(name);
    if (found == state_->events.end())
        return false;
    auto& list = found->second;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->listener == listener; });
    if (it == list.end())
        return false;
    // Copied out of the list because Erase takes a reference and shifts the list's elements: a
    // reference to the slot itself would change while std::remove still compares against it.
    const std::shared_ptr<Subscription::Entry> entry = *it;
    state_->Erase(name, entry);
    return true;
}

void EventBus::Post(const std::string& name, const void* sender, const void* data) {
    const auto found = state_->events.find(name);
    if (found == state_->events.end())
        return;
    // A copy: listeners may add and remove while they are called.
    const std::vector<std::shared_ptr<Subscription::Entry>> listeners = found->second;
    // Keeps the state alive should a listener destroy the bus itself.
    const std::shared_ptr<State> keep = state_;
    for (const auto& entry : listeners)
        if (!entry->removed)
            entry->listener.Call(sender, data);
}

bool EventBus::HasEvent(const std::string& name) const {
    return state_->events.contains(name);
}

std::size_t EventBus::ListenerCount(const std::string& name) const {
    const auto found = state_->events.find(name);
    return found == state_->events.end() ? 0 : found->second.size();
}

}  // namespace engine
