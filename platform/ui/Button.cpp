#include "platform/ui/Button.h"

#include <initializer_list>

namespace engine {

bool Button::Calls(const std::string& owner, const std::string& handler) const {
    for (const auto* names : {&listeners_, &aliases_})
        for (const auto& l : *names)
            if (l.owner == owner && l.handler == handler)
                return true;
    return false;
}

void Button::Click() {
    // Copy: a listener may add listeners or reload the scene that owns this button.
    const auto calls = listeners_;
    for (const auto& l : calls)
        l.call();
}

}  // namespace engine
