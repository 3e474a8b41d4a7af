#pragma once
// The character sprites of numbers drawn in the world: entries 0 to 9 are the digits, entry 10 the plus
// sign. A data asset of the scene; the number renderers share one.

#include <vector>

#include "platform/render/Sprite.h"

namespace hexfuse {

class NumberSpriteSource {
public:
    static constexpr int PlusIndex = 10;

    NumberSpriteSource() = default;
    explicit NumberSpriteSource(std::vector<const engine::Sprite*> sprites) : sprites(std::move(sprites)) {}

    const engine::Sprite* Get(int value) const;
    int Count() const { return static_cast<int>(sprites.size()); }

    std::vector<const engine::Sprite*> sprites;
};

}  // namespace hexfuse
