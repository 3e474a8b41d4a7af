#include "platform/services/BoundedFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

BoundedFileRead ReadBoundedRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    BoundedFileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            result.status = BoundedFileRead::Status::Unreadable;
            result.problem = std::string("cannot read it (") + std::strerror(errno) + ")";
        }
        return result;
    }
    const auto fail = [&](BoundedFileRead::Status status, std::string problem) {
        result.status = status;
        result.problem = std::move(problem);
        result.text.clear();
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        fail(BoundedFileRead::Status::Unreadable,
             std::string("cannot read it (") + std::strerror(errno) + ")");
    } else if (!S_ISREG(info.st_mode)) {
        fail(BoundedFileRead::Status::NotARegularFile, "it is not a regular file");
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        fail(BoundedFileRead::Status::TooLarge,
             "it is larger than such a file can be (" + std::to_string(info.st_size) + " bytes)");
    } else {
        result.status = BoundedFileRead::Status::Read;
        // Read whole in one go as a rule: rasters of some megabytes come this way.
        result.text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                fail(BoundedFileRead::Status::Unreadable,
                     std::string("cannot read it (") + std::strerror(errno) + ")");
                break;
            }
            if (n == 0)
                break;
            result.text.append(buffer, static_cast<std::size_t>(n));
            // It may grow while it is read.
            if (result.text.size() > maxBytes) {
                fail(BoundedFileRead::Status::TooLarge, "it is larger than such a file can be");
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

}  // namespace engine
