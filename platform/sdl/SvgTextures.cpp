#include "platform/sdl/SvgTextures.h"

#include "platform/Threads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/services/BoundedFileRead.h"

namespace engine {
namespace {

// A drawing this much larger than a level still takes it: float sizes of an exact fit.
constexpr float kFitSlack = 1.005f;
constexpr int kMostThreads = 8;
// Baked textures made in one frame, so that a screen full of new ones spreads over a few frames.
// Without threads each is made inside the frame that asks for it, and the frames of a start ask for
// many at once: one a frame keeps them from holding up the first frames.
constexpr int kBakesPerFrame = kThreadsAvailable ? 8 : 1;
// Frames a baked texture survives undrawn.
constexpr std::uint64_t kBakedFrames = 120;
// Without threads, the most pixels a part is rasterised with: a phone's full density (three pixels to
// a CSS pixel, 3 MP) costs a start a quarter of a second on the page's one thread, and even half a
// megapixel is a third of the first frame's work. Art that large is a backdrop of soft gradients and
// faint shapes (the battle's background, an explosion's flash), and a fifth of the phone's density
// stretched over the screen is drawn the same to the eye.
constexpr double kMostPartPixels = 128.0 * 1024;

// The part as it is rasterised: as asked, or without threads at a lower density when that is large.
RasterRequest PartRaster(const RasterRequest& drawn) {
    const double pixels = static_cast<double>(drawn.part.w) * drawn.part.h;
    if (kThreadsAvailable || pixels <= kMostPartPixels)
        return drawn;
    const double scale = std::sqrt(kMostPartPixels / pixels);
    const auto scaled = [scale](int n) { return static_cast<int>(std::floor(n * scale)); };
    const auto scaledUp = [scale](int n) { return static_cast<int>(std::ceil(n * scale)); };
    const SDL_Rect& part = drawn.part;
    const int x = scaled(part.x), y = scaled(part.y);
    return {{scaledUp(drawn.fullSize.x), scaledUp(drawn.fullSize.y)},
            {x, y, scaledUp(part.x + part.w) - x, scaledUp(part.y + part.h) - y}};
}

int WorkerThreads() {
    if (!kThreadsAvailable)
        return 1;
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
}

// An SVG of the art is a few kilobytes; this is far beyond any.
constexpr std::size_t kMostSvgBytes = std::size_t{16} << 20;

// The sprite's file, in reads of many kilobytes: a stream copied through its buffer goes a character at
// a time, which on a page's one thread is a tenth of the first frame.
bool ReadFile(const std::string& path, std::string& text) {
    BoundedFileRead read = ReadBoundedRegularFile(path, kMostSvgBytes);
    text = std::move(read.text);
    return read.status == BoundedFileRead::Status::Read;
}

// The raster from the cache, else drawn (and handed to the cache). Runs on any thread.
Raster CachedRaster(RasterCache& cache, const std::string& svg, Vec2 designSize, const RasterRequest& request,
                    int threads, bool& fromCache, bool& damaged, std::string& error) {
    const std::string key = RasterCache::Key(svg, request);
    const int width = request.part.w > 0 ? request.part.w : request.fullSize.x;
    const int height = request.part.h > 0 ? request.part.h : request.fullSize.y;
    if (std::optional<Raster> stored = cache.Load(key, width, height, damaged)) {
        fromCache = true;
        return std::move(*stored);
    }
    fromCache = false;
    Raster raster = RasteriseSvg(svg, designSize, request, threads, error);
    if (!raster.Empty())
        cache.Store(key, raster);
    return raster;
}

}  // namespace

SvgTextures::SvgTextures(SDL_Renderer* renderer, std::filesystem::path cacheFolder,
                         std::uintmax_t cacheBudget)
    : renderer_(renderer),
      cache_(std::move(cacheFolder), cacheBudget,
             kThreadsAvailable ? FileWriting::OnItsOwnThread : FileWriting::OnCallerThread) {}

SvgTextures::~SvgTextures() {
    Clear();
}

void SvgTextures::Clear() {
    ++version_;
    for (auto& [sprite, levels] : levels_)
        for (SpriteTexture& level : levels)
            if (level.texture)
                SDL_DestroyTexture(level.texture);
    for (auto& [sprite, part] : parts_)
        if (part.texture.texture)
            SDL_DestroyTexture(part.texture.texture);
    for (auto& [key, baked] : baked_)
        if (baked.texture.texture)
            SDL_DestroyTexture(baked.texture.texture);
    levels_.clear();
    parts_.clear();
    baked_.clear();
    asked_.clear();
    baking_.clear();
    bakingKeys_.clear();
    broken_.clear();
}

void SvgTextures::SetScale(float scale) {
    if (scale <= 0 || scale == scale_)
        return;
    scale_ = scale;
    Clear();
}

RasterRequest SvgTextures::LevelRequest(const Sprite& sprite, int level) const {
    // Level 0 is twice the screen's scale, level 1 the scale itself, each further one half the last.
    const float size = scale_ * 2 / static_cast<float>(1 << level);
    return {{std::max(1, static_cast<int>(std::lround(sprite.designSize.x * size))),
             std::max(1, static_cast<int>(std::lround(sprite.designSize.y * size)))},
            {}};
}

int SvgTextures::Load(const SpriteLibrary& library, float scale, Vec2 screen) {
    scale_ = scale > 0 ? scale : 1;
    Clear();
    // On one thread with no raster cache (a browser page) the whole library would be rasterised before
    // the first frame, most of it art of dialogs not open yet: each sprite is made when first drawn.
    if constexpr (!kThreadsAvailable)
        return 0;
    struct Job {
        const Sprite* sprite;
        RasterRequest request;
        std::string svg;
        bool read = false;
        Raster raster;
        bool fromCache = false;
        bool damaged = false;
        std::string error;
    };
    std::vector<Job> jobs;
    for (const auto& [name, sprite] : library.All())
        if (const Vec2 usual = sprite.designSize * scale_;
            usual.x * usual.y < kPartShare * screen.x * screen.y)
            jobs.push_back({&sprite, LevelRequest(sprite, 1), {}, false, {}, false, false, {}});
    // Each worker takes the next sprite; a big one is a single job here, its bands come when drawn.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            Job& job = jobs[i];
            job.read = ReadFile(job.sprite->path, job.svg);
            if (job.read)
                job.raster = CachedRaster(cache_, job.svg, job.sprite->designSize, job.request, 1,
                                          job.fromCache, job.damaged, job.error);
        }
    };
    std::vector<std::thread> workers;
    const int threads = std::min(WorkerThreads(), static_cast<int>(jobs.size()));
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();

    int failed = 0;
    for (Job& job : jobs) {
        const Sprite& sprite = *job.sprite;
        if (job.damaged)
            Log::Warning("Ignoring a damaged raster cache entry of " + sprite.path + ", drawing it again");
        Levels& levels = levels_[&sprite];
        if (!job.read) {
            Log::Error("Cannot open the sprite " + sprite.path);
            broken_.insert(&sprite);
            ++failed;
            continue;
        }
        svg_[&sprite] = std::move(job.svg);
        if (job.raster.Empty()) {
            Log::Error("Cannot rasterise the sprite " + sprite.path + ": " + job.error);
            broken_.insert(&sprite);
            ++failed;
            continue;
        }
        (job.fromCache ? fromCache_ : rasterised_) += 1;
        levels[1] = Upload(sprite, job.raster);
        failed += levels[1].texture ? 0 : 1;
    }
    return failed;
}

