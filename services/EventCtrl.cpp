/*
 * Puts info-log lines around an engine event bus that holds the registrations. Adding and removing
 * a listener are logged with its target; triggering goes straight to the bus without a line.
 */
#include "services/EventCtrl.h"

#include <sstream>

#include "platform/Log.h"

namespace hexfuse {

std::string EventCtrl::TargetText(const Listener& listener) {
    std::ostringstream text;
    // An unnamed target is shown by the bracketed part alone.
    if (!listener.TargetName().empty())
        text << listener.TargetName() << " ";
    text << "(" << listener.Target() << ")";
    return text.str();
}

// Every scene build adds and removes dozens of listeners: their lines are written only when kept.
engine::Subscription EventCtrl::AddListener(const std::string& eventName, Listener listener) {
    // The text must be taken before listener is moved into the bus on the next line.
    const std::string target = engine::Log::InfoKept() ? TargetText(listener) : std::string();
    engine::Subscription token = eventDictionary.Add(eventName, std::move(listener));
    if (engine::Log::InfoKept())
        engine::Log::Info("AddListener: " + eventName + " : " + target);
    return token;
}

void EventCtrl::RemoveListener(const std::string& eventName, const Listener& listener) {
    eventDictionary.Remove(eventName, listener);
    // Written whether or not a matching listener was registered, as the outcome of Remove is not
    // looked at.
    if (engine::Log::InfoKept())
        engine::Log::Info("RemoveListener: " + eventName + " : " + TargetText(listener));
}

void EventCtrl::TriggerEvent(const std::string& eventName, const void* sender, const void* arg) {
    eventDictionary.Post(eventName, sender, arg);
}

}  // namespace hexfuse
