// The player's persistent values as Setting stores them: booleans as 1/0, the record as decimal text,
// counters that never wrap, and deployment settings from a file that is applied whole or not at all.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "platform/Log.h"
#include "platform/net/ShownWebAddress.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "services/Setting.h"
#include "tests/support/StoreFixture.h"

using hexfuse::Setting;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

using SettingStore = hexfuse::testing::StoreFixture;

TEST_F(SettingStore, AFreshInstallationReadsTheDefaults) {
    EXPECT_EQ(Setting::GetRecord(), 0);
    EXPECT_EQ(Setting::GetCoin(), 0);
    EXPECT_EQ(Setting::GetPlayCount(), 0);
    EXPECT_EQ(Setting::GetSavedGameData(), "");
    EXPECT_TRUE(Setting::GetBool(Setting::Key_EnableEffect, true));
    EXPECT_FALSE(Setting::GetBool(Setting::SocialUtil_KeyRated, false));
}

TEST_F(SettingStore, BooleansAreTrueOnlyForAStoredOne) {
    struct Case {
        std::optional<std::int32_t> stored;
        bool defaultValue;
        bool read;
    };
    const std::vector<Case> cases = {
        {std::nullopt, true, true}, {std::nullopt, false, false},
        {1, false, true},           {0, true, false},
        {2, true, false},           {-1, true, false},
        {kIntMax, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        store.DeleteKey("flag");
        if (c.stored)
            store.SetInt("flag", *c.stored);
        EXPECT_EQ(Setting::GetBool("flag", c.defaultValue), c.read);
    }
    Setting::SetBool("flag", true);
    EXPECT_EQ(store.GetInt("flag", -1), 1);
    Setting::SetBool("flag", false);
    EXPECT_EQ(store.GetInt("flag", -1), 0);
}

TEST_F(SettingStore, TheRecordIsDecimalTextOfA64BitInteger) {
    struct Case {
        const char* stored;
        std::int64_t read;
    };
    const std::vector<Case> cases = {
        {"0", 0},
        {"2147483648", 2147483648},
        {"-5", -5},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", 0},  // beyond 64 bits
        {"", 0},
        {"12abc", 0},
        {" 12", 0},
        {"1e3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetString(Setting::KeyRecord, c.stored);
        EXPECT_EQ(Setting::GetRecord(), c.read);
    }
    Setting::SetRecord(3000000000);
    EXPECT_EQ(store.GetString(Setting::KeyRecord, ""), "3000000000");
    EXPECT_EQ(Setting::GetRecord(), 3000000000);
}

TEST_F(SettingStore, CountersRiseAndFallWithoutWrapping) {
    Setting::IncreasePlayCount();
    Setting::IncreasePlayCount();
    Setting::IncreasePlayCount();
    EXPECT_EQ(Setting::GetPlayCount(), 3);

    Setting::SetCoin(250);
    Setting::IncreaseCoin(-100);
    EXPECT_EQ(Setting::GetCoin(), 150);

    Setting::SetCoin(kIntMax - 10);
    Setting::IncreaseCoin(50);
    EXPECT_EQ(Setting::GetCoin(), kIntMax);
    Setting::SetCoin(kIntMin + 10);
    Setting::IncreaseCoin(-50);
    EXPECT_EQ(Setting::GetCoin(), kIntMin);
    Setting::SetPlayCount(kIntMax);
    Setting::IncreasePlayCount();
    EXPECT_EQ(Setting::GetPlayCount(), kIntMax);
}

class DeploymentSettings : public ::testing::Test {
protected:
    void SetUp() override {
        Setting::ResetDeploymentSettings();
        builtIn = {Setting::PackageName(), Setting::FirebaseUrl(), Setting::App_Id(), Setting::Id_Reward()};
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        Setting::ResetDeploymentSettings();
        engine::Log::SetEcho(true);
        fs::remove(file);
    }
    std::vector<std::string> Current() const {
        return {Setting::PackageName(), Setting::FirebaseUrl(), Setting::App_Id(), Setting::Id_Reward()};
    }
    bool Load(const std::string& text) {
        std::ofstream(file) << text;
        return Setting::LoadDeploymentSettings(file.string());
    }

    fs::path file = fs::temp_directory_path() / ("hexfuse-settings-" + std::to_string(getpid()) + ".json");
    std::vector<std::string> builtIn;
};

TEST_F(DeploymentSettings, AGoodFileReplacesTheMembersItGives) {
    EXPECT_TRUE(Load(R"({"PackageName":"com.example.hex","FirebaseUrl":"https://scores.example.com//"})"));
    EXPECT_EQ(Current(), (std::vector<std::string>{"com.example.hex", "https://scores.example.com",
                                                   builtIn[2], builtIn[3]}));
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, ""));
}

TEST_F(DeploymentSettings, ABadFileChangesNothingAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    const std::vector<Case> cases = {
        {R"({"PackageName": "com.example)", "not JSON"},
        {R"(["PackageName"])", "not a JSON object"},
        {R"({"PackageName":"com.example.hex","App_Id":7})", "\"App_Id\" is not a string"},
        {R"({"PackageName":"com.example.hex","Firebase_Url":"https://x"})",
         "unknown member \"Firebase_Url\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::Clear();
        EXPECT_FALSE(Load(c.text));
        EXPECT_EQ(Current(), builtIn);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.why));
    }
    fs::remove(file);
    EXPECT_FALSE(Setting::LoadDeploymentSettings(file.string()));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "does not exist"));
    EXPECT_FALSE(Setting::LoadDeploymentSettings(""));
    EXPECT_FALSE(Setting::LoadDeploymentSettings(fs::temp_directory_path().string()));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "not a regular file"));
    EXPECT_EQ(Current(), builtIn);
}

