// Every kept fuzzing input, replayed as an ordinary test: the seed corpus of each target and each input
// that once found a fault (tests/fuzz/regressions/TARGET/). Under the sanitizer build a fault that comes
// back is a report and a failed test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/FuzzTargets.h"

namespace {

std::vector<std::filesystem::path> InputsOf(const std::string& target) {
    std::vector<std::filesystem::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path folder = std::filesystem::path(HEXFUSE_FUZZ_DIR) / kind / target;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(FuzzInputs, EveryKeptInputRunsCleanly) {
    for (const auto& target : hexfuse::fuzz::AllTargets()) {
        const std::vector<std::filesystem::path> inputs = InputsOf(target.name);
        EXPECT_FALSE(inputs.empty()) << target.name << " has no seed corpus";
        for (const auto& path : inputs) {
            SCOPED_TRACE(path.string());
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            const std::string text = bytes.str();
            EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
        }
    }
}

}  // namespace
