#pragma once
// Rasters kept on disk between runs, so that a start only loads the art it drew before. An entry is
// named by a hash of everything that shapes its pixels (the SVG text, the size and part drawn, the
// rasteriser's version); its file carries the size and a checksum of the pixels, so a damaged or foreign
// entry is ignored with a log line and drawn again. Entries are written on a thread of their own, without
// waiting for the disk: losing one costs a rasterisation, never a wrong picture.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/sdl/SvgRaster.h"

namespace engine {

class RasterCache {
public:
    // Entries live in folder; an empty folder turns the cache off.
    explicit RasterCache(std::filesystem::path folder);
    // Writes what is still waiting, and logs the writes that failed.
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
    std::optional<Raster> Load(const std::string& key, int width, int height, bool& damaged) const;
    // Returns at once; the entry is written later.
    void Store(const std::string& key, Raster raster);
    // Returns once every entry handed over so far is written (or has failed).
    void Flush();

private:
    void Run();
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::string, Raster>> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    int failedWrites_ = 0;
    std::string lastFailure_;
    std::thread thread_;
};

}  // namespace engine