const std::string& SvgTextures::Svg(const Sprite& sprite) {
    auto it = svg_.find(&sprite);
    if (it == svg_.end()) {
        it = svg_.emplace(&sprite, std::string()).first;
        if (!ReadFile(sprite.path, it->second)) {
            Log::Error("Cannot open the sprite " + sprite.path);
            broken_.insert(&sprite);
        }
    }
    return it->second;
}

SpriteTexture SvgTextures::Make(const Sprite& sprite, const RasterRequest& request) {
    const std::string& svg = Svg(sprite);
    if (svg.empty())
        return {};
    bool fromCache = false, damaged = false;
    std::string error;
    const Raster raster =
        CachedRaster(cache_, svg, sprite.designSize, request, WorkerThreads(), fromCache, damaged, error);
    if (damaged)
        Log::Warning("Ignoring a damaged raster cache entry of " + sprite.path + ", drawing it again");
    if (raster.Empty()) {
        Log::Error("Cannot rasterise the sprite " + sprite.path + ": " + error);
        broken_.insert(&sprite);
        return {};
    }
    (fromCache ? fromCache_ : rasterised_) += 1;
    return Upload(sprite, raster);
}

SpriteTexture SvgTextures::Upload(const Sprite& sprite, const Raster& raster) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             raster.width, raster.height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, raster.pixels.data(),
                                      raster.width * static_cast<int>(sizeof(Uint32))) != 0) {
        Log::Error("Cannot make a texture of the sprite " + sprite.path + ": " + SDL_GetError());
        if (texture)
            SDL_DestroyTexture(texture);
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++version_;
    return {texture, IsOpaque(raster)};
}

