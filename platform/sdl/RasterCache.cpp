#include "platform/sdl/RasterCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/BoundedFileRead.h"
#include "platform/services/XdgBaseDirectory.h"

namespace engine {
namespace {

// Bumped whenever the file layout or the way pixels are made changes.
constexpr std::uint32_t kFormat = 2;
constexpr char kMagic[4] = {'H', 'X', 'R', 'C'};

struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t checksum;
};

std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Four interleaved lanes over whole words: a damaged entry is caught at a fraction of a byte-wise hash's
// cost, which a start pays for every raster it loads.
std::uint64_t Checksum(const Raster& raster) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t lanes[4] = {14695981039346656037ull, 1, 2, 3};
    const Uint32* pixels = raster.pixels.data();
    const std::size_t count = raster.pixels.size();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = (lanes[lane] ^ pixels[i + lane]) * kPrime;
    for (; i < count; ++i)
        lanes[0] = (lanes[0] ^ pixels[i]) * kPrime;
    return Fnv1a(lanes, sizeof lanes);
}

// The cache's own files: entries, and the temporaries of their writes that a killed run leaves behind.
// Nothing else in the folder is the cache's to remove.
bool IsEntry(const std::string& name) {
    return name.ends_with(".px");
}
bool IsTemporary(const std::string& name) {
    return name.find(".px.tmp") != std::string::npos;
}

// Removes the files used least recently until the rest fit in budget. A file was last used when it was
// written or, through the end of a run that loaded it, last loaded: its modification time (access times
// are not kept on most mounts). Least recently used, because a start asks for the sizes of the window
// it opens in, which are those of the last runs; a size not asked for in a long time is one the player
// has left, and the art of an older version of the game is never asked for again.
void Prune(const std::filesystem::path& folder, std::uintmax_t budget) {
    struct File {
        std::filesystem::file_time_type used;
        std::uintmax_t size;
        std::filesystem::path path;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    // A young temporary may be another run's write under way, whose rename would fail without it.
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - kStaleTemporaryAge;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Never through a link: only regular files of the folder itself count and go.
        if ((!IsEntry(name) && !IsTemporary(name)) ||
            entry.symlink_status(error).type() != std::filesystem::file_type::regular)
            continue;
        const std::uintmax_t size = entry.file_size(error);
        if (error)
            continue;
        const std::filesystem::file_time_type used = entry.last_write_time(error);
        if (error || (IsTemporary(name) && used >= staleBefore))
            continue;
        files.push_back({used, size, entry.path()});
        total += size;
    }
    if (total <= budget)
        return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
    for (const File& file : files) {
        if (total <= budget)
            break;
        if (std::filesystem::remove(file.path, error))
            total -= file.size;
    }
}

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::uintmax_t budget, FileWriting writing)
    : folder_(std::move(folder)), budget_(budget), onCallerThread_(writing == FileWriting::OnCallerThread) {
    if (folder_.empty())
        return;
    if (onCallerThread_)
        Prune(folder_, budget_);
    else
        worker_.Start([this] { Run(); });
}

RasterCache::~RasterCache() {
    worker_.Stop();
    if (failedWrites_ > 0)
        Log::Warning("Cannot keep " + std::to_string(failedWrites_) +
                     " rasters in the cache: " + lastFailure_);
}

std::filesystem::path RasterCache::DefaultFolder(const std::string& appName) {
    const std::filesystem::path cacheHome = XdgHomeFolder("XDG_CACHE_HOME", ".cache");
    return cacheHome.empty() ? cacheHome : cacheHome / appName;
}

std::string RasterCache::Key(const std::string& svg, const RasterRequest& request) {
    const SDL_version* image = IMG_Linked_Version();
    const std::uint32_t shape[] = {kFormat,
                                   image->major,
                                   image->minor,
                                   image->patch,
                                   static_cast<std::uint32_t>(request.fullSize.x),
                                   static_cast<std::uint32_t>(request.fullSize.y),
                                   static_cast<std::uint32_t>(request.part.x),
                                   static_cast<std::uint32_t>(request.part.y),
                                   static_cast<std::uint32_t>(request.part.w),
                                   static_cast<std::uint32_t>(request.part.h)};
    const std::uint64_t hash = Fnv1a(shape, sizeof shape, Fnv1a(svg.data(), svg.size()));
    char name[40];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(hash),
                  request.part.w > 0 ? request.part.w : request.fullSize.x,
                  request.part.h > 0 ? request.part.h : request.fullSize.y);
    return name;
}

