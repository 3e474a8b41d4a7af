/*
 * Takes the newest contents of one file through the single slot waiting_: Write fills it, Run
 * empties it and WriteNow puts it on disk. If the worker was not started, Write calls WriteNow
 * itself and the slot stays empty. The slot, writing_ and the outcome of the last write are shared
 * under mutex_.
 */
#include "platform/services/BackgroundFileWriter.h"

#include "platform/services/AtomicFile.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path target, FileWriting writing)
    : target_(std::move(target)) {
    if (writing == FileWriting::OnItsOwnThread)
        worker_.Start([this] { Run(); });
}

BackgroundFileWriter::~BackgroundFileWriter() {
    worker_.Stop();
}

void BackgroundFileWriter::Write(std::string bytes) {
    if (!worker_.Started()) {
        WriteNow(bytes);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(bytes);
    }
    worker_.Wake();
}

void BackgroundFileWriter::Wait() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return !waiting_ && !writing_; });
}

std::string BackgroundFileWriter::LastFailure() const {
    std::lock_guard lock(mutex_);
    return lastFailure_;
}

std::uint64_t BackgroundFileWriter::FinishedWrites() const {
    std::lock_guard lock(mutex_);
    return finishedWrites_;
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    // Stopping still writes what waits: the destructor is the flush at exit.
    while (worker_.WaitForWork(lock, [this] { return waiting_.has_value(); })) {
        std::string bytes = std::move(*waiting_);
        waiting_.reset();
        // Set under the same lock that empties waiting_, so Wait cannot see both clear while a
        // write is still to come.
        writing_ = true;
        lock.unlock();
        WriteNow(bytes);
        lock.lock();
        writing_ = false;
        finished_.notify_all();
    }
}

void BackgroundFileWriter::WriteNow(const std::string& bytes) {
    std::string failure = WriteFileAtomically(target_, bytes);
    // Taken only after the disk work, so Write and LastFailure are not held up by it.
    std::lock_guard lock(mutex_);
    lastFailure_ = std::move(failure);
    ++finishedWrites_;
}

}  // namespace engine
