// Rasters of the art: a large one cut in bands is the same picture as one drawn whole (to a few levels of
// one channel: each band rounds its own view box), a part is the matching pixels of the whole, and the
// disk cache gives back what was drawn, ignoring (with a warning) entries that are damaged, cut short or
// of another size. What else a hostile or crashed run leaves in the folder neither hangs the start nor
// is written through, and the folder stays within its budget.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Log.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SvgRaster.h"
#include "platform/sdl/SvgTextures.h"
#include "tests/support/Files.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using namespace engine;

// Gradients, a circle and a view box that is not the design size: what bands and parts must keep.
const std::string kArt =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="600" viewBox="0 0 200 300">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="300" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient></defs>
  <rect width="200" height="300" fill="url(#g)"/>
  <circle cx="100" cy="150" r="70" fill="#ffffff" fill-opacity="0.5"/>
</svg>)svg";
const Vec2 kDesign{400, 600};

int Channel(Uint32 pixel, int shift) {
    return static_cast<int>(pixel >> shift & 0xff);
}

// The largest difference of any channel between a and the same-sized window of b at (left, top).
int LargestDifference(const Raster& a, const Raster& b, int left = 0, int top = 0) {
    int largest = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Uint32 p = a.pixels[y * a.width + x], q = b.pixels[(top + y) * b.width + left + x];
            for (int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(Channel(p, shift) - Channel(q, shift)));
        }
    return largest;
}

Raster Draw(const RasterRequest& request, int threads) {
    std::string error;
    Raster raster = RasteriseSvg(kArt, kDesign, request, threads, error);
    EXPECT_FALSE(raster.Empty()) << error;
    return raster;
}

std::filesystem::path FreshFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("hexfuse-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(SvgRaster, BandsAndPartsDrawTheSamePixelsAsTheWhole) {
    const Raster whole = Draw({{800, 1200}, {}}, 1);
    ASSERT_EQ(whole.width, 800);
    ASSERT_EQ(whole.height, 1200);
    EXPECT_GT(Channel(whole.pixels[5 * 800 + 5], 16), 240) << "red at the top";
    EXPECT_GT(Channel(whole.pixels[1195 * 800 + 5], 0), 240) << "blue at the bottom";
    const Raster banded = Draw({{800, 1200}, {}}, 6);
    EXPECT_LE(LargestDifference(banded, whole), 4);
    const SDL_Rect parts[] = {{0, 0, 800, 1}, {130, 410, 540, 390}, {799, 1199, 1, 1}, {0, 600, 400, 600}};
    for (const SDL_Rect& part : parts) {
        const Raster drawn = Draw({{800, 1200}, part}, 4);
        ASSERT_EQ(drawn.width, part.w);
        ASSERT_EQ(drawn.height, part.h);
        EXPECT_LE(LargestDifference(drawn, whole, part.x, part.y), 4) << part.x << "," << part.y;
    }
}

TEST(SvgRaster, ADocumentWithoutARootIsAnError) {
    std::string error;
    EXPECT_TRUE(RasteriseSvg("<html/>", kDesign, {{40, 60}, {}}, 1, error).Empty());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(CropSvg("no svg here", kDesign, 0, 0, 10, 10).empty());
}

TEST(RasterCache, GivesBackWhatWasStoredAndIgnoresDamagedEntries) {
    const auto folder = FreshFolder("raster-cache");
    const RasterRequest request{{80, 120}, {}};
    const Raster drawn = Draw(request, 1);
    const std::string key = RasterCache::Key(kArt, request);
    EXPECT_NE(key, RasterCache::Key(kArt + " ", request)) << "the art is part of the name";
    EXPECT_NE(key, RasterCache::Key(kArt, {{80, 121}, {}})) << "so is the size";
    {
        RasterCache cache(folder);
        bool damaged = true;
        EXPECT_FALSE(cache.Load(key, 80, 120, damaged));
        EXPECT_FALSE(damaged) << "a missing entry is not a damaged one";
        cache.Store(key, drawn);
        cache.Flush();
        const std::optional<Raster> loaded = cache.Load(key, 80, 120, damaged);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->pixels, drawn.pixels);
        EXPECT_FALSE(cache.Load(key, 80, 121, damaged)) << "an entry of another size";
        EXPECT_TRUE(damaged);
    }
    const std::filesystem::path file = folder / key;
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::uintmax_t offset;  // a byte flipped there; past the end: the file cut to `offset` bytes
    };
    for (const Damage& damage : {Damage{"a pixel", size - 9}, Damage{"the magic", 0},
                                 Damage{"cut short", size / 2}, Damage{"empty", 0}}) {
        RasterCache(folder).Store(key, drawn);
        if (std::string(damage.what) == "cut short" || std::string(damage.what) == "empty") {
            std::filesystem::resize_file(file, damage.offset);
        } else {
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp(static_cast<std::streamoff>(damage.offset));
            bytes.put('\x5a');
        }
        bool damaged = false;
        EXPECT_FALSE(RasterCache(folder).Load(key, 80, 120, damaged)) << damage.what;
        EXPECT_TRUE(damaged) << damage.what;
    }
    std::filesystem::remove_all(folder);
}

