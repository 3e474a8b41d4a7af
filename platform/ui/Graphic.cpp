/*
 * Combines a graphic with the CanvasGroups on its own object and its ancestors, walked afresh on
 * each call: alphas multiply, while a single group that does not block is enough to refuse
 * touches.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"

namespace engine {

float Graphic::EffectiveAlpha() const {
    float alpha = color_.a;
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        if (auto* group = o->GetComponent<CanvasGroup>())
            alpha *= group->Alpha();
    return alpha;
}

bool Graphic::GroupsAllowRaycast() const {
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->BlocksRaycasts())
            return false;
    return true;
}

}  // namespace engine
