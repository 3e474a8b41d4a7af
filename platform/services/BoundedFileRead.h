#pragma once
// Reading a small file that the player's machine hands the game (preferences, settings): only a regular
// file, opened without blocking (a FIFO of that name would hang the start), and never more than a cap
// (a device or a runaway file would grow memory without end).

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct BoundedFileRead {
    enum class Status { Read, Missing, Unreadable, NotARegularFile, TooLarge };
    Status status = Status::Missing;
    std::string text;     // the whole file when Read
    std::string problem;  // in words, for a log line, when neither Read nor Missing
};

BoundedFileRead ReadBoundedRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