// A FIFO in an entry's place would hold open() until something writes to it, so the load runs in a
// child that an alarm ends: a load that waits fails the test instead of hanging it.
TEST(RasterCache, AnEntryThatIsNoRegularFileIsDamagedAndNeverWaitedFor) {
    const auto folder = FreshFolder("raster-special");
    const RasterRequest request{{80, 120}, {}};
    const std::string key = RasterCache::Key(kArt, request);
    struct Case {
        const char* what;
        void (*plant)(const std::filesystem::path& entry);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& entry) { ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const std::filesystem::path& entry) { std::filesystem::create_symlink("/dev/zero", entry); }},
        {"a directory", [](const std::filesystem::path& entry) { std::filesystem::create_directory(entry); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.plant(folder / key);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            bool damaged = false;
            const bool loaded = RasterCache(folder).Load(key, 80, 120, damaged).has_value();
            _exit(!loaded && damaged ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFSIGNALED(status)) << "the load was still waiting when the alarm ended it";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "no raster, and the entry reported as damaged";
    }
    std::filesystem::remove_all(folder);
}

// A write's temporary file must be one it made itself: a link planted under a name it might pick is
// never written through.
TEST(RasterCache, ALinkPlantedAtATemporaryNameIsNotWrittenThrough) {
    const auto folder = FreshFolder("raster-link");
    std::filesystem::create_directories(folder);
    const RasterRequest request{{80, 120}, {}};
    const std::string key = RasterCache::Key(kArt, request);
    const auto victim = folder / "victim.txt";
    hexfuse::testing::WriteFile(victim, "the player's file");
    // The name a writer of this process would once have chosen.
    std::filesystem::create_symlink(victim, folder / (key + ".tmp" + std::to_string(getpid())));
    const Raster drawn = Draw(request, 1);
    {
        RasterCache cache(folder);
        cache.Store(key, drawn);
        cache.Flush();
        bool damaged = false;
        const std::optional<Raster> loaded = cache.Load(key, 80, 120, damaged);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->pixels, drawn.pixels);
    }
    EXPECT_TRUE(hexfuse::testing::ReadFile(victim) == "the player's file") << "the link's target was written";
    std::filesystem::remove_all(folder);
}

// At the end of a run the folder is cut to its budget, least recently used first: a run that loads an
// entry makes it as recent as one it writes. Files that are not the cache's, and a temporary that may be
// a write under way, are left alone.
TEST(RasterCache, KeepsTheEntriesUsedLastWithinItsBudget) {
    const auto folder = FreshFolder("raster-budget");
    const RasterRequest request{{80, 120}, {}};
    const Raster drawn = Draw(request, 1);
    const std::string names = "ABCDEF";
    const auto key = [&](char name) { return RasterCache::Key(kArt + name, request); };
    {
        RasterCache cache(folder);
        for (char name : names)
            cache.Store(key(name), drawn);
    }
    const std::uintmax_t entrySize = std::filesystem::file_size(folder / key('A'));
    // A first, F last, each an hour after the one before; and a stale temporary older than them all.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::size_t i = 0; i < names.size(); ++i)
        std::filesystem::last_write_time(folder / key(names[i]), now - std::chrono::hours(names.size() - i));
    const auto leftover = folder / (key('G') + ".tmp-AbC123");
    hexfuse::testing::WriteFile(leftover, std::string(entrySize, 'x'));
    std::filesystem::last_write_time(leftover, now - std::chrono::hours(24));
    // One just written may be the write of another run under way.
    const auto underWay = folder / (key('H') + ".tmp-XyZ789");
    hexfuse::testing::WriteFile(underWay, std::string(entrySize, 'x'));
    const auto foreign = folder / "notes.txt";
    hexfuse::testing::WriteFile(foreign, std::string(entrySize * 4, 'x'));
    std::filesystem::last_write_time(foreign, now - std::chrono::hours(48));
    {
        RasterCache cache(folder, entrySize * 3 + entrySize / 2);
        bool damaged = false;
        ASSERT_TRUE(cache.Load(key('B'), 80, 120, damaged));
    }
    struct Case {
        char name;
        bool kept;
    };
    for (const Case& c : {Case{'A', false}, Case{'B', true}, Case{'C', false}, Case{'D', false},
                          Case{'E', true}, Case{'F', true}})
        EXPECT_EQ(std::filesystem::exists(folder / key(c.name)), c.kept) << c.name;
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(underWay));
    EXPECT_TRUE(std::filesystem::exists(foreign));
    std::filesystem::remove_all(folder);
}

