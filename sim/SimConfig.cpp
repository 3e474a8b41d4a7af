/*
 * Turns JSON overrides into a checked SimConfig and a SimConfig back into JSON. One table ties
 * each member's name to a reader, which checks and stores its value, and to the help text on its
 * meaning. LoadConfig reads and parses a file and passes the value to ReadConfig, which looks each
 * key up in that table. ToJson keeps its own list of names, which has to match the table, because
 * DescribeConfig prints the defaults from ToJson and fetches each meaning by name.
 */
#include "sim/SimConfig.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

#include "platform/services/BoundedFileRead.h"

namespace hexfuse::sim {
namespace {

// In bytes: 1 << 20 is 1048576, the limit LoadConfig passes for the file's size.
constexpr std::size_t kLargestConfig = 1 << 20;
constexpr int kIntMax = std::numeric_limits<int>::max();

using Reader = std::function<std::string(const engine::JsonValue&, SimConfig&)>;

// Makes a reader for an int held directly in SimConfig. A reader returns an empty string once it
// has stored the value; otherwise it stores nothing and returns words that ReadConfig puts after
// the quoted name. The lambda captures by copy because it outlives this call, kept in the table.
Reader Int(int SimConfig::*field, int lo, int hi) {
    return [=](const engine::JsonValue& v, SimConfig& c) -> std::string {
        if (!v.IsInt() || v.AsInt() < lo || v.AsInt() > hi)
            return "is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        // The range was checked first and both bounds are ints, so this cast cannot lose anything.
        c.*field = static_cast<int>(v.AsInt());
        return "";
    };
}

// `why` says what a value out of the range would do.
template <class Part>
Reader PartInt(Part SimConfig::*part, int Part::*field, int lo, int hi, std::string why = "") {
    // As Int, but for a field one level down: c.*part picks the bot or tuning struct inside the
    // config, and .*field the int within it. Part is deduced from the two member pointers, so they
    // have to name the same struct.
    return [=](const engine::JsonValue& v, SimConfig& c) -> std::string {
        if (!v.IsInt() || v.AsInt() < lo || v.AsInt() > hi)
            return "is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + why;
        c.*part.*field = static_cast<int>(v.AsInt());
        return "";
    };
}

Reader Chance(double SimConfig::*field) {
    return [=](const engine::JsonValue& v, SimConfig& c) -> std::string {
        // Written as a negated "inside the range" test so that a NaN, for which both comparisons
        // are false, is refused too. 0 and 1 themselves are accepted.
        if (!v.IsNumber() || !(v.AsDouble() >= 0 && v.AsDouble() <= 1))
            return "is not a chance from 0 to 1";
        c.*field = v.AsDouble();
        return "";
    };
}

Reader Bool(bool SimConfig::*field) {
    return [=](const engine::JsonValue& v, SimConfig& c) -> std::string {
        if (!v.IsBool())
            return "is not true or false";
        c.*field = v.AsBool();
        return "";
    };
}

template <class Part>
Reader PartBool(Part SimConfig::*part, bool Part::*field) {
    return [=](const engine::JsonValue& v, SimConfig& c) -> std::string {
        if (!v.IsBool())
            return "is not true or false";
        c.*part.*field = v.AsBool();
        return "";
    };
}

// Reads the weights as one unit: the array must have exactly 8 entries, and a single bad one
// refuses them all. Entry i is the weight of the number i + 1. A zero is fine by itself:
// 0,1,0,0,0,0,0,0 passes, while 0,0,5,5,5,5,5,5 is refused because its first two add up to 0.
std::string ReadWeights(const engine::JsonValue& v, SimConfig& c) {
    constexpr const char* kWhat = "is not an array of 8 whole numbers from 0 to 1000000, one per number 1..8";
    if (!v.IsArray() || v.Size() != c.tuning.numberWeights.size())
        return kWhat;
    std::array<int, 8> weights{};
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const engine::JsonValue& w = v.At(i);
        if (!w.IsInt() || w.AsInt() < 0 || w.AsInt() > 1000000)
            return kWhat;
        weights[i] = static_cast<int>(w.AsInt());
    }
    // The first two numbers are always drawable (the highest number reached starts at 2).
    if (weights[0] + weights[1] == 0)
        return "gives the numbers 1 and 2 no weight, so a new game could draw nothing";
    c.tuning.numberWeights = weights;
    return "";
}

struct Member {
    Reader read;
    const char* meaning;
};

// Built on the first call and then shared, so the references and iterators handed out stay valid.
// A new config member needs an entry here and a line in ToJson: without the entry DescribeConfig
// throws at its lookup, and without the line the member is missing from the help and the summary.
const std::map<std::string, Member>& Members() {
    static const std::map<std::string, Member> members = {
        {"playCount",
         {Int(&SimConfig::playCount, 2, kIntMax),
          "the play count a game starts with (2 or more: past the tutorial; 4 or more: past the beginner "
          "fill)"}},
        {"startCoins",
         {Int(&SimConfig::startCoins, 0, 1000000000),
          "coins in the wallet when each game starts; coins earned arrive only at game over, so below "
          "itemPriceStart the bots can never buy an item"}},
        {"watchContinueVideo",
         {Bool(&SimConfig::watchContinueVideo),
          "the player watches the video to continue, when one is ready"}},
        {"watchContinueVideoChance",
         {Chance(&SimConfig::watchContinueVideoChance),
          "the share of games in which the player watches that video (0.7: 70 % of players)"}},
        {"watchGameOverVideo",
         {Bool(&SimConfig::watchGameOverVideo), "the player watches the game-over screen's video for coins"}},
        {"watchGameOverVideoChance",
         {Chance(&SimConfig::watchGameOverVideoChance), "the share of games in which the player watches it"}},
        {"useItems",
         {PartBool(&SimConfig::bot, &BotOptions::useItems),
          "greedy and lookahead buy change-blocks when a block fits nowhere, remove-cell when few slots are "
          "free"}},
        {"removeCellAtFreeSlots",
         {PartInt(&SimConfig::bot, &BotOptions::removeCellAtFreeSlots, 0, 19),
          "remove-cell is bought when no more than this many slots are free"}},
        {"numberWeights",
         {ReadWeights,
          "weights of the numbers 1..8 in an offered block (only numbers up to the highest "
          "reached are drawn)"}},
        {"windowGenMN",
         {PartInt(&SimConfig::tuning, &BattleTuning::windowGenMN, 1, 1000),
          "the maximum-number check list's first window"}},
        {"windowGenMNMax",
         {PartInt(&SimConfig::tuning, &BattleTuning::windowGenMNMax, 1, 1000),
          "the largest the check list's window grows to"}},
        {"windowGrowEvery",
         {PartInt(&SimConfig::tuning, &BattleTuning::windowGrowEvery, 0, 1000),
          "refills after which the window grows by one (0: never)"}},
        {"maxNumberFromCheckList",
         {PartBool(&SimConfig::tuning, &BattleTuning::maxNumberFromCheckList),
          "a true entry of the check list puts an 8 into the next offered block"}},
        {"itemPriceStart",
         {PartInt(&SimConfig::tuning, &BattleTuning::itemPriceStart, 1, 1000000000,
                  " (below 1 the items are free and a bot buys them without end)"),
          "the first price of each item, in coins"}},
        {"itemPriceFactor",
         {PartInt(&SimConfig::tuning, &BattleTuning::itemPriceFactor, 1, 100),
          "each use multiplies the item's price by this"}},
        {"enableContinue",
         {PartBool(&SimConfig::tuning, &BattleTuning::enableContinue),
          "the first game over of a game offers the continue dialog"}},
    };
    return members;
}

}  // namespace

