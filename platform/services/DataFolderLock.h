#pragma once
// One run at a time on a data folder. Two runs that share one each save the values they hold, so the
// last to quit would win and what the other earned would be lost. The lock is a flock on FOLDER/lock:
// the system releases it when the process ends, however it ends, so a crash never leaves it behind.

#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "lock";

    // Creates the folder when it is missing and takes the lock if it is free, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Another process holds the folder. A folder where no lock file can be made (a read-only one) is
    // not counted as held: no run can save there anyway, so none can lose another's values.
    bool HeldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace engine
