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

// Such a file opened under the same rules, for a reader that puts its bytes straight where they are
// kept: megabytes of pixels are not copied through a string.
class BoundedFile {
public:
    BoundedFile(const std::filesystem::path& path, std::size_t maxBytes);
    ~BoundedFile();
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;

    // Read once the file is open and may be read; problem as in BoundedFileRead.
    BoundedFileRead::Status Status() const { return status_; }
    const std::string& Problem() const { return problem_; }
    // Its size when it was opened; it may change while it is read.
    std::size_t Size() const { return size_; }
    // Up to `bytes` bytes into `into`: how many, 0 at the end, -1 when the read fails (with errno).
    long ReadSome(void* into, std::size_t bytes);
    // Exactly `bytes` bytes into `into`; false when the file ends first or a read fails.
    bool ReadExactly(void* into, std::size_t bytes);
    // True when nothing is left to read.
    bool AtEnd();

private:
    int fd_ = -1;
    BoundedFileRead::Status status_ = BoundedFileRead::Status::Missing;
    std::string problem_;
    std::size_t size_ = 0;
};

}  // namespace engine
