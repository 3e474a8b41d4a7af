#pragma once
// The key-value store of the player's persistent values: string keys, 32-bit integer and string values.
// A read of an absent key, or of a key that holds the other kind of value, returns the caller's default.
// Every write is durable when it returns; there is no flush to ask for.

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
};

}  // namespace engine