SpriteTexture SvgTextures::Get(const Sprite& sprite, Vec2 drawnSize) {
    if (broken_.contains(&sprite))
        return {};
    Levels& levels = levels_[&sprite];
    const Vec2 usual = sprite.designSize * scale_;
    const float ratio = std::max(std::fabs(drawnSize.x) / usual.x, std::fabs(drawnSize.y) / usual.y);
    int level = ratio > kFitSlack ? 0 : 1;
    while (level + 1 < kLevels && ratio * static_cast<float>(1 << level) <= kFitSlack)
        ++level;
    if (!levels[level].texture) {
        levels[level] = Make(sprite, LevelRequest(sprite, level));
        // A level that cannot be made falls back on any that exists.
        if (!levels[level].texture)
            for (const SpriteTexture& other : levels)
                if (other.texture)
                    return other;
    }
    return levels[level];
}

SpriteTexture SvgTextures::GetPart(const Sprite& sprite, SDL_Point drawnSize, SDL_Rect visible) {
    if (broken_.contains(&sprite))
        return {};
    const RasterRequest request{drawnSize, visible};
    Part& part = parts_[&sprite];
    const RasterRequest asked = std::exchange(part.lastAsked, request);
    if (part.texture.texture && part.made == request)
        return part.texture;
    if (part.texture.texture && !(asked == request))
        return {};
    if (part.texture.texture) {
        SDL_DestroyTexture(part.texture.texture);
        ++version_;
    }
    part.texture = Make(sprite, PartRaster(request));
    part.made = request;
    return part.texture;
}

SpriteTexture SvgTextures::GetBaked(const Sprite& sprite, SDL_Point size, SDL_Color tint) {
    if (broken_.contains(&sprite) || size.x <= 0 || size.y <= 0)
        return {};
    const BakedKey key{&sprite, size.x, size.y, Uint32(tint.r) << 16 | Uint32(tint.g) << 8 | tint.b};
    if (auto it = baked_.find(key); it != baked_.end()) {
        it->second.lastDrawn = frame_;
        return it->second.texture;
    }
    if (bakingKeys_.contains(key))
        return {};
    // Steady: asked for in one of the last two frames as well. A size first asked for now is not,
    // even in a run's first frames.
    const auto [asked, first] = asked_.try_emplace(key, frame_);
    const bool steady = !first && asked->second + 2 >= frame_ && asked->second < frame_;
    asked->second = frame_;
    if (!steady || bakedThisFrame_ >= kBakesPerFrame)
        return {};
    ++bakedThisFrame_;
    asked_.erase(key);
    const std::string& svg = Svg(sprite);
    if (svg.empty())
        return {};
    const std::uint64_t id = nextBake_++;
    baking_[id] = key;
    bakingKeys_.insert(key);
    bakes_.Post({id, &svg, sprite.designSize, size, tint});
    return {};
}

void SvgTextures::EndFrame() {
    for (BakeQueue::Done& done : bakes_.Collect()) {
        // Jobs from before a change of scale are not waited for.
        auto it = baking_.find(done.id);
        if (it == baking_.end())
            continue;
        const BakedKey key = it->second;
        baking_.erase(it);
        bakingKeys_.erase(key);
        const Sprite& sprite = *key.sprite;
        if (done.damaged)
            Log::Warning("Ignoring a damaged raster cache entry of " + sprite.path + ", drawing it again");
        if (done.raster.Empty()) {
            Log::Error("Cannot rasterise the sprite " + sprite.path + ": " + done.error);
            broken_.insert(&sprite);
            continue;
        }
        (done.fromCache ? fromCache_ : rasterised_) += 1;
        baked_[key] = {Upload(sprite, done.raster), frame_};
    }
    ++frame_;
    bakedThisFrame_ = 0;
    std::erase_if(asked_, [this](const auto& entry) { return entry.second + 2 < frame_; });
    if (frame_ % kBakedFrames != 0)
        return;
    std::erase_if(baked_, [this](auto& entry) {
        if (entry.second.lastDrawn + kBakedFrames >= frame_)
            return false;
        if (entry.second.texture.texture)
            SDL_DestroyTexture(entry.second.texture.texture);
        ++version_;
        return true;
    });
}

}  // namespace engine
