/*
 * Looks up a character's sprite by its index, asserting first that the list has such an entry.
 */
#include "presentation/NumberSpriteSource.h"

#include "platform/Assert.h"

namespace hexfuse {

const engine::Sprite* NumberSpriteSource::Get(int value) const {
    ENGINE_ASSERT(value >= 0 && value < Count(),
                  "a number shows only digits and '+': is the source's art complete?");
    return sprites[static_cast<std::size_t>(value)];
}

}  // namespace hexfuse
