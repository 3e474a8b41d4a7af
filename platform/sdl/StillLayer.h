#pragma once
// The world's sprites at the bottom of the draw order that did not change since the frames before,
// drawn once into a texture of the screen's size and copied from it instead of drawn again: a board at
// rest under a moving popup costs one copy. Pixels are those of drawing the same copies on the screen.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class StillLayer {
public:
    explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Clears the screen to `clear` and draws the copies whose hashes are given, in order, through
    // `draw(i)`: those at the start that the layer holds are copied from it. `key` names everything
    // else the pixels depend on (the textures' contents).
    void Draw(const std::vector<std::uint64_t>& hashes, SDL_Color clear, std::uint64_t key, SDL_Point screen,
              const std::function<void(std::size_t)>& draw);

private:
    // Fewer still copies than this are drawn as they are: the layer's own copy would cost more.
    static constexpr std::size_t kLeastCopies = 8;
    bool Holds(const std::vector<std::uint64_t>& hashes) const;
    void Build(std::size_t count, SDL_Color clear, SDL_Point screen,
               const std::function<void(std::size_t)>& draw);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_Point size_{0, 0};
    // What the layer holds: the hashes of its copies, the clear colour and the key.
    std::vector<std::uint64_t> held_;
    std::uint64_t heldKey_ = 0;
    // The copies of the frame before, to see which held still.
    std::vector<std::uint64_t> last_;
    std::uint64_t lastKey_ = 0;
};

}  // namespace engine
