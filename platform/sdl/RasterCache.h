#pragma once
// Rasters kept on disk between runs, so that a start only loads the art it drew before. An entry is
// named by a hash of everything that shapes its pixels (the SVG text, the size and part drawn, the
// rasteriser's version); its file carries the size and a checksum of the pixels, so a damaged or foreign
// entry is ignored with a log line and drawn again. Entries are written on a thread of their own, without
// waiting for the disk: losing one costs a rasterisation, never a wrong picture. The folder is kept to a
// budget: at the end of a run the entries used least recently go.
//
// Where there are no threads (a browser page) entries are written as they are stored, and the folder is
// cut to its budget as the cache opens, since a page has no end of run. Loads leave the entries' times as
// they are there: the page copies its folder to the browser's storage by those times, and a new one would
// copy the entry again. The entries written least recently go first.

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
#include "platform/services/BackgroundFileWriter.h"

namespace engine {

class RasterCache {
public:
    // A run at 540 x 960 keeps about 5 MiB, growing with the square of the window's size: room for every
    // raster of a large desktop window, and for those of the few sizes used before it.
    static constexpr std::uintmax_t kDefaultBudget = std::uintmax_t{64} << 20;

    // Entries live in folder; an empty folder turns the cache off. budget is in bytes.
    explicit RasterCache(std::filesystem::path folder, std::uintmax_t budget = kDefaultBudget,
                         FileWriting writing = FileWriting::OnItsOwnThread);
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
    // On its own thread: returns at once, and the entry is written later. Nothing once stopped.
    void Store(const std::string& key, Raster raster);
    // Stores nothing from now on; what is stored stays, and loads go on. Whether anything was stored.
    bool StopStoring();
    // Returns once every entry handed over so far is written (or has failed).
    void Flush();

private:
    void Run();
    // Writes the entry; a failure is counted on its own thread, and logged at once on the caller's.
    void Write(const std::string& key, const Raster& raster);
    std::filesystem::path folder_;
    std::uintmax_t budget_;
    bool onCallerThread_;
    bool storing_ = true;
    bool stored_ = false;
    bool folderMade_ = false;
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
