/*
 * Keeps every value in one map of variants, so a key holds a single kind at a time and setting the
 * other kind replaces it. Reads look at the kind held and fall back to the caller's default. Texts
 * kept aside go to a separate list, which deleting or overwriting a key does not touch.
 */
#pragma once
// A preferences store that lives only as long as the object: for tests, and for a run whose data
// folder cannot be used.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/services/PreferenceValues.h"
#include "platform/services/PreferencesStore.h"

namespace engine {

class MemoryPreferencesStore : public PreferencesStore {
public:
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override {
        auto it = values_.find(key);
        if (it == values_.end())
            return defaultValue;
        // get_if gives null when the key holds a string, so the other kind reads as the default
        // instead of throwing.
        const auto* value = std::get_if<std::int32_t>(&it->second);
        return value ? *value : defaultValue;
    }
    void SetInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = values_.find(key);
        if (it == values_.end())
            return defaultValue;
        const auto* value = std::get_if<std::string>(&it->second);
        return value ? *value : defaultValue;
    }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    std::string KeepAside(const std::string& key, const std::string& text) override {
        // Key and text are compared as a pair: the same text under two keys is kept twice, while
        // repeating one pair adds nothing and still reports success.
        const std::pair<std::string, std::string> copy{key, text};
        if (std::find(kept_.begin(), kept_.end(), copy) == kept_.end())
            kept_.push_back(copy);
        // The result depends on the key alone, so two different texts kept for one key return the
        // same place.
        return "memory:" + key;
    }

    // Every (key, text) kept aside, oldest first.
    const std::vector<std::pair<std::string, std::string>>& Kept() const { return kept_; }

private:
    PreferenceValues values_;
    std::vector<std::pair<std::string, std::string>> kept_;
};

}  // namespace engine
