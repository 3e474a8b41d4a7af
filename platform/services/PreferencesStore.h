#pragma once
// The key-value store of the player's persistent values: string keys, 32-bit integer and string values.
// A read of an absent key, or of a key that holds the other kind of value, returns the caller's default.
// Writes are seen by reads at once; they reach lasting storage at Commit (started, not awaited; the
// engine's run calls it once a frame) and are there for sure when Flush returns (at pause and exit).

#include <cstdint>
#include <string>

namespace engine {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Commit() {}
    virtual void Flush() {}

    // Keeps a copy of a value that the application refused to use (a document it cannot read), beside
    // the store, under a name that no earlier copy has: nothing the player had is destroyed when the value
    // is overwritten later. A text already kept is not kept twice. Returns where the copy is, or an empty
    // string when it could not be kept.
    virtual std::string KeepAside(const std::string& key, const std::string& text) = 0;
};

}  // namespace engine
