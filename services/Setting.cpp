#include "services/Setting.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/net/ShownWebAddress.h"
#include "platform/net/WebAddress.h"
#include "platform/services/BoundedFileRead.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "platform/services/SystemMotion.h"

namespace hexfuse {
namespace {

// A settings file is a handful of short strings.
constexpr std::size_t kMaxSettingsFileBytes = 64 << 10;

engine::ServiceSlot<engine::PreferencesStore>& StoreSlot() {
    static engine::ServiceSlot<engine::PreferencesStore> slot;
    return slot;
}

struct DeploymentSettings {
    std::string packageName = "org.hexfuse.game";
    // None: a build run without its deployment settings sends no player's scores anywhere.
    std::string firebaseUrl;
    // The rewarded-video provider is simulated; these only need to be stable.
    std::string appId = "hexfuse-simulated-app";
    std::string idReward = "hexfuse-simulated-reward";
};

DeploymentSettings& Deployment() {
    static DeploymentSettings settings;
    return settings;
}

// A FirebaseUrl of a settings file, waiting for its check until the score log first asks for the
// address: the check reads it with libcurl's own parser, and a start that loaded libcurl for it would
// pay for its libraries before the first frame.
struct UncheckedUrl {
    std::string url;
    std::string file;
};
std::optional<UncheckedUrl>& Unchecked() {
    static std::optional<UncheckedUrl> url;
    return url;
}

// The address in use, as a warning names what is kept.
std::string KeptUrl() {
    return Deployment().firebaseUrl.empty() ? "none" : engine::ShownWebAddress(Deployment().firebaseUrl);
}

}  // namespace

Setting::StoreBinding Setting::UseStore(engine::PreferencesStore& store) {
    return StoreSlot().Bind(store);
}

engine::PreferencesStore& Setting::Store() {
    if (engine::PreferencesStore* bound = StoreSlot().Get())
        return *bound;
    static engine::MemoryPreferencesStore fallback;
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Error(
            "Setting: no preferences store is bound (Setting::UseStore); nothing will be kept");
    }
    return fallback;
}

