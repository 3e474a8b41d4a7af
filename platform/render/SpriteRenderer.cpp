#include "platform/render/SpriteRenderer.h"

#include "platform/GameObject.h"

namespace engine {

bool SpriteRenderer::Visible() const {
    return enabled_ && sprite_ && color_.a > 0 && gameObject().ActiveInHierarchy();
}

}  // namespace engine
