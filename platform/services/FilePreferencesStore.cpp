/*
 * Holds the preferences in memory and treats the file as a copy of them. Load fills values_ once
 * at construction; getters and setters then touch memory only, and setters mark a change. Commit
 * and Flush turn a marked change into one JSON text for the writer, and learn how earlier writes
 * ended by polling its counter, so logging and retry state stay on the caller's thread. Whenever
 * part of the found file cannot be used, it is first kept under another name, or saving is blocked
 * for the rest of the run.
 */
#include "platform/services/FilePreferencesStore.h"

#include <algorithm>
#include <limits>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/BoundedFileRead.h"
#include "platform/services/KeptCopy.h"

namespace engine {
namespace {

// A number that is exactly a 32-bit integer (250 or 250.0); anything else is not one of our integers.
std::optional<std::int32_t> AsStoredInt(const JsonValue& value) {
    if (!value.IsNumber())
        return std::nullopt;
    // The fallback lies outside the 32-bit range, so it cannot be mistaken for a stored value.
    // 250.0 gives 250, while 2147483648 is one above the largest and gives none.
    constexpr std::int64_t kNotAnInt = std::numeric_limits<std::int64_t>::min();
    const std::int64_t n = value.AsInt(kNotAnInt);
    if (n == kNotAnInt || n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(n);
}

}  // namespace

// The members are built in the order they are declared: file_ needs folder_, and writer_ needs
// file_. Load comes last, since it may already have to put a kept copy in the folder.
FilePreferencesStore::FilePreferencesStore(std::filesystem::path folder, FileWriting writing)
    : folder_(std::move(folder)), file_(folder_ / kFileName), writer_(file_, writing) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error)
        Log::Warning("Preferences: cannot create the folder " + folder_.string() + ": " + error.message());
    Load();
}

// Flush runs while all members are alive, so a last failure is still logged; the writer's own
// destructor would write but report nothing.
FilePreferencesStore::~FilePreferencesStore() {
    Flush();
}

std::filesystem::path FilePreferencesStore::CorruptFilePath() const {
    return folder_ / (std::string(kFileName) + kCorruptSuffix);
}

std::optional<std::string> FilePreferencesStore::ReadFileAsFound() {
    BoundedFileRead read = ReadBoundedRegularFile(file_, kMaxFileBytes);
    switch (read.status) {
        case BoundedFileRead::Status::Read:
            return std::move(read.text);
        case BoundedFileRead::Status::Missing:
            // No file yet is the first start.
            return std::nullopt;
        case BoundedFileRead::Status::TooLarge: {
            // Too big to copy: moved aside whole.
            std::string failure;
            // Once moved, the name prefs.json is free and saving may go on. If the move fails, the
            // break leads to BlockSaving, as the next save would replace the big file.
            const std::filesystem::path kept = MoveToNewNumberedName(file_, CorruptFilePath(), failure);
            if (!kept.empty()) {
                Log::Warning("Preferences: " + file_.string() + ": " + read.problem +
                             "; starting from the defaults, the file is kept as " + kept.string());
                return std::nullopt;
            }
            break;
        }
        case BoundedFileRead::Status::Unreadable:
        case BoundedFileRead::Status::NotARegularFile:
            break;
    }
    BlockSaving(file_.string() + ": " + read.problem);
    return std::nullopt;
}

void FilePreferencesStore::BlockSaving(const std::string& why) const {
    savingBlocked_ = true;
    Log::Warning("Preferences: " + why +
                 "; playing on with the values in memory and saving nothing, so "
                 "that the file is not lost");
}

void FilePreferencesStore::Load() {
    RemoveLeftoverTemporaries(file_);
    RemoveLeftoverTemporaries(CorruptFilePath());
    // Stays in memory after loading, because a read of the wrong kind much later may still need to
    // keep these bytes.
    originalText_ = ReadFileAsFound();
    if (!originalText_)
        return;

    const JsonValue::ParseResult parsed = JsonValue::Parse(*originalText_);
    if (!parsed.ok || !parsed.value.IsObject()) {
        // When no copy can be kept, BlockSaving has already logged why, so this warning is left
        // out.
        if (KeepOriginal())
            Log::Warning("Preferences: " + file_.string() + " is not a JSON object" +
                         (parsed.ok ? std::string() : " (" + parsed.error + ")") +
                         "; starting from the defaults, the file is kept as " + keptCopy_.string());
        return;
    }

    std::string unreadable;
    const JsonValue& object = parsed.value;
    for (std::size_t i = 0; i < object.Size(); ++i) {
        const std::string& key = object.Keys()[i];
        const JsonValue& value = object.Items()[i];
        if (value.IsString()) {
            values_[key] = value.AsString();
        } else if (auto n = AsStoredInt(value)) {
            values_[key] = *n;
        } else {
            // Quoted: a member with an empty name must still be listed, and so counted.
            unreadable += (unreadable.empty() ? "" : ", ") + ("\"" + key + "\"");
        }
    }
    // The next save writes only values_, so the members left out here would vanish from the file;
    // the copy is what preserves them.
    if (!unreadable.empty() && KeepOriginal())
        Log::Warning("Preferences: " + file_.string() + " holds values that are neither a 32-bit integer " +
                     "nor a string, read as absent: " + unreadable + "; the file is kept as " +
                     keptCopy_.string());
}