TEST_F(DeploymentSettings, OnlyAWellFormedHttpsAddressOrALocalServerIsTaken) {
    struct Case {
        std::string url;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"https://scores.example.com", true},
        {"HTTPS://Scores.Example.com/log", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:9000/x", true},
        {"http://[::1]:8080", true},
        {"http://127.255.255.254:8080/x", true},
        // Names that only start like a loopback address resolve wherever their owner points them.
        {"http://127.attacker.example/db", false},
        {"http://127.0.0.1.attacker.example/db", false},
        {"http://127.0.0.256/db", false},
        {"http://[::2]:8080", false},
        // The score log puts its path after the address: it would land in a query or be cut off.
        {"https://scores.example.com/db?auth=SECRET", false},
        {"https://scores.example.com/db#SECRET", false},
        {"https://scores.example.com/db?", false},
        {"http://reader:SECRET@scores.example.com/db", false},
        {"http://scores.example.com", false},
        {"HTTP://scores.example.com", false},
        {"http://localhost:80@scores.example.com/", false},
        {"scores.example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://scores example.com", false},
        {"https://" + std::string(4000, 'a') + ".com", false},
        {"", false},
        {"//", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        engine::Log::Clear();
        EXPECT_TRUE(Load(R"({"PackageName":"com.example.hex","FirebaseUrl":")" + c.url + "\"}"));
        EXPECT_EQ(Setting::PackageName(), "com.example.hex") << "the other members are taken";
        EXPECT_EQ(Setting::FirebaseUrl(), c.taken ? c.url : builtIn[1]);
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Warning, "FirebaseUrl"), !c.taken);
        EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "SECRET"))
            << "a token stays out of the log";
        Setting::ResetDeploymentSettings();
    }
    // A file of a megabyte is no settings file at all.
    EXPECT_FALSE(Load(R"({"FirebaseUrl":"https://)" + std::string(1 << 20, 'a') + R"(.com"})"));
    EXPECT_EQ(Current(), builtIn);
}

// A log line names an address without what may be a secret in it: user information, query, fragment.
TEST_F(DeploymentSettings, AWarningNamesAnAddressWithoutItsSecrets) {
    EXPECT_TRUE(Load(R"({"FirebaseUrl":"https://reader:SECRET@scores.example.com/db"})"));
    EXPECT_EQ(Setting::FirebaseUrl(), "https://reader:SECRET@scores.example.com/db");
    EXPECT_TRUE(Load(R"({"FirebaseUrl":"http://other.example.com/db?auth=SECRET"})"));
    EXPECT_EQ(Setting::FirebaseUrl(), "https://reader:SECRET@scores.example.com/db") << "the first is kept";
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "keeping https://scores.example.com/db"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "SECRET"));

    const std::vector<std::pair<std::string, std::string>> shown = {
        {"https://scores.example.com/db", "https://scores.example.com/db"},
        {"https://a:b@c@scores.example.com/x@y",
         "https://scores.example.com/x@y (its user information withheld)"},
        {"https://scores.example.com/db?auth=t#f",
         "https://scores.example.com/db (its query or fragment withheld)"},
        {"https://u@scores.example.com?auth=t",
         "https://scores.example.com (its user information and its query or fragment withheld)"},
        {"scores.example.com/a@b", "scores.example.com/a@b"},
    };
    for (const auto& [url, expected] : shown)
        EXPECT_EQ(engine::ShownWebAddress(url), expected) << url;
}

// The address is read when the score log first asks for it, not while the game starts; a second file
// builds on what the first one left, checked.
TEST_F(DeploymentSettings, AnAddressIsCheckedAtItsFirstUseAndALaterFileBuildsOnIt) {
    EXPECT_TRUE(Load(R"({"FirebaseUrl":"http://scores.example.com"})"));
    EXPECT_TRUE(Setting::HasFirebaseUrl());
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "FirebaseUrl"));
    EXPECT_EQ(Setting::FirebaseUrl(), builtIn[1]);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "plain http"));
    EXPECT_FALSE(Setting::HasFirebaseUrl());

    engine::Log::Clear();
    EXPECT_TRUE(Load(R"({"FirebaseUrl":"https://a.example.com"})"));
    EXPECT_TRUE(Load(R"({"FirebaseUrl":"https://b example.com"})"));
    EXPECT_TRUE(Load(R"({"PackageName":"com.example.hex"})"));
    EXPECT_EQ(Setting::FirebaseUrl(), "https://a.example.com");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "not a well-formed web address"));
    EXPECT_EQ(Setting::PackageName(), "com.example.hex");
}

}  // namespace
