#pragma once
// Replaces one file atomically on a thread of its own, so that a frame never waits on the disk. Only the
// newest contents matter: contents handed over while a write is under way replace any that are still
// waiting, and the thread writes just the last of them.
//
// Where there are no threads (the web build), the writer works synchronously: Write replaces the file
// before it returns, and Wait has nothing to wait for.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/WorkerThread.h"

namespace engine {

enum class FileWriting { OnItsOwnThread, OnCallerThread };

class BackgroundFileWriter {
public:
    explicit BackgroundFileWriter(std::filesystem::path target,
                                  FileWriting writing = FileWriting::OnItsOwnThread);
    // Writes what is still waiting, then ends the thread.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Returns at once; the file will hold these bytes (or newer ones).
    void Write(std::string bytes);
    // Returns once everything handed over so far is on disk or has failed.
    void Wait();
    // What the last finished write failed on, or empty when it succeeded; read from the caller's thread.
    std::string LastFailure() const;
    // Finished writes so far, failed ones included.
    std::uint64_t FinishedWrites() const;

private:
    void Run();
    // Replaces the file and records the outcome; called with mutex_ unlocked.
    void WriteNow(const std::string& bytes);

    const std::filesystem::path target_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::optional<std::string> waiting_;
    bool writing_ = false;
    std::string lastFailure_;
    std::uint64_t finishedWrites_ = 0;
    // Last, so that it starts once everything it reads is built; not started when writing synchronously.
    WorkerThread worker_{mutex_};
};

}  // namespace engine
