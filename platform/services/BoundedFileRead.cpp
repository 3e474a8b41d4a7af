/*
 * Opens a file once and judges that open descriptor by kind and size, then reads from it in
 * pieces. BoundedFile carries the verdict in its status, which callers check before they read.
 * ReadBoundedRegularFile builds on it to gather a whole file into a string, holding the cap again
 * as the bytes arrive.
 */
#include "platform/services/BoundedFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Call it straight after the failed call, before anything else can change errno.
std::string CannotRead() {
    return std::string("cannot read it (") + std::strerror(errno) + ")";
}

}  // namespace

BoundedFile::BoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        // A missing file keeps the initial status Missing and an empty problem; other failures to
        // open are Unreadable.
        if (errno != ENOENT) {
            status_ = BoundedFileRead::Status::Unreadable;
            problem_ = CannotRead();
        }
        return;
    }
    struct stat info {};
    // Asks the descriptor, not the path, so the answer holds for the very file that is read even
    // if the name is replaced meanwhile.
    if (::fstat(fd_, &info) != 0) {
        status_ = BoundedFileRead::Status::Unreadable;
        problem_ = CannotRead();
    } else if (!S_ISREG(info.st_mode)) {
        status_ = BoundedFileRead::Status::NotARegularFile;
        problem_ = "it is not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        status_ = BoundedFileRead::Status::TooLarge;
        problem_ = "it is larger than such a file can be (" + std::to_string(info.st_size) + " bytes)";
    } else {
        status_ = BoundedFileRead::Status::Read;
        size_ = static_cast<std::size_t>(info.st_size);
    }
}

BoundedFile::~BoundedFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

long BoundedFile::ReadSome(void* into, std::size_t bytes) {
    for (;;) {
        const ssize_t n = ::read(fd_, into, bytes);
        // A signal that interrupts the read before any byte arrives is no failure: the read is
        // made again.
        if (n >= 0 || errno != EINTR)
            return static_cast<long>(n);
    }
}

bool BoundedFile::ReadExactly(void* into, std::size_t bytes) {
    auto* at = static_cast<char*>(into);
    while (bytes > 0) {
        const long n = ReadSome(at, bytes);
        // A read may return fewer bytes than asked, so the loop goes on; 0 here means the file
        // ended too early.
        if (n <= 0)
            return false;
        at += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

bool BoundedFile::AtEnd() {
    // Uses up one byte when there is one, so ask only after the last wanted byte.
    char byte;
    return ReadSome(&byte, 1) == 0;
}

BoundedFileRead ReadBoundedRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    BoundedFileRead result;
    BoundedFile file(path, maxBytes);
    result.status = file.Status();
    result.problem = file.Problem();
    if (result.status != BoundedFileRead::Status::Read)
        return result;
    const auto fail = [&](BoundedFileRead::Status status, std::string problem) {
        result.status = status;
        result.problem = std::move(problem);
        result.text.clear();
    };
    char buffer[16384];
    for (;;) {
        const long n = file.ReadSome(buffer, sizeof buffer);
        if (n < 0) {
            fail(BoundedFileRead::Status::Unreadable, CannotRead());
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
    return result;
}

}  // namespace engine
