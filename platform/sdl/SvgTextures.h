#pragma once
// The sprites' textures, rasterised from their SVG files at the size they are drawn on this screen, not
// at their design size: `scale` is screen pixels per design pixel (0.5 in a 540 x 960 window). Each
// sprite has levels at twice, once, a half, a quarter and an eighth of that scale; a drawing takes the
// smallest level at least its size, so it never shrinks a texture below half (bilinear filtering
// shrinking any further skips texels and edges shimmer), and a sprite drawn at its usual size is copied
// pixel for pixel. A sprite covering much of the screen is instead rasterised exactly at its drawn size
// over the part that shows. Rasters come from the disk cache when it has them; a start rasterises the
// missing ones on worker threads. A sprite's size in the world comes from its design size, never from
// its textures'.

#include <SDL.h>

#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/Sprite.h"
#include "platform/sdl/BakeQueue.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlColor.h"

namespace engine {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    // Every pixel fully covered: drawn untinted in alpha, it needs no blending.
    bool opaque = false;
};

// Tints the sprite's texture for the next copy, without blending where nothing shows through.
inline void TintSprite(const SpriteTexture& sprite, SDL_Color color) {
    TintTexture(sprite.texture, color);
    const bool solid = sprite.opaque && color.a == 255;
    SDL_SetTextureBlendMode(sprite.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

class SvgTextures {
public:
    // Rasters are kept in cacheFolder between runs (none when it is empty), at most cacheBudget bytes.
    SvgTextures(SDL_Renderer* renderer, std::filesystem::path cacheFolder,
                std::uintmax_t cacheBudget = RasterCache::kDefaultBudget);
    ~SvgTextures();
    SvgTextures(const SvgTextures&) = delete;
    SvgTextures& operator=(const SvgTextures&) = delete;

    // Sprites covering at least this share of the screen are drawn from a raster of the part that shows.
    static constexpr float kPartShare = 0.25f;

    // Rasterises every sprite of the library at its usual size for this scale, replacing what was
    // loaded before; returns how many failed (each with an error line). Sprites as large as a part on a
    // screen of that many pixels wait until they are drawn: a whole raster of one would be thrown away.
    // Without worker threads every sprite waits until it is drawn.
    int Load(const SpriteLibrary& library, float scale, Vec2 screen);
    // The screen changed size or density: every raster is made again, as it is next drawn.
    void SetScale(float scale);
    float Scale() const { return scale_; }
    // The sprite's texture for drawing it at that size in pixels; texture is nullptr when its file
    // cannot be drawn. Sprites that came after Load are rasterised now.
    SpriteTexture Get(const Sprite& sprite, Vec2 drawnSize);
    // A large sprite drawn unturned at drawnSize pixels, of which the part `visible` (pixels from its
    // top-left corner) shows: a texture of exactly that part, pixel for pixel (without threads, a large
    // part at a lower density, to be stretched over it: see PartRaster). A part unlike the one
    // made before is made only once asked for twice in a row, so a sprite on the move falls back on Get
    // (texture nullptr) instead of being rasterised every frame.
    SpriteTexture GetPart(const Sprite& sprite, SDL_Point drawnSize, SDL_Rect visible);
    // An unturned sprite drawn at exactly `size` pixels in the colour `tint` (its alpha aside): a texture
    // of that size with the tint already in its pixels, so that drawing it is a plain copy or blend, the
    // software renderer's fast ones. Made, on a thread of its own, only for a size and tint drawn in
    // frames running and at most a few a frame; until it is ready (and for a sprite in an animation) the
    // texture is nullptr and the sprite is drawn from Get. Dropped once not drawn for a while.
    SpriteTexture GetBaked(const Sprite& sprite, SDL_Point size, SDL_Color tint);
    // Called once a drawn frame: takes in the baked textures that are ready, forgets what has not been
    // drawn lately.
    void EndFrame();

    // Changes whenever a texture is made or dropped: a picture kept from earlier frames is stale then.
    std::uint64_t Version() const { return version_; }
    // Rasters made and rasters loaded from the cache so far, for tests and benchmarks.
    int Rasterised() const { return rasterised_; }
    int LoadedFromCache() const { return fromCache_; }
    // Waits until every raster made so far is in the cache.
    void FlushCache() { cache_.Flush(); }
    // Rasters made from now on are not cached; whether any was.
    bool StopCaching() { return cache_.StopStoring(); }

private:
    static constexpr int kLevels = 5;
    using Levels = std::array<SpriteTexture, kLevels>;
    struct Part {
        RasterRequest made;
        SpriteTexture texture;
        RasterRequest lastAsked;
    };
    struct BakedKey {
        const Sprite* sprite;
        int width, height;
        Uint32 rgb;
        bool operator==(const BakedKey&) const = default;
    };
    struct BakedHash {
        std::size_t operator()(const BakedKey& k) const {
            return std::hash<const void*>()(k.sprite) ^
                   std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.width) << 48 ^
                                              static_cast<std::uint64_t>(k.height) << 32 ^ k.rgb);
        }
    };
    struct Baked {
        SpriteTexture texture;
        std::uint64_t lastDrawn = 0;
    };
    RasterRequest LevelRequest(const Sprite& sprite, int level) const;
    const std::string& Svg(const Sprite& sprite);
    SpriteTexture Make(const Sprite& sprite, const RasterRequest& request);
    SpriteTexture Upload(const Sprite& sprite, const Raster& raster);
    void Clear();

    SDL_Renderer* renderer_;
    RasterCache cache_;
    float scale_ = 1;
    int rasterised_ = 0;
    int fromCache_ = 0;
    // Keyed by the library's entries, which stay put while the library lives.
    std::unordered_map<const Sprite*, std::string> svg_;
    std::unordered_map<const Sprite*, Levels> levels_;
    std::unordered_map<const Sprite*, Part> parts_;
    std::unordered_map<BakedKey, Baked, BakedHash> baked_;
    // Frame in which a size and tint not baked yet was last asked for.
    std::unordered_map<BakedKey, std::uint64_t, BakedHash> asked_;
    std::uint64_t frame_ = 1;
    std::uint64_t version_ = 0;
    int bakedThisFrame_ = 0;
    // Sprites whose file cannot be read or drawn: said once, never tried again.
    std::unordered_set<const Sprite*> broken_;
    // Baked textures on their way, by job; last, so that its thread ends before the texts it reads go.
    std::unordered_map<std::uint64_t, BakedKey> baking_;
    std::unordered_set<BakedKey, BakedHash> bakingKeys_;
    std::uint64_t nextBake_ = 1;
    BakeQueue bakes_{cache_};
};

}  // namespace engine
