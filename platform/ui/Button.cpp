/*
 * Sends a tap to the object's TapHandler or, without one, straight to the listeners, and matches
 * names against both listeners and aliases.
 */
#include "platform/ui/Button.h"

#include <initializer_list>

#include "platform/GameObject.h"

namespace engine {

bool ClickEvent::Calls(const std::string& owner, const std::string& handler) const {
    for (const auto* names : {&listeners_, &aliases_})
        for (const auto& l : *names)
            if (l.owner == owner && l.handler == handler)
                return true;
    return false;
}

std::string ClickEvent::Name() const {
    return listeners_.empty() ? std::string() : listeners_.front().owner + "." + listeners_.front().handler;
}

void ClickEvent::Invoke() const {
    // Copy: a listener may add listeners or reload the scene that owns this event.
    const auto calls = listeners_;
    // A listener added during this loop is first called by the next Invoke.
    for (const auto& l : calls)
        l.call();
}

TapHandler* Button::Handler() const {
    return gameObject().GetComponent<TapHandler>();
}

void Button::Click() {
    if (TapHandler* handler = Handler())
        handler->OnTap();
    else
        onClick.Invoke();
}

bool Button::ClickPending() const {
    const TapHandler* handler = Handler();
    // Without a handler, Click runs the listeners before it returns, so nothing is left pending.
    return handler && handler->ClickPending();
}

}  // namespace engine
