#pragma once
// Stamped on every pooled copy: the kind of pool it belongs to.

#include "platform/Component.h"
#include "pools/EntityType.h"

namespace hexfuse {

class PoolEntityCtrl final : public engine::Component {
public:
    hexfuse::EntityType EntityType() const { return entityType; }
    void SetEntityType(hexfuse::EntityType type) { entityType = type; }

private:
    hexfuse::EntityType entityType = hexfuse::EntityType::Invalid;
};

}  // namespace hexfuse