// Without threads of its own (a browser page): an entry is there as soon as it is stored, nothing is
// stored once stopped, and the folder is cut to its budget as the cache opens, the entries written
// least recently first, whatever was loaded (a load leaves an entry's time as it is).
TEST(RasterCache, OnTheCallersThreadWritesAtOnceAndCutsToItsBudgetAsItOpens) {
    const auto folder = FreshFolder("raster-caller");
    const RasterRequest request{{80, 120}, {}};
    const Raster drawn = Draw(request, 1);
    const auto key = [&](char name) { return RasterCache::Key(kArt + name, request); };
    {
        RasterCache cache(folder, RasterCache::kDefaultBudget, FileWriting::OnCallerThread);
        for (char name : std::string("ABC")) {
            cache.Store(key(name), drawn);
            EXPECT_TRUE(std::filesystem::exists(folder / key(name))) << name << " without a flush";
        }
        EXPECT_TRUE(cache.StopStoring());
        cache.Store(key('D'), drawn);
        EXPECT_FALSE(std::filesystem::exists(folder / key('D'))) << "stored once stopped";
        bool damaged = false;
        EXPECT_TRUE(cache.Load(key('A'), 80, 120, damaged)) << "loads go on once stopped";
    }
    EXPECT_FALSE(RasterCache(folder, RasterCache::kDefaultBudget, FileWriting::OnCallerThread).StopStoring())
        << "a run that stored nothing says so";
    const std::uintmax_t entrySize = std::filesystem::file_size(folder / key('A'));
    const auto now = std::filesystem::file_time_type::clock::now();
    for (char name : std::string("ABC"))
        std::filesystem::last_write_time(folder / key(name), now - std::chrono::hours('D' - name));
    const auto writtenA = std::filesystem::last_write_time(folder / key('A'));
    {
        RasterCache cache(folder, entrySize * 2 + entrySize / 2, FileWriting::OnCallerThread);
        EXPECT_FALSE(std::filesystem::exists(folder / key('A'))) << "the oldest goes as the cache opens";
        bool damaged = false;
        ASSERT_TRUE(cache.Load(key('B'), 80, 120, damaged));
        ASSERT_TRUE(cache.Load(key('C'), 80, 120, damaged));
    }
    EXPECT_EQ(std::filesystem::last_write_time(folder / key('B')), writtenA + std::chrono::hours(1))
        << "a load leaves the time as it is";
    std::filesystem::remove_all(folder);
}

TEST(SvgTextures, ASecondStartLoadsEveryRasterFromTheCache) {
    REQUIRE_DISPLAY();
    const auto folder = FreshFolder("texture-cache");
    SpriteLibrary library;
    ASSERT_GT(library.LoadFolder(windowtest::WriteTestArt()), 0);
    const int sprites = static_cast<int>(library.All().size());
    SdlWindow window({540, 960, "cache test", false});
    {
        SvgTextures textures(window.Renderer(), folder);
        EXPECT_EQ(textures.Load(library, 0.5f, {540, 960}), 0);
        EXPECT_EQ(textures.Rasterised(), sprites);
        EXPECT_EQ(textures.LoadedFromCache(), 0);
    }
    {
        SvgTextures textures(window.Renderer(), folder);
        EXPECT_EQ(textures.Load(library, 0.5f, {540, 960}), 0);
        EXPECT_EQ(textures.Rasterised(), 0);
        EXPECT_EQ(textures.LoadedFromCache(), sprites);
    }
    // Every entry damaged: a warning for each, the art drawn again, and nothing fails.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::resize_file(entry.path(), 7);
    Log::Clear();
    SvgTextures textures(window.Renderer(), folder);
    EXPECT_EQ(textures.Load(library, 0.5f, {540, 960}), 0);
    EXPECT_EQ(textures.Rasterised(), sprites);
    // The redrawn rasters are written before the folder goes.
    textures.FlushCache();
    int warnings = 0;
    for (const LogLine& line : Log::Lines())
        warnings += line.level == LogLevel::Warning && line.text.find("damaged raster") != std::string::npos;
    EXPECT_EQ(warnings, sprites);
    std::filesystem::remove_all(folder);
}

TEST(SvgTextures, ASizeIsBakedOnlyOnceAskedForInTwoFramesEvenAtTheStart) {
    REQUIRE_DISPLAY();
    SpriteLibrary library;
    ASSERT_GT(library.LoadFolder(windowtest::WriteTestArt()), 0);
    const Sprite& sprite = library.All().begin()->second;
    SdlWindow window({540, 960, "bake test", false});
    SvgTextures textures(window.Renderer(), {});
    ASSERT_EQ(textures.Load(library, 0.5f, {540, 960}), 0);
    const int loaded = textures.Rasterised();
    const SDL_Point size{37, 41};
    const SDL_Color tint{200, 100, 50, 255};
    // The run's first frame: asked for once, not baked, however long its thread is given.
    EXPECT_EQ(textures.GetBaked(sprite, size, tint).texture, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    textures.EndFrame();
    EXPECT_EQ(textures.Rasterised(), loaded);
    // Asked for again in the next frame: baked, and given out once it is back.
    SDL_Texture* baked = nullptr;
    for (int frame = 0; frame < 500 && !baked; ++frame) {
        baked = textures.GetBaked(sprite, size, tint).texture;
        textures.EndFrame();
        if (!baked)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(baked, nullptr);
    int width = 0, height = 0;
    SDL_QueryTexture(baked, nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, size.x);
    EXPECT_EQ(height, size.y);
    EXPECT_EQ(textures.Rasterised(), loaded + 1);
}

}  // namespace
