#pragma once
// The event bus of the game: it lets the advertising wrapper tell the dialogs that a video was watched
// or closed without knowing them. One EventCtrl lives for the whole run; dialogs register while they are
// active. Sender and data are always null.
//
//   rewarded_ = EventCtrl::Instance()->AddListener(EventName::VideoAdsRewarded,
//                                                  EventCtrl::Listener::Of<&Menu::OnEvent_VideoRewarded>(this));
//
// The returned token removes the listener when it is destroyed, should its owner die while still
// registered; RemoveListener is the ordinary way out.

#include <string>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/events/EventBus.h"

namespace hexfuse {

class EventCtrl : public engine::Component, public engine::SingleInstance<EventCtrl, "EventCtrl"> {
public:
    using Listener = engine::EventListener;

    engine::Subscription AddListener(const std::string& eventName, Listener listener);
    void RemoveListener(const std::string& eventName, const Listener& listener);
    void TriggerEvent(const std::string& eventName, const void* sender, const void* arg);

    // The name has an event (made at its first registration, kept when the last listener goes).
    bool HasEvent(const std::string& eventName) const { return eventDictionary.HasEvent(eventName); }
    std::size_t ListenerCount(const std::string& eventName) const {
        return eventDictionary.ListenerCount(eventName);
    }

private:
    static std::string TargetText(const Listener& listener);

    engine::EventBus eventDictionary;
};

}  // namespace hexfuse
