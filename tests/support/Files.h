#pragma once
// Whole files read and written in one call, for tests that set up or inspect a data folder.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hexfuse::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace hexfuse::testing
