#include "presentation/NumberSpriteSource.h"

#include <cassert>

namespace hexfuse {

const engine::Sprite* NumberSpriteSource::Get(int value) const {
    assert(value >= 0 && value < Count() &&
           "a number shows only digits and '+': is the source's art complete?");
    return sprites[static_cast<std::size_t>(value)];
}

}  // namespace hexfuse
