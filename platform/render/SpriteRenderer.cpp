#include "platform/render/SpriteRenderer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {

void SpriteRenderer::OnCreate() {
    engine().SortingLayerIndex(layer_);
}

void SpriteRenderer::SetSortingLayer(std::string layer) {
    layer_ = std::move(layer);
    engine().SortingLayerIndex(layer_);
}

bool SpriteRenderer::Visible() const {
    return enabled_ && sprite_ && color_.a > 0 && gameObject().ActiveInHierarchy();
}

}  // namespace engine
