// A preferences file with very many keys (a hostile or runaway file): reading it at the start, and the
// main thread's share of saving after one change, as the number of keys grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/FilePreferencesStore.h"

namespace {

std::filesystem::path FolderWithKeys(int keys) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("hexfuse-bench-keys-" + std::to_string(::getpid()) + "-" + std::to_string(keys));
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / engine::FilePreferencesStore::kFileName);
    out << "{";
    for (int i = 0; i < keys; ++i)
        out << (i ? "," : "") << "\"key" << i << "\":" << i;
    out << "}";
    return folder;
}

void BM_StartWithManyKeys(benchmark::State& state) {
    const std::filesystem::path folder = FolderWithKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::FilePreferencesStore store(folder);
        benchmark::DoNotOptimize(store.GetInt("key7", 0));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartWithManyKeys)->Arg(1000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_ChangeWithManyKeys(benchmark::State& state) {
    const std::filesystem::path folder = FolderWithKeys(static_cast<int>(state.range(0)));
    engine::FilePreferencesStore store(folder);
    int i = 0;
    for (auto _ : state) {
        store.SetInt("Setting_KeyRecord", ++i);
        store.Commit();
    }
    store.Flush();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChangeWithManyKeys)->Arg(1000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
