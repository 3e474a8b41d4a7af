#pragma once
// A clickable widget. A click is a press and a release on the same button; listeners are named by owner
// and handler so that the script driver can find a button by what it does ("menuPause.OnClickResume").
//
// A component on the button's object that is a TapHandler takes the tap instead: it may animate first
// and call the listeners itself later (a zoom button), or refuse the tap.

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

// The listeners of a click, with the names they were registered by.
class ClickEvent {
public:
    void AddListener(std::string owner, std::string handler, std::function<void()> call) {
        listeners_.push_back({std::move(owner), std::move(handler), std::move(call)});
    }
    // Another name the script driver finds this button by, for a handler known by a shorter name.
    void AddAlias(std::string owner, std::string handler) {
        aliases_.push_back({std::move(owner), std::move(handler), {}});
    }
    bool Calls(const std::string& owner, const std::string& handler) const;
    bool Empty() const { return listeners_.empty(); }
    // Runs every listener, in the order added (a listener may deactivate the button or reload its scene).
    void Invoke() const;
    // "owner.handler" of the first listener, empty without one.
    std::string Name() const;

private:
    std::vector<ClickListener> listeners_;
    std::vector<ClickListener> aliases_;  // names only, never called
};

class TapHandler {
public:
    virtual ~TapHandler() = default;
    // The engine's report that the button was tapped.
    virtual void OnTap() = 0;
    // A tap was taken and its listeners have not been called yet.
    virtual bool ClickPending() const = 0;
};

class Button : public Component {
public:
    ClickEvent onClick;

    void AddListener(std::string owner, std::string handler, std::function<void()> call) {
        onClick.AddListener(std::move(owner), std::move(handler), std::move(call));
    }
    void AddAlias(std::string owner, std::string handler) {
        onClick.AddAlias(std::move(owner), std::move(handler));
    }
    bool Calls(const std::string& owner, const std::string& handler) const {
        return onClick.Calls(owner, handler);
    }
    // "owner.handler" of the first listener, empty for a button without one.
    std::string Name() const { return onClick.Name(); }
    // A tap: to the object's TapHandler when it has one, else straight to the listeners.
    void Click();
    bool ClickPending() const;

private:
    TapHandler* Handler() const;
};

}  // namespace engine
