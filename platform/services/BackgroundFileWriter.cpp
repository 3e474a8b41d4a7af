#include "platform/services/BackgroundFileWriter.h"

#include "platform/services/AtomicFile.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path target)
    : target_(std::move(target)), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundFileWriter::Write(std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(bytes);
    }
    wake_.notify_one();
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
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        // Stopping still writes what waits: the destructor is the flush at exit.
        if (!waiting_)
            return;
        std::string bytes = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        std::string failure = WriteFileAtomically(target_, bytes);
        lock.lock();
        writing_ = false;
        lastFailure_ = std::move(failure);
        ++finishedWrites_;
        finished_.notify_all();
    }
}

}  // namespace engine
