// The JSON value the saved game is read and written with: bad text is reported, not thrown; values
// keep their kind and exact integers through a round trip; reads of the wrong kind give the default.
#include <gtest/gtest.h>

#include <limits>

#include "platform/Json.h"

using engine::JsonValue;

namespace {

// Values are built or parsed, written with Dump and read back with Parse, and the checks look at
// what survives. Parse hands back ok, error and value together, so the tests ask for ok before
// they use the value. The later tests read through the As functions with a default chosen to
// differ from the real content where the two could be confused.
TEST(Json, BadTextIsReportedInTheResult) {
    for (const char* text : {"", "{", "[1,]", "{\"a\":}", "nul", "{\"a\":1} trailing", "'single'"}) {
        SCOPED_TRACE(text);
        const auto parsed = JsonValue::Parse(text);
        EXPECT_FALSE(parsed.ok);
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_TRUE(parsed.value.IsNull());
    }
}

TEST(Json, ADocumentSurvivesARoundTrip) {
    JsonValue board = JsonValue::Array();
    board.Append(JsonValue::Array());
    board.Append(3);
    JsonValue doc;
    doc.Set("score", std::numeric_limits<std::int64_t>::max());
    doc.Set("ratio", 0.1);
    doc.Set("tutorial", false);
    doc.Set("name", "quote \" and é");
    doc.Set("none", nullptr);
    doc.Set("board", board);
    doc.Set("score", std::int64_t{9007199254740993});  // 2^53 + 1: lost if integers went through a double

    const auto parsed = JsonValue::Parse(doc.Dump());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.value, doc);
    // "score" is set twice, yet it is listed once and still first: a second Set replaces the value
    // and keeps the key's place.
    EXPECT_EQ(parsed.value.Keys(),
              (std::vector<std::string>{"score", "ratio", "tutorial", "name", "none", "board"}));
    EXPECT_EQ(parsed.value["score"].AsInt(), 9007199254740993);
}

TEST(Json, UnsignedNumbersKeepTheirFullRange) {
    struct Case {
        std::uint64_t value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {9223372036854775807ull, "9223372036854775807"},
        {9223372036854775808ull, "9223372036854775808"},
        {18446744073709551615ull, "18446744073709551615"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue v = JsonValue::Unsigned(c.value);
        EXPECT_EQ(v.Dump(), c.text);
        const auto parsed = JsonValue::Parse(c.text);
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(parsed.value, v);
        EXPECT_EQ(parsed.value.AsUnsigned(7), c.value);
        EXPECT_TRUE(parsed.value.IsNumber());
    }
    // The default 7 tells a refused read from a wrapped one, which would give
    // 18446744073709551615.
    EXPECT_EQ(JsonValue(-1).AsUnsigned(7), 7u);
    EXPECT_EQ(JsonValue::Unsigned(18446744073709551615ull).AsInt(-1), -1);
}

TEST(Json, ReadsOfTheWrongKindGiveTheDefault) {
    const auto parsed = JsonValue::Parse(R"({"i":7,"whole":3.0,"half":2.5,"s":"7","b":true,"a":[1]})");
    ASSERT_TRUE(parsed.ok);
    const JsonValue& v = parsed.value;
    EXPECT_EQ(v["i"].AsInt(-1), 7);
    EXPECT_EQ(v["whole"].AsInt(-1), 3);
    // 3.0 is whole and reads as 3, but 2.5 gives the default instead of being cut to 2.
    EXPECT_EQ(v["half"].AsInt(-1), -1);
    EXPECT_EQ(v["s"].AsInt(-1), -1);
    EXPECT_EQ(v["missing"].AsInt(-1), -1);
    EXPECT_EQ(v["i"].AsString("d"), "d");
    EXPECT_EQ(v["b"].AsInt(-1), -1);
    EXPECT_TRUE(v["b"].AsBool(false));
    EXPECT_DOUBLE_EQ(v["i"].AsDouble(), 7.0);
    EXPECT_TRUE(v["a"].At(1).IsNull());
    // Looking up a key in a number yields null, so a chain of lookups needs no check between its
    // steps.
    EXPECT_TRUE(v["i"]["nested"].IsNull());
    EXPECT_TRUE(v.At(0).IsNull());
}

TEST(Json, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
    const JsonValue bad(std::string("ok \xff\xfe end"));
    const auto parsed = JsonValue::Parse(bad.Dump());
    ASSERT_TRUE(parsed.ok);
    // Neither \xff nor \xfe can occur in UTF-8; each is replaced by U+FFFD, the bytes EF BF BD,
    // hence two marks.
    EXPECT_EQ(parsed.value.AsString(), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
}

}  // namespace