bool ReadConfig(const engine::JsonValue& object, SimConfig& config, std::string& error) {
    if (!object.IsObject()) {
        error = "not a JSON object of tuning values";
        return false;
    }
    // Overrides go into a copy, so a bad member halfway through leaves the caller's config as it
    // was. Members the object doesn't name keep the values the caller passed in, which need not be
    // the defaults.
    SimConfig read = config;
    const std::vector<std::string>& keys = object.Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Which of two values was meant is anyone's guess.
        if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i), keys[i]) !=
            keys.begin() + static_cast<std::ptrdiff_t>(i)) {
            // The search covers only the keys before this one, so for a, b, a the error comes at
            // the third key.
            error = "\"" + keys[i] + "\" is given more than once";
            return false;
        }
        const auto member = Members().find(keys[i]);
        if (member == Members().end()) {
            // The map is ordered by name, so the list in the message comes out sorted.
            std::string known;
            for (const auto& [name, _] : Members())
                known += (known.empty() ? "" : ", ") + name;
            error = "unknown member \"" + keys[i] + "\" (known: " + known + ")";
            return false;
        }
        // The reader's words complete the sentence, as in: "playCount" is not a whole number from
        // 2 to 2147483647.
        if (std::string why = member->second.read(object.Items()[i], read); !why.empty()) {
            error = "\"" + keys[i] + "\" " + why;
            return false;
        }
    }
    // Checked after the loop because it concerns two members, which may come in either order or be
    // only partly overridden. With a windowGenMNMax of 40 already in the config, an object giving
    // just windowGenMN as 50 is refused; equal values pass.
    if (read.tuning.windowGenMNMax < read.tuning.windowGenMN) {
        error = "\"windowGenMNMax\" is below \"windowGenMN\"";
        return false;
    }
    config = read;
    return true;
}

