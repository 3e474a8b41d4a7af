#include "platform/render/SpriteRenderer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {

void SpriteRenderer::OnCreate() {
    engine().SortingLayerIndex(layer_);
}

void SpriteRenderer::SetSortingLayer(const std::string& layer) {
    // Cells set their layers at every placing: most calls name the layer they are on, checked already.
    if (layer == layer_)
        return;
    layer_ = layer;
    engine().SortingLayerIndex(layer_);
}

bool SpriteRenderer::Visible() const {
    return enabled_ && sprite_ && color_.a > 0 && gameObject().ActiveInHierarchy();
}

}  // namespace engine
