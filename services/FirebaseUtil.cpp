#include "services/FirebaseUtil.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/net/ShownWebAddress.h"
#include "platform/services/SystemLanguage.h"
#include "screens/GameCtrl.h"
#include "services/MathUtil.h"

namespace hexfuse {
namespace {

using namespace std::chrono;

engine::ServiceSlot<engine::HttpClient>& HttpSlot() {
    static engine::ServiceSlot<engine::HttpClient> slot;
    return slot;
}

engine::ServiceSlot<engine::Clock>& ClockSlot() {
    static engine::ServiceSlot<engine::Clock> slot;
    return slot;
}

// The database's node names follow the time of UTC+7.
struct LocalTime {
    unsigned day, month;
    long hour, minute;
};

LocalTime InUtc7(engine::Clock::TimePoint utc) {
    const auto local = utc + hours(7);
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{floor<minutes>(local - day)};
    return {static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()), time.hours().count(),
            time.minutes().count()};
}

// The body goes out in ISO-8859-1: every character the record can hold is ASCII, and anything beyond
// Latin-1 becomes "?".
std::string ToLatin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out += code <= 0xFF ? static_cast<char>(code) : '?';
            i += 2;
        } else {
            out += '?';
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

std::string JsonText(const FirebaseUtil::Record& record) {
    engine::JsonValue object = engine::JsonValue::Object();
    for (const auto& [name, value] : record)
        object.Set(name, value);
    return object.Dump();
}

// How many characters of s from at on pass is.
template <class Is>
std::size_t Span(std::string_view s, std::size_t at, Is is) {
    std::size_t n = 0;
    while (at + n < s.size() && is(s[at + n]))
        ++n;
    return n;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What GetPlayerId makes: the seconds since 20 December 2016 (negative on a clock set before it), a
// number of three digits and the language's English name, joined by "-".
bool IsPlayerId(std::string_view id) {
    std::size_t at = id.starts_with('-') ? 1 : 0;
    const std::size_t seconds = Span(id, at, IsDigit);
    if (seconds == 0 || id.substr(at + seconds, 1) != "-")
        return false;
    at += seconds + 1;
    if (Span(id, at, IsDigit) != 3 || id.substr(at + 3, 1) != "-")
        return false;
    at += 4;
    const std::size_t language = Span(id, at, IsLetter);
    return language > 0 && at + language == id.size();
}

// What GetDatePath makes: the day and the month, without leading zeros, joined by "-".
bool IsDatePath(std::string_view path) {
    const std::size_t day = Span(path, 0, IsDigit);
    if (day == 0 || day > 2 || path.substr(day, 1) != "-")
        return false;
    const std::size_t month = Span(path, day + 1, IsDigit);
    return month > 0 && month <= 2 && day + 1 + month == path.size();
}

// The stored name under key, made and stored first when there is none. The names become parts of the
// record's path: a stored one the game would not have made ("../..", "x?print=silent") could climb out
// of the installation's node or start a query, so it is replaced by a new one. Sending nothing instead
// would lose every later record; a new name loses none, and what went out before stays where it went.
std::string StoredName(const char* key, const char* what, bool (*made)(std::string_view),
                       const std::function<std::string()>& make) {
    engine::PreferencesStore& store = Setting::Store();
    if (store.HasKey(key)) {
        const std::string stored = store.GetString(key, "");
        if (made(stored))
            return stored;
        engine::Log::Warning(std::string("FirebaseUtil: the stored ") + what + " \"" + stored.substr(0, 100) +
                             "\" is not one the game makes; it is made afresh");
    }
    const std::string name = make();
    store.SetString(key, name);
    return name;
}

// Restores the guard however the routine ends, also when its owner is destroyed mid-request.
struct AllowRequestAgain {
    ~AllowRequestAgain() { FirebaseUtil::allowRequest = true; }
};

}  // namespace

FirebaseUtil::HttpBinding FirebaseUtil::UseHttp(engine::HttpClient& client) {
    return HttpSlot().Bind(client);
}

FirebaseUtil::ClockBinding FirebaseUtil::UseClock(engine::Clock& clock) {
    return ClockSlot().Bind(clock);
}

engine::Clock::TimePoint FirebaseUtil::UtcNow() {
    if (engine::Clock* clock = ClockSlot().Get())
        return clock->UtcNow();
    return system_clock::now();
}

void FirebaseUtil::Log_Score(std::int32_t score, bool isPlayWithContinue) {
    const std::int32_t counter = MathUtil::SaturatingAdd(Setting::Store().GetInt(KeyPlayCounter, 0), 1);
    Setting::Store().SetInt(KeyPlayCounter, counter);
    Record record{{"_p" + std::to_string(counter), std::to_string(score) + (isPlayWithContinue ? "C" : "")},
                  {"_r", GetShortStringTimeNowUTC7()}};
    Request(UserDataURL(), std::move(record), RestType_Patch);
}

void FirebaseUtil::Log_Debug(std::int32_t score, bool isPlayWithContinue, std::int32_t genCount,
                             std::int32_t listLen) {
    Record record{{"_X" + std::to_string(Setting::GetPlayCount()) + "_" + std::to_string(genCount) + "_" +
                       std::to_string(listLen),
                   std::to_string(score) + (isPlayWithContinue ? "C" : "")},
                  {"_r", GetShortStringTimeNowUTC7()}};
    Request(UserDataURL(), std::move(record), RestType_Patch);
}

void FirebaseUtil::Request(std::string url, Record postData, std::string restType) {
    GameCtrl* host = GameCtrl::Instance();
    if (Setting::FirebaseUrl().empty()) {
        engine::Log::Info("FirebaseUtil: no FirebaseUrl is set; the record stays on this machine");
        return;
    }
    host->StartRoutine(RequestCoroutine(std::move(url), std::move(postData), std::move(restType)));
}

engine::Routine FirebaseUtil::RequestCoroutine(std::string url, Record postData, std::string restType) {
    if (!allowRequest) {
        engine::Log::Info("Not allow Request");
        co_await engine::NextFrame();
        co_return;
    }
    engine::HttpClient* client = HttpSlot().Get();
    if (!client) {
        engine::Log::Warning("FirebaseUtil: no HTTP client is bound; the score record is dropped");
        co_return;
    }
    allowRequest = false;
    const AllowRequestAgain guard;

    engine::HttpRequest request;
    request.url = url;
    if (!restType.empty()) {
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"}, {"X-HTTP-Method-Override", restType}};
        request.body = ToLatin1(JsonText(postData));
    } else if (!postData.empty()) {
        request.method = "POST";
        request.body = ToLatin1(JsonText(postData));
    }
    const std::unique_ptr<engine::HttpTransfer> transfer = client->Send(request);

    double t = 0;
    while (!transfer->Poll()) {
        t += GameCtrl::Instance()->engine().Time().deltaTime;
        if (t > RequestTimeLimit) {
            engine::Log::Warning("FirebaseUtil: no answer from " + engine::ShownWebAddress(url) +
                                 " in 100 s; the score record is dropped");
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (!transfer->Result().ok)
        engine::Log::Warning("FirebaseUtil: the score record to " + engine::ShownWebAddress(url) +
                             " failed: " + transfer->Result().error);
}

std::string FirebaseUtil::GetPlayerId() {
    return StoredName(KeyPlayerId, "player id", IsPlayerId, [] {
        const auto since = UtcNow() - sys_days{year{2016} / December / 20};
        const long long seconds = duration_cast<std::chrono::seconds>(since).count();
        const int salt = MathUtil::Rand().Range(100, 999);
        return std::to_string(seconds) + "-" + std::to_string(salt) + "-" + engine::SystemLanguageName();
    });
}

std::string FirebaseUtil::GetDatePath() {
    return StoredName(KeyDatePath, "date path", IsDatePath, [] {
        const LocalTime now = InUtc7(UtcNow());
        return std::to_string(now.day) + "-" + std::to_string(now.month);
    });
}

std::string FirebaseUtil::GetShortStringTimeNowUTC7() {
    const LocalTime now = InUtc7(UtcNow());
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u %02ld:%02ld", now.day, now.month, now.hour, now.minute);
    return text;
}

std::string FirebaseUtil::UserDataURL() {
    // The date path first, then the player id.
    const std::string datePath = GetDatePath();
    return Setting::FirebaseUrl() + "/" + datePath + "/" + GetPlayerId() + ".json";
}

}  // namespace hexfuse