bool Setting::GetBool(const std::string& key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void Setting::SetBool(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

std::int64_t Setting::GetRecord() {
    return GetInt64Text(KeyRecord, "record");
}

std::int64_t Setting::GetInt64Text(const std::string& key, const std::string& what) {
    const std::string text = Store().GetString(key, "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size())
        return value;
    // The header reads the record on every point scored; one line per bad text is enough.
    static std::map<std::string, std::string> reportedText;
    if (std::string& reported = reportedText[key]; text != reported) {
        reported = text;
        engine::Log::Warning("Setting: the stored " + what + " \"" + text +
                             "\" is not a decimal integer; reading 0");
    }
    return 0;
}

void Setting::SetRecord(std::int64_t val) {
    Store().SetString(KeyRecord, std::to_string(val));
}

std::int32_t Setting::GetPlayCount() {
    return Store().GetInt(KeyPlayCount, 0);
}

void Setting::SetPlayCount(std::int32_t value) {
    Store().SetInt(KeyPlayCount, value);
}

void Setting::IncreasePlayCount() {
    SetPlayCount(MathUtil::SaturatingAdd(GetPlayCount(), 1));
}

std::int32_t Setting::GetCoin() {
    return Store().GetInt(KeyCoin, 0);
}

void Setting::SetCoin(std::int32_t value) {
    Store().SetInt(KeyCoin, value);
}

void Setting::IncreaseCoin(std::int32_t val) {
    SetCoin(MathUtil::SaturatingAdd(GetCoin(), val));
}

bool Setting::IsCalmMotion() {
    return GetBool(KeyCalmMotion, engine::SystemPrefersCalmMotion());
}

void Setting::SetCalmMotion(bool calm) {
    SetBool(KeyCalmMotion, calm);
}

std::string Setting::GetSavedGameData() {
    return Store().GetString(KeySavedGameData, "");
}

void Setting::SetSavedGameData(const std::string& s) {
    Store().SetString(KeySavedGameData, s);
}

std::string Setting::KeepAsideSavedGameData(const std::string& s) {
    return Store().KeepAside(KeySavedGameData, s);
}

const std::string& Setting::PackageName() {
    return Deployment().packageName;
}
const std::string& Setting::FirebaseUrl() {
    if (std::optional<UncheckedUrl> given = std::exchange(Unchecked(), std::nullopt)) {
        engine::WebAddressCheck check = engine::CheckWebAddress(given->url);
        // The score log appends "/" and its path: a query would take the path in, a fragment cut it off.
        if (check.ok && given->url.find_first_of("?#") != std::string::npos)
            check = {false,
                     "has a query or a fragment, where the score log's path would land; give the "
                     "database's root address"};
        if (check.ok) {
            Deployment().firebaseUrl = given->url;
        } else {
            engine::Log::Warning("Settings file " + given->file + ": FirebaseUrl " +
                                 engine::ShownWebAddress(given->url) + " " + check.problem + "; keeping " +
                                 KeptUrl());
        }
    }
    return Deployment().firebaseUrl;
}

bool Setting::HasFirebaseUrl() {
    return Unchecked().has_value() || !Deployment().firebaseUrl.empty();
}
const std::string& Setting::App_Id() {
    return Deployment().appId;
}
const std::string& Setting::Id_Reward() {
    return Deployment().idReward;
}

bool Setting::IsPackageName(const std::string& name) {
    if (name.empty() || name.size() > 255)
        return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '.') {
            if (i == partStart)
                return false;
            partStart = i + 1;
            continue;
        }
        // ASCII only, whatever the locale.
        const char c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool allowed = letter || (i > partStart && ((c >= '0' && c <= '9') || c == '_'));
        if (!allowed)
            return false;
    }
    return true;
}

void Setting::ResetDeploymentSettings() {
    Deployment() = DeploymentSettings();
    Unchecked().reset();
}

bool Setting::LoadDeploymentSettings(const std::string& path) {
    const auto reject = [&](const std::string& why) {
        engine::Log::Warning("Settings file " + path + ": " + why +
                             "; keeping the built-in deployment settings");
        return false;
    };
    const engine::BoundedFileRead read = engine::ReadBoundedRegularFile(path, kMaxSettingsFileBytes);
    if (read.status == engine::BoundedFileRead::Status::Missing)
        return reject("does not exist");
    if (read.status != engine::BoundedFileRead::Status::Read)
        return reject(read.problem);
    const engine::JsonValue::ParseResult parsed = engine::JsonValue::Parse(read.text);
    if (!parsed.ok)
        return reject("is not JSON (" + parsed.error + ")");
    if (!parsed.value.IsObject())
        return reject("is not a JSON object");

    // An address of an earlier file still waiting for its check is settled first: this file's members
    // change what that file left.
    if (Unchecked())
        FirebaseUrl();
    DeploymentSettings settings = Deployment();
    const std::pair<const char*, std::string*> members[] = {{"PackageName", &settings.packageName},
                                                            {"FirebaseUrl", &settings.firebaseUrl},
                                                            {"App_Id", &settings.appId},
                                                            {"Id_Reward", &settings.idReward}};
    for (const std::string& key : parsed.value.Keys()) {
        const auto member = std::find_if(std::begin(members), std::end(members),
                                         [&](const auto& m) { return key == m.first; });
        if (member == std::end(members))
            return reject("has the unknown member \"" + key + "\"");
        const engine::JsonValue& value = parsed.value[key];
        if (!value.IsString())
            return reject("member \"" + key + "\" is not a string");
        *member->second = value.AsString();
    }
    // It goes into the store link.
    if (!IsPackageName(settings.packageName))
        return reject("PackageName \"" + settings.packageName + "\" is not a package name");
    // The score log appends "/" and a path itself.
    while (settings.firebaseUrl.ends_with('/'))
        settings.firebaseUrl.pop_back();
    const std::vector<std::string>& keys = parsed.value.Keys();
    if (settings.firebaseUrl.empty() && std::find(keys.begin(), keys.end(), "FirebaseUrl") != keys.end()) {
        engine::Log::Warning("Settings file " + path + ": FirebaseUrl is empty; keeping " + KeptUrl());
        settings.firebaseUrl = Deployment().firebaseUrl;
    }
    // Until it is checked, the address in use stays the one before.
    if (settings.firebaseUrl != Deployment().firebaseUrl)
        Unchecked() = UncheckedUrl{std::exchange(settings.firebaseUrl, Deployment().firebaseUrl), path};
    Deployment() = std::move(settings);
    return true;
}

}  // namespace hexfuse
