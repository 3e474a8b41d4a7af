/*
 * Handles a press before a release, so a tap that begins and ends within one frame still gives
 * both reports. The press stores its targets as handles rather than pointers because frames may
 * pass before the release, which looks them up again and skips those that are gone.
 */
#include "platform/PointerDispatch.h"

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRaycast.h"

namespace engine {

void PointerDispatch::ForEachHandler(GameObject& object, bool down) {
    // Copy: a handler may add components or reparent the object.
    std::vector<PointerHandler*> handlers;
    for (auto& c : object.Components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
            handlers.push_back(h);
    for (PointerHandler* h : handlers)
        down ? h->OnPointerDown() : h->OnPointerUp();
}

void PointerDispatch::Deliver(Engine& engine) {
    const Input& input = engine.GetInput();
    const Vec2 screen = input.PointerScreenPosition();
    if (input.PointerPressedThisFrame()) {
        Button* button = Ui::ButtonAt(engine, screen);
        pressedButton_ = button ? button->gameObject().HandleOf(button) : Handle<Button>();
        // Cleared first, so that a press that hits nothing does not leave an earlier press's
        // object to be released.
        pressedObject_ = {};
        if (Camera* camera = engine.MainCamera()) {
            const Vec2 world = camera->ScreenToWorldPoint(screen).xy();
            for (Collider2D* c : Physics2D::OverlapPointAll(engine, world)) {
                GameObject& object = c->gameObject();
                // Colliders without a handler are passed over and do not block one later in the
                // list; the first object with a handler takes the press alone.
                if (!object.GetComponent<PointerHandler>())
                    continue;
                pressedObject_ = object.GetHandle();
                ForEachHandler(object, true);
                break;
            }
        }
    }
    if (input.PointerReleasedThisFrame()) {
        if (GameObject* object = pressedObject_.Get()) {
            pressedObject_ = {};
            ForEachHandler(*object, false);
        }
        if (Button* button = pressedButton_.Get()) {
            pressedButton_ = {};
            // Sliding off the button before letting go cancels the click.
            if (Ui::ButtonAt(engine, screen) == button)
                button->Click();
        }
    }
}

}  // namespace engine