std::int32_t FilePreferencesStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // Null when the key holds a string. The stored value stays as it is, and a later GetString
    // still finds it.
    if (const auto* value = std::get_if<std::int32_t>(&it->second))
        return *value;
    WarnKindMismatch(key, "an integer");
    return defaultValue;
}

std::string FilePreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (const auto* value = std::get_if<std::string>(&it->second))
        return *value;
    WarnKindMismatch(key, "a string");
    return defaultValue;
}

void FilePreferencesStore::SetInt(const std::string& key, std::int32_t value) {
    Store(key, value);
}

void FilePreferencesStore::SetString(const std::string& key, const std::string& value) {
    Store(key, value);
}

bool FilePreferencesStore::HasKey(const std::string& key) const {
    // True for a value of either kind, so a key can exist and GetInt still return its default.
    return values_.contains(key);
}

void FilePreferencesStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0)
        changed_ = true;
}

void FilePreferencesStore::Store(const std::string& key, PreferenceValue value) {
    auto it = values_.find(key);
    // The record is written on every point scored; an unchanged value need not touch the disk.
    if (it != values_.end() && it->second == value)
        return;
    values_[key] = std::move(value);
    changed_ = true;
}

void FilePreferencesStore::Commit() {
    // Comes first, because a failure found here marks the values as changed and sets the wait that
    // this same Commit begins to count down.
    ReportFinishedWrites();
    if (commitsUntilTry_ > 0) {
        --commitsUntilTry_;
        return;
    }
    Save();
}

void FilePreferencesStore::Flush() {
    ReportFinishedWrites();
    // A pause or the exit may be the last chance: a failed save is tried again whatever the wait.
    Save();
    // Save only hands the text over; the second report picks up how that write ended.
    writer_.Wait();
    ReportFinishedWrites();
}

void FilePreferencesStore::Save() {
    if (!changed_ || savingBlocked_)
        return;
    // Cleared at the handover, not on success: changes made during the write set it again, and so
    // does ReportFinishedWrites when the write failed.
    changed_ = false;
    JsonValue object = JsonValue::Object();
    for (const auto& [key, value] : values_)
        std::visit([&, &k = key](const auto& v) { object.AppendMember(k, JsonValue(v)); }, value);
    // The folder may have been removed while the game ran.
    std::error_code error;
    // The error is not looked at here: without the folder the write fails, and that is reported.
    std::filesystem::create_directories(folder_, error);
    writer_.Write(object.Dump());
}

void FilePreferencesStore::ReportFinishedWrites() {
    const std::uint64_t finished = writer_.FinishedWrites();
    // The count tells a new outcome from one already handled, as LastFailure keeps its text until
    // the next write ends. Several writes finished since the last call are judged by the latest
    // alone.
    if (finished == reportedWrites_)
        return;
    reportedWrites_ = finished;
    const std::string failure = writer_.LastFailure();
    if (failure.empty()) {
        if (failedSaves_ > 0)
            Log::Warning("Preferences: " + file_.string() + " is saved again, after " +
                         std::to_string(failedSaves_) + " failed saves");
        failedSaves_ = 0;
        commitsUntilTry_ = 0;
        commitsBetweenTries_ = 1;
        return;
    }
    // A full disk would otherwise log on every try.
    if (failedSaves_ == 0)
        Log::Error("Preferences: cannot save " + file_.string() + ": " + failure +
                   "; trying again while the game runs");
    ++failedSaves_;
    // The file does not hold what memory holds.
    changed_ = true;
    // The waits run 1, 2, 4 and so on up to 256 commits. After the first failure, the Commit that
    // reports it is the one skipped, and the next one saves.
    commitsUntilTry_ = commitsBetweenTries_;
    commitsBetweenTries_ = std::min(2 * commitsBetweenTries_, kMostCommitsBetweenTries);
}

void FilePreferencesStore::WarnKindMismatch(const std::string& key, const char* asked) const {
    // The insert fails for a key already warned about, which keeps a read made every frame from
    // filling the log.
    if (!mismatchWarned_.insert(key).second)
        return;
    if (KeepOriginal())
        Log::Warning(
            "Preferences: \"" + key + "\" was read as " + asked +
            " but holds the other kind of value; read as absent" +
            (keptCopy_.empty() ? std::string() : ", the file as found is kept as " + keptCopy_.string()));
}

bool FilePreferencesStore::KeepOriginal() const {
    // With no text to keep, or a copy already made, there is nothing to do and the answer is
    // whether saving is still allowed. That is why keptCopy_ can be empty after a true result, for
    // example when this run itself set the key as the other kind.
    if (!originalText_ || !keptCopy_.empty() || savingBlocked_)
        return !savingBlocked_;
    std::string failure;
    keptCopy_ = WriteNewNumberedFile(CorruptFilePath(), *originalText_, failure);
    if (keptCopy_.empty()) {
        // Nothing clears the block again, so the file found at start stays untouched by saves for
        // the whole run.
        BlockSaving(file_.string() + " cannot be read whole and no copy of it can be kept (" + failure + ")");
        return false;
    }
    return true;
}

// Goes past values_ and the writer, so it does not depend on whether saving is blocked.
std::string FilePreferencesStore::KeepAside(const std::string& key, const std::string& text) {
    return KeepNumberedCopy(folder_, key, text).string();
}

}  // namespace engine