std::optional<Raster> RasterCache::Load(const std::string& key, int width, int height, bool& damaged) {
    damaged = false;
    if (folder_.empty())
        return std::nullopt;
    Raster raster;
    raster.width = width;
    raster.height = height;
    raster.pixels.resize(static_cast<std::size_t>(width) * height);
    const std::size_t bytes = raster.pixels.size() * sizeof(Uint32);
    // Anything but a regular file in an entry's place (a FIFO would hold the start in open) is damaged.
    BoundedFile file(folder_ / key, sizeof(Header) + bytes);
    if (file.Status() == BoundedFileRead::Status::Missing ||
        file.Status() == BoundedFileRead::Status::Unreadable)
        return std::nullopt;
    Header header{};
    const bool read = file.Status() == BoundedFileRead::Status::Read &&
                      file.ReadExactly(&header, sizeof header) &&
                      file.ReadExactly(raster.pixels.data(), bytes) && file.AtEnd();
    if (!read || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.format != kFormat ||
        header.width != static_cast<std::uint32_t>(width) ||
        header.height != static_cast<std::uint32_t>(height) || header.checksum != Checksum(raster)) {
        damaged = true;
        return std::nullopt;
    }
    {
        std::lock_guard lock(mutex_);
        loaded_.insert(key);
    }
    return raster;
}

void RasterCache::Store(const std::string& key, Raster raster) {
    if (folder_.empty())
        return;
    {
        std::lock_guard lock(mutex_);
        if (!storing_)
            return;
        stored_ = true;
        if (!onCallerThread_)
            waiting_.emplace_back(key, std::move(raster));
    }
    if (onCallerThread_)
        Write(key, raster);
    else
        worker_.Wake();
}

bool RasterCache::StopStoring() {
    std::lock_guard lock(mutex_);
    storing_ = false;
    return stored_;
}

void RasterCache::Write(const std::string& key, const Raster& raster) {
    if (!folderMade_) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        folderMade_ = !ec;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.width = static_cast<std::uint32_t>(raster.width);
    header.height = static_cast<std::uint32_t>(raster.height);
    header.checksum = Checksum(raster);
    std::string bytes(sizeof header + raster.pixels.size() * sizeof(Uint32), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, raster.pixels.data(), bytes.size() - sizeof header);
    // A fresh temporary file, then a rename: a reader sees a whole entry or none. Left to the system
    // to reach the disk: a lost or damaged entry costs one rasterisation (its checksum tells it),
    // where waiting for the disk would cost every entry a flush.
    const std::filesystem::path target = folder_ / key;
    const std::string failure = WriteFileAtomically(target, bytes, Durability::Buffered);
    if (failure.empty())
        return;
    // On the caller's thread it is said now: a page has no end of run to say it at.
    if (onCallerThread_) {
        Log::Warning("Cannot keep a raster in the cache: " + target.string() + ": " + failure);
        return;
    }
    std::lock_guard lock(mutex_);
    ++failedWrites_;
    lastFailure_ = target.string() + ": " + failure;
}

void RasterCache::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void RasterCache::Run() {
    std::unique_lock lock(mutex_);
    while (worker_.WaitForWork(lock, [this] { return !waiting_.empty(); })) {
        auto [key, raster] = std::move(waiting_.front());
        waiting_.pop_front();
        writing_ = true;
        lock.unlock();
        Write(key, raster);
        lock.lock();
        writing_ = false;
        if (waiting_.empty())
            idle_.notify_all();
    }
    // The run ends: what it loaded is as recent as what it wrote, then the folder is cut to its budget.
    // Here rather than at the start, where it would compete with the first frames.
    const std::unordered_set<std::string> loaded = std::move(loaded_);
    lock.unlock();
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    for (const std::string& key : loaded)
        std::filesystem::last_write_time(folder_ / key, now, error);
    Prune(folder_, budget_);
    lock.lock();
    idle_.notify_all();
}

}  // namespace engine
