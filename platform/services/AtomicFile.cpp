#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes in a fresh temporary file beside target, on the disk when synced; its name goes to temp.
std::string WriteTemporaryBeside(const std::filesystem::path& target, const std::string& bytes,
                                 std::string& temp, Durability durability = Durability::Synced) {
    temp = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return "cannot create a temporary file: " + ErrnoText();
    std::string failure;
    if (!WriteAll(fd, bytes))
        failure = "cannot write: " + ErrnoText();
    else if (durability == Durability::Synced && ::fsync(fd) != 0)
        failure = "cannot flush: " + ErrnoText();
    if (::close(fd) != 0 && failure.empty())
        failure = "cannot close: " + ErrnoText();
    if (!failure.empty())
        ::unlink(temp.c_str());
    return failure;
}

// So that a rename or a link into the folder survives a power cut.
void SyncFolderOf(const std::filesystem::path& file) {
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Fills name, created here exclusively, with the bytes of source; 0, or the errno of what failed (and
// then name is gone again).
int CopyToNewName(const std::filesystem::path& source, const std::filesystem::path& name) {
    const int in = ::open(source.c_str(), O_RDONLY);
    if (in < 0)
        return errno;
    struct stat info {};
    const mode_t mode = ::fstat(in, &info) == 0 ? info.st_mode & 07777 : 0600;
    const int out = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
            error = errno;
            break;
        }
    }
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    if (::close(out) != 0 && error == 0)
        error = errno;
    ::close(in);
    if (error != 0)
        ::unlink(name.c_str());
    return error;
}

// Gives source a second name where nothing of that name exists yet, never replacing anything: a hard
// link, or a copy where the file system has no links (the browser's file system, FAT, some network
// ones), which only a crash during it can leave partial. 0, or the errno of what failed.
int LinkToNewName(const std::filesystem::path& source, const std::filesystem::path& name) {
    if (::link(source.c_str(), name.c_str()) == 0)
        return 0;
    if (errno != EMLINK && errno != ENOSYS && errno != EPERM)
        return errno;
    return CopyToNewName(source, name);
}

constexpr int kMaxNumberedNames = 100;

std::filesystem::path NumberedName(const std::filesystem::path& base, int n) {
    return n == 1 ? base : std::filesystem::path(base.string() + "." + std::to_string(n));
}

// Links source under the first free numbered name: a link never replaces, so a name taken meanwhile
// (or a directory of that name) is simply skipped.
std::filesystem::path LinkToNewNumberedName(const std::filesystem::path& source,
                                            const std::filesystem::path& base, std::string& failure) {
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const std::filesystem::path name = NumberedName(base, n);
        const int error = LinkToNewName(source, name);
        if (error == 0)
            return name;
        if (error != EEXIST) {
            failure = "cannot make " + name.string() + ": " + std::strerror(error);
            return {};
        }
    }
    failure = "every name from " + base.string() + " to ." + std::to_string(kMaxNumberedNames) + " is taken";
    return {};
}

}  // namespace

std::filesystem::path WriteNewNumberedFile(const std::filesystem::path& base, const std::string& bytes,
                                           std::string& failure) {
    // Written whole under a temporary name first, so a kept copy is never a partial one.
    std::string temp;
    failure = WriteTemporaryBeside(base, bytes, temp);
    if (!failure.empty())
        return {};
    std::filesystem::path kept = LinkToNewNumberedName(temp, base, failure);
    ::unlink(temp.c_str());
    return kept;
}

std::filesystem::path MoveToNewNumberedName(const std::filesystem::path& file,
                                            const std::filesystem::path& base, std::string& failure) {
    std::filesystem::path kept = LinkToNewNumberedName(file, base, failure);
    if (!kept.empty() && ::unlink(file.c_str()) != 0) {
        failure = "cannot remove " + file.string() + " after keeping it: " + ErrnoText();
        ::unlink(kept.c_str());
        return {};
    }
    return kept;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - kStaleTemporaryAge;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(error))
            continue;
        const auto written = entry.last_write_time(error);
        if (!error && written < staleBefore)
            std::filesystem::remove(entry.path(), error);
    }
}

std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes,
                                Durability durability) {
    std::string temp;
    if (std::string failure = WriteTemporaryBeside(target, bytes, temp, durability); !failure.empty())
        return failure;
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string failure = "cannot rename: " + ErrnoText();
        ::unlink(temp.c_str());
        return failure;
    }
    if (durability == Durability::Synced)
        SyncFolderOf(target);
    return "";
}

std::string WriteNewFile(const std::filesystem::path& path, const std::string& bytes, bool& exists) {
    exists = false;
    std::string temp;
    if (std::string failure = WriteTemporaryBeside(path, bytes, temp); !failure.empty())
        return failure;
    // A link never replaces: the name is taken whole, or not at all.
    std::string failure;
    if (const int error = LinkToNewName(temp, path); error != 0) {
        exists = error == EEXIST;
        failure = "cannot make " + path.string() + ": " + std::strerror(error);
    }
    ::unlink(temp.c_str());
    if (failure.empty())
        SyncFolderOf(path);
    return failure;
}

}  // namespace engine
