#include "platform/services/BackgroundFileWriter.h"

#include "platform/services/AtomicFile.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path target, FileWriting writing)
    : target_(std::move(target)) {
    if (writing == FileWriting::OnItsOwnThread)
        thread_ = std::thread([this] { Run(); });
}

BackgroundFileWriter::~BackgroundFileWriter() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundFileWriter::Write(std::string bytes) {
    if (!thread_.joinable()) {
        WriteNow(bytes);
        return;
    }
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
        WriteNow(bytes);
        lock.lock();
        writing_ = false;
        finished_.notify_all();
    }
}

void BackgroundFileWriter::WriteNow(const std::string& bytes) {
    std::string failure = WriteFileAtomically(target_, bytes);
    std::lock_guard lock(mutex_);
    lastFailure_ = std::move(failure);
    ++finishedWrites_;
}

}  // namespace engine