std::string DescribeConfig() {
    // The help follows the order of ToJson, not the table's sorted one.
    const engine::JsonValue defaults = ToJson(SimConfig{});
    std::string out;
    for (std::size_t i = 0; i < defaults.Keys().size(); ++i) {
        const std::string& name = defaults.Keys()[i];
        out +=
            "  " + name + " = " + defaults.Items()[i].Dump() + "\n      " + Members().at(name).meaning + "\n";
    }
    return out;
}

bool LoadConfig(const std::string& path, SimConfig& config, std::string& error) {
    const engine::BoundedFileRead file = engine::ReadBoundedRegularFile(path, kLargestConfig);
    if (file.status == engine::BoundedFileRead::Status::Missing) {
        error = path + ": no such file";
        return false;
    }
    if (file.status != engine::BoundedFileRead::Status::Read) {
        error = path + ": " + file.problem;
        return false;
    }
    const engine::JsonValue::ParseResult parsed = engine::JsonValue::Parse(file.text);
    if (!parsed.ok) {
        error = path + ": not JSON (" + parsed.error + ")";
        return false;
    }
    // ReadConfig knows no path, so its message is given one here, like the other errors of this
    // function.
    if (!ReadConfig(parsed.value, config, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The names and value types are those the table reads, so ReadConfig can take this object back,
// provided the values are within its ranges.
engine::JsonValue ToJson(const SimConfig& c) {
    engine::JsonValue v = engine::JsonValue::Object();
    v.Set("playCount", c.playCount);
    v.Set("startCoins", c.startCoins);
    v.Set("watchContinueVideo", c.watchContinueVideo);
    v.Set("watchContinueVideoChance", c.watchContinueVideoChance);
    v.Set("watchGameOverVideo", c.watchGameOverVideo);
    v.Set("watchGameOverVideoChance", c.watchGameOverVideoChance);
    v.Set("useItems", c.bot.useItems);
    v.Set("removeCellAtFreeSlots", c.bot.removeCellAtFreeSlots);
    engine::JsonValue weights = engine::JsonValue::Array();
    for (int w : c.tuning.numberWeights)
        weights.Append(w);
    v.Set("numberWeights", std::move(weights));
    v.Set("windowGenMN", c.tuning.windowGenMN);
    v.Set("windowGenMNMax", c.tuning.windowGenMNMax);
    v.Set("windowGrowEvery", c.tuning.windowGrowEvery);
    v.Set("maxNumberFromCheckList", c.tuning.maxNumberFromCheckList);
    v.Set("itemPriceStart", c.tuning.itemPriceStart);
    v.Set("itemPriceFactor", c.tuning.itemPriceFactor);
    v.Set("enableContinue", c.tuning.enableContinue);
    return v;
}

}  // namespace hexfuse::sim
