#include "services/EventCtrl.h"

#include <sstream>

#include "platform/Log.h"

namespace hexfuse {

std::string EventCtrl::TargetText(const Listener& listener) {
    std::ostringstream text;
    if (!listener.TargetName().empty())
        text << listener.TargetName() << " ";
    text << "(" << listener.Target() << ")";
    return text.str();
}

engine::Subscription EventCtrl::AddListener(const std::string& eventName, Listener listener) {
    const std::string target = TargetText(listener);
    engine::Subscription token = eventDictionary.Add(eventName, std::move(listener));
    engine::Log::Info("AddListener: " + eventName + " : " + target);
    return token;
}

void EventCtrl::RemoveListener(const std::string& eventName, const Listener& listener) {
    eventDictionary.Remove(eventName, listener);
    engine::Log::Info("RemoveListener: " + eventName + " : " + TargetText(listener));
}

void EventCtrl::TriggerEvent(const std::string& eventName, const void* sender, const void* arg) {
    eventDictionary.Post(eventName, sender, arg);
}

}  // namespace hexfuse
