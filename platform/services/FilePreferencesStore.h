#pragma once
// The preferences store of a real run: one JSON object in FOLDER/prefs.json, each key mapping to an
// integer or a string. Every save replaces the whole file atomically (a temporary file in the same
// folder, flushed to disk, then renamed over the old one), so a crash at any moment leaves either the
// old file or the new one.
//
// Changes are saved at Commit, at most once for however many values changed since the last one, and
// on a thread of its own: flushing to a phone's flash takes many milliseconds, which a frame cannot
// spare. Flush (and the end of the store) waits until everything is on disk.
//
// A save that fails (a full disk) is made again at a later Commit, each wait twice as many commits as
// the last up to kMostCommitsBetweenTries, and at every Flush, until one succeeds: one error line says
// that saving fails, one warning that it works again.
//
// A file that is not a JSON object, or that holds a value of another kind (a fraction, a boolean, a
// list...), is read as far as it can be: whatever cannot be read counts as absent. One warning line says
// so, and the file as found is kept beside the new one as prefs.json.corrupt (or .corrupt.2, .3 ...: a
// kept copy is never replaced), so nothing a player had is lost without a trace. A read that asks for
// the other kind of value than the one stored (an integer where a string is held) gets its default,
// with one warning per key, and keeps the file the same way.
//
// Only a regular file of a sensible size is read. A file that cannot be read at all, or whose copy
// cannot be kept, is never written over: the run plays on with its values in memory and says so.

#include <filesystem>
#include <optional>
#include <set>

#include "platform/services/BackgroundFileWriter.h"
#include "platform/services/PreferenceValues.h"
#include "platform/services/PreferencesStore.h"

namespace engine {

class FilePreferencesStore : public PreferencesStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kCorruptSuffix = ".corrupt";
    // A player's file is a few kilobytes; anything near this is not one.
    static constexpr std::size_t kMaxFileBytes = 4 << 20;
    // A few seconds of frames: a disk that has room again is soon written, a full one is not hammered.
    static constexpr int kMostCommitsBetweenTries = 256;

    // Creates the folder when it is missing and reads the file if there is one. Where there are no
    // threads, saves are written with FileWriting::OnCallerThread, inside Commit.
    explicit FilePreferencesStore(std::filesystem::path folder,
                                  FileWriting writing = FileWriting::OnItsOwnThread);
    ~FilePreferencesStore() override;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void Commit() override;
    void Flush() override;
    // FOLDER/KEY.kept-N.txt with the first N from 1 whose file does not exist yet (created exclusively,
    // so an earlier copy is never overwritten); an existing copy with the same bytes is reused.
    std::string KeepAside(const std::string& key, const std::string& text) override;

    const std::filesystem::path& FilePath() const { return file_; }
    // The first name a kept copy takes; later ones are numbered.
    std::filesystem::path CorruptFilePath() const;
    // Saves finished so far, failed ones included: a change tells that the file was replaced, for a
    // platform that must copy it on to its own storage.
    std::uint64_t FinishedSaves() const { return writer_.FinishedWrites(); }

private:
    void Load();
    // The file's bytes, or none when there is no file or it cannot be used (said, and dealt with, here).
    std::optional<std::string> ReadFileAsFound();
    void BlockSaving(const std::string& why) const;
    void Store(const std::string& key, PreferenceValue value);
    // Hands the values to the writer when they changed since the last save that was handed over.
    void Save();
    // Logs a failed save once, on this thread, until a save succeeds again, and has it made again.
    void ReportFinishedWrites();
    // Called once per key whose stored value is of the other kind than the one asked for.
    void WarnKindMismatch(const std::string& key, const char* asked) const;
    // Keeps the file as it was found under a new numbered name, once per run; false when that failed,
    // which blocks saving.
    bool KeepOriginal() const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    PreferenceValues values_;
    // The bytes of the file as found at start, kept until it is known that they are not needed.
    std::optional<std::string> originalText_;
    // Reads find a mismatch lazily, so keeping the file and blocking saves can start from a const read.
    mutable std::filesystem::path keptCopy_;
    mutable bool savingBlocked_ = false;
    mutable std::set<std::string> mismatchWarned_;
    bool changed_ = false;
    // Saves failed in a row, the commits still to skip before the next try, and how many the next
    // failure skips.
    int failedSaves_ = 0;
    int commitsUntilTry_ = 0;
    int commitsBetweenTries_ = 1;
    std::uint64_t reportedWrites_ = 0;
    BackgroundFileWriter writer_;
};

}  // namespace engine
