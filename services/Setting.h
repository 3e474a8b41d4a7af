#pragma once
// The game's build-time constants, its four deployment settings and the player's persistent values.
// Every value that outlives the process is in the preferences store that the app binds with UseStore
// at start; this header is also the registry of every key the game stores, so no class invents one
// elsewhere.

#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/ServiceSlot.h"
#include "services/MathUtil.h"

namespace hexfuse {

class Setting {
public:
    // The rate dialog is offered at the game over of every 10th play.
    static constexpr int PlayCountToRate = 10;
    // Coins for one watched rewarded video, at game over and in the shop.
    static constexpr int CoinByRewardedAds = 50;
    // Starting price of each item in a new game.
    static constexpr int ItemPriceStart = 100;
    // The dialogs' background colour.
    static constexpr engine::Color BgColor = MathUtil::GetColorFromString("#292020");

    // Keys that Setting reads and writes.
    static constexpr const char* KeyRecord = "Setting_KeyRecord";        // decimal text of a 64-bit integer
    static constexpr const char* KeyPlayCount = "Setting_KeyPlayCount";  // integer
    static constexpr const char* KeyCoin = "Setting_KeyCoin";            // integer
    static constexpr const char* KeySavedGameData = "Setting_KeySavedGameData";  // JSON text, "" for none
    static constexpr const char* KeyCalmMotion = "Setting_KeyCalmMotion";  // boolean, absent: the system's
    // Keys that the class named in them reads and writes directly (AudioCtrl owns "Key_EnableEffect").
    static constexpr const char* Key_EnableEffect = "Key_EnableEffect";                // boolean, absent: on
    static constexpr const char* SocialUtil_KeyRated = "SocialUtil_KeyRated";          // boolean
    static constexpr const char* SocialUtil_KeyNeverRate = "SocialUtil_KeyNeverRate";  // boolean
    static constexpr const char* SocialUtil_KeyRateDialogDisplayNum =
        "SocialUtil_KeyRateDialogDisplayNum";                                                  // integer
    static constexpr const char* FirebaseUtil_KeyPlayCounter = "FirebaseUtil_KeyPlayCounter";  // integer
    static constexpr const char* FirebaseUtil_KeyPlayerId = "FirebaseUtil_KeyPlayerId";        // string
    static constexpr const char* FirebaseUtil_KeyDatePath = "FirebaseUtil_KeyDatePath";        // string
    static constexpr const char* DailyGame_KeyBest = "DailyGame_KeyBest";  // decimal text of a 64-bit integer
    static constexpr const char* DailyGame_KeyStreak = "DailyGame_KeyStreak";      // integer, days
    static constexpr const char* DailyGame_KeyLastDate = "DailyGame_KeyLastDate";  // string, "YYYY-MM-DD"
    // The statistics (Statistics reads and writes them); scores as decimal text of a 64-bit integer.
    static constexpr const char* Statistics_KeyPlayed = "Statistics_KeyPlayed";                // integer
    static constexpr const char* Statistics_KeyBestScore = "Statistics_KeyBestScore";          // decimal text
    static constexpr const char* Statistics_KeyTotalScore = "Statistics_KeyTotalScore";        // decimal text
    static constexpr const char* Statistics_KeyLastScores = "Statistics_KeyLastScores";        // JSON array
    static constexpr const char* Statistics_KeyHighestNumber = "Statistics_KeyHighestNumber";  // integer
    static constexpr const char* Statistics_KeyHighestNumberGames =
        "Statistics_KeyHighestNumberGames";                                                  // integer
    static constexpr const char* Statistics_KeyMerges = "Statistics_KeyMerges";              // integer
    static constexpr const char* Statistics_KeyExplosions = "Statistics_KeyExplosions";      // integer
    static constexpr const char* Statistics_KeyLongestChain = "Statistics_KeyLongestChain";  // integer
    static constexpr const char* Statistics_KeyPlaySeconds = "Statistics_KeyPlaySeconds";    // integer

    using StoreBinding = engine::ServiceSlot<engine::PreferencesStore>::Binding;
    // Keep the returned binding for as long as the store lives.
    static StoreBinding UseStore(engine::PreferencesStore& store);
    // The bound store. With none bound it logs one error and keeps values in memory for the run.
    static engine::PreferencesStore& Store();

    // Booleans are stored as 1 and 0 and read as true only when the stored integer is exactly 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);

    // Stored as text because a store integer has 32 bits. Text that is not a decimal 64-bit integer
    // reads as 0, with a warning.
    static std::int64_t GetRecord();
    // The same for any key that holds such text; `what` names the value in the warning.
    static std::int64_t GetInt64Text(const std::string& key, const std::string& what);
    static void SetRecord(std::int64_t val);
    static std::int32_t GetPlayCount();
    static void SetPlayCount(std::int32_t value);
    static void IncreasePlayCount();
    static std::int32_t GetCoin();
    static void SetCoin(std::int32_t value);
    // Adds val (negative to spend); the sum stops at the ends of the 32-bit range rather than wrapping.
    static void IncreaseCoin(std::int32_t val);
    // Short fades in place of the shakes, pulses, spins and flying coins, never a change of any timing.
    // Until the player chooses, what the system asks for.
    static bool IsCalmMotion();
    static void SetCalmMotion(bool calm);
    static std::string GetSavedGameData();
    static void SetSavedGameData(const std::string& s);
    // Keeps a stored saved game that cannot be restored beside the preferences, so that the next pause
    // may overwrite it; returns where it went (empty when it could not be kept).
    static std::string KeepAsideSavedGameData(const std::string& s);

    // Deployment settings, chosen when the game is published: the store identifier (reverse-domain),
    // the root URL of the remote score database (no trailing "/", no query or fragment; empty when none
    // is set, and then no score record is sent), and the advertising service's application and
    // rewarded-video unit identifiers.
    static const std::string& PackageName();
    // A FirebaseUrl from a settings file is checked here, on first use, rather than when the file is read.
    static const std::string& FirebaseUrl();
    // Whether an address is set, checked or not yet: whether the score log may need HTTP at all.
    static bool HasFirebaseUrl();
    static const std::string& App_Id();
    static const std::string& Id_Reward();
    // A store package name: dot-separated parts of letters, digits and underscores, each beginning with
    // a letter ("org.hexfuse.game").
    static bool IsPackageName(const std::string& name);
    // Replaces the built-in deployment settings with the members of a JSON object file (--settings);
    // members left out keep their built-in value. A file that cannot be read, is not such an object, or
    // has a member of another name or one that is not a string, or a PackageName that is no package name,
    // changes nothing and logs a warning saying
    // why. Returns whether the file was applied.
    static bool LoadDeploymentSettings(const std::string& path);
    // Back to the built-in values; for tests.
    static void ResetDeploymentSettings();
};

}  // namespace hexfuse
