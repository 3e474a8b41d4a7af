#pragma once
// Sends a short record of every finished game to the remote JSON database at FirebaseUrl, fire and
// forget: one POST asking for PATCH to FirebaseUrl/<date path>/<player id>.json, whose "_p<n>" member
// holds the score. Each installation writes under its own node, named by the date of its first record
// (UTC+7) and an anonymous player id.
//
// One request is in flight at a time; it runs as a routine on GameCtrl, which polls the transfer once a
// frame, so no frame ever waits on the network, and gives up after 100 s. Without a FirebaseUrl (no
// deployment settings) nothing leaves the machine. A failed request is one warning line; nothing else
// depends on the outcome.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Routine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Clock.h"
#include "platform/services/ServiceSlot.h"
#include "services/Setting.h"

namespace hexfuse {

class FirebaseUtil {
public:
    static constexpr const char* RestType_Patch = "PATCH";
    static constexpr const char* KeyPlayCounter = Setting::FirebaseUtil_KeyPlayCounter;
    static constexpr const char* KeyPlayerId = Setting::FirebaseUtil_KeyPlayerId;
    static constexpr const char* KeyDatePath = Setting::FirebaseUtil_KeyDatePath;
    // Seconds a request is waited for.
    static constexpr double RequestTimeLimit = 100;

    // The members of a record, in order; written as a JSON object of strings.
    using Record = std::vector<std::pair<std::string, std::string>>;

    using HttpBinding = engine::ServiceSlot<engine::HttpClient>::Binding;
    using ClockBinding = engine::ServiceSlot<engine::Clock>::Binding;
    // Keep the returned bindings for as long as the services live.
    static HttpBinding UseHttp(engine::HttpClient& client);
    static ClockBinding UseClock(engine::Clock& clock);
    // The game's UTC time: the bound clock's, else the system's. The daily game's day is taken from it.
    static engine::Clock::TimePoint UtcNow();

    static void Log_Score(std::int32_t score, bool isPlayWithContinue);
    static void Log_Debug(std::int32_t score, bool isPlayWithContinue, std::int32_t genCount,
                          std::int32_t listLen);
    static void Request(std::string url, Record postData, std::string restType);

    static std::string GetPlayerId();
    static std::string GetDatePath();
    // "dd/MM HH:mm" in UTC+7.
    static std::string GetShortStringTimeNowUTC7();
    static std::string UserDataURL();

    // False while a request is in flight.
    static inline bool allowRequest = true;

private:
    static engine::Routine RequestCoroutine(std::string url, Record postData, std::string restType);
};

}  // namespace hexfuse
