#pragma once
// A clickable widget. A click is a press and a release on the same button; listeners are named by owner
// and handler so that the script driver can find a button by what it does ("menuPause.OnClickResume").

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {

struct ClickListener {
    std::string owner;
    std::string handler;
    std::function<void()> call;
};

class Button : public Component {
public:
    void AddListener(std::string owner, std::string handler, std::function<void()> call) {
        listeners_.push_back({std::move(owner), std::move(handler), std::move(call)});
    }
    // Another name the script driver finds this button by, for a handler known by a shorter name.
    void AddAlias(std::string owner, std::string handler) {
        aliases_.push_back({std::move(owner), std::move(handler), {}});
    }
    bool Calls(const std::string& owner, const std::string& handler) const;
    // Runs every listener, in the order added (a listener may deactivate the button).
    void Click();

private:
    std::vector<ClickListener> listeners_;
    std::vector<ClickListener> aliases_;  // names only, never called
};

}  // namespace engine
