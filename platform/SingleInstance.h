#pragma once
// A class of which at most one object lives at a time, reachable from anywhere through the class:
//
//   class MenuCtrl : public engine::Component, public engine::SingleInstance<MenuCtrl, "MenuCtrl"> {...};
//   MenuCtrl::Instance()->menuPause->Show();
//
// The object registers itself when it is built and leaves when it is destroyed. A second one built while
// the first lives is a bug (two scenes' worth of controllers, a test that builds its own beside the
// scene's), and so is a call to Instance() while none lives: both assert with the class's name. A caller
// that really runs without the object (a screen that shows before the battle is built, a tool that plays
// no sound) asks InstanceOrNull() and says why.

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/Assert.h"

namespace engine {

// The class's name as a template argument, for the asserts' words.
template <std::size_t N>
struct InstanceName {
    constexpr InstanceName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

template <typename T, InstanceName Name>
class SingleInstance {
public:
    static T* Instance() {
        ENGINE_ASSERT(live_, std::string(Name.text) + "::Instance() called while no " + Name.text + " lives");
        return static_cast<T*>(live_);
    }
    static T* InstanceOrNull() { return static_cast<T*>(live_); }

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

protected:
    SingleInstance() {
        ENGINE_ASSERT(!live_, std::string("a second ") + Name.text + " was built while one lives");
        live_ = this;
    }
    ~SingleInstance() { live_ = nullptr; }

private:
    // The base, not T: the object is not a T yet while this constructor runs.
    static inline SingleInstance* live_ = nullptr;
};

}  // namespace engine
