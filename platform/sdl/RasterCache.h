#pragma once
// Rasters kept on disk between runs, so that a start only loads the art it drew before. An entry is
// named by a hash of everything that shapes its pixels (the SVG text, the size and part drawn, the
// rasteriser's version); its file carries the size and a checksum of the pixels, so a damaged or foreign
// entry is ignored with a log line and drawn again. Entries are written on a thread of their own, without
// waiting for the disk: losing one costs a rasterisation, never a wrong picture. The folder is kept to a
// budget: at the end of a run the entries used least recently go.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/WorkerThread.h"
#include "platform/sdl/SvgRaster.h"

namespace engine {

class RasterCache {
public:
    // A run at 540 x 960 keeps about 5 MiB, growing with the square of the window's size: room for every
    // raster of a large desktop window, and for those of the few sizes used before it.
    static constexpr std::uintmax_t kDefaultBudget = std::uintmax_t{64} << 20;

    // Entries live in folder; an empty folder turns the cache off. budget is in bytes.
    explicit RasterCache(std::filesystem::path folder, std::uintmax_t budget = kDefaultBudget);
    // Writes what is still waiting, logs the writes that failed, and cuts the folder to its budget.
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // $XDG_CACHE_HOME/appName, else ~/.cache/appName; empty when neither can be found.
    static std::filesystem::path DefaultFolder(const std::string& appName);
    // The entry's name for this document drawn as asked.
    static std::string Key(const std::string& svg, const RasterRequest& request);

    // The raster stored under key, if a whole one of that size is there; `damaged` tells an entry that
    // is there but unusable (the caller logs it: the log belongs to the main thread). Safe from any
    // thread.
    std::optional<Raster> Load(const std::string& key, int width, int height, bool& damaged);
    // Returns at once; the entry is written later.
    void Store(const std::string& key, Raster raster);
    // Returns once every entry handed over so far is written (or has failed).
    void Flush();

private:
    void Run();
    std::filesystem::path folder_;
    std::uintmax_t budget_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::pair<std::string, Raster>> waiting_;
    // Entries loaded in this run, marked as used when it ends.
    std::unordered_set<std::string> loaded_;
    bool writing_ = false;
    int failedWrites_ = 0;
    std::string lastFailure_;
    // Last, so that it starts once everything it reads is built.
    WorkerThread worker_{mutex_, WorkerThread::Priority::Lowest};
};

}  // namespace engine
