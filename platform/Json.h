#pragma once
// A JSON document as a plain value tree: null, booleans, 64-bit integers (signed, and unsigned above the
// signed range), doubles, strings, arrays and objects (members kept in insertion order). Parsing reports
// failure in its result instead of throwing; reading a member or an element that is absent, or of another
// type, gives the caller's default.
//
// Parsing refuses text nested deeper than kMaxDepth, reads a number beyond the range of a double as null
// (as Dump writes one), and keeps repeated member names in order, a lookup finding the first.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValue {
public:
    enum class Type { Null, Bool, Int, UInt, Double, String, Array, Object };

    struct ParseResult;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : type_(Type::Bool), bool_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonValue(T value)
        : type_(Type::Int), int_(static_cast<std::int64_t>(value)) {}
    JsonValue(double value) : type_(Type::Double), double_(value) {}
    JsonValue(const char* value) : type_(Type::String), string_(value) {}
    JsonValue(std::string value) : type_(Type::String), string_(std::move(value)) {}
    // A whole number of the full unsigned 64-bit range (a seed, a hash): an Int when it fits one, a
    // UInt above; the constructor from an integer would wrap such a value into a negative one.
    static JsonValue Unsigned(std::uint64_t value);
    static JsonValue Array() { return JsonValue(Type::Array); }
    static JsonValue Object() { return JsonValue(Type::Object); }

    // Far deeper than any document of ours, far shallower than what exhausts a stack.
    static constexpr int kMaxDepth = 128;

    static ParseResult Parse(std::string_view text);
    // Compact text. Strings that are not valid UTF-8 have their bad bytes replaced by U+FFFD; a double
    // that is not finite is written as null, as JSON has no such numbers.
    std::string Dump() const;

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsInt() const { return type_ == Type::Int; }
    bool IsNumber() const { return type_ == Type::Int || type_ == Type::UInt || type_ == Type::Double; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    bool AsBool(bool defaultValue = false) const { return IsBool() ? bool_ : defaultValue; }
    // An integer, or a double with no fractional part that fits in 64 bits.
    std::int64_t AsInt(std::int64_t defaultValue = 0) const;
    // An Int that is not negative, or a UInt.
    std::uint64_t AsUnsigned(std::uint64_t defaultValue = 0) const;
    double AsDouble(double defaultValue = 0) const;
    std::string AsString(const std::string& defaultValue = "") const {
        return IsString() ? string_ : defaultValue;
    }

    // Elements of an array or members of an object; 0 for any other type.
    std::size_t Size() const { return items_.size(); }
    // The elements of an array, or the member values of an object in the order of Keys().
    const std::vector<JsonValue>& Items() const { return items_; }
    // The element at index, or null when out of range or not an array.
    const JsonValue& At(std::size_t index) const;
    // Turns null into an empty array first, so a document can be built by appending.
    void Append(JsonValue value);

    bool Has(std::string_view key) const;
    // The member of that name, or null when absent or not an object.
    const JsonValue& operator[](std::string_view key) const;
    // Replaces the member of that name or adds it at the end; turns null into an empty object first.
    void Set(std::string_view key, JsonValue value);
    // Adds a member at the end without looking for one of that name: for building from unique keys.
    void AppendMember(std::string key, JsonValue value);
    // Member names of an object, in order; empty for any other type.
    const std::vector<std::string>& Keys() const { return keys_; }

    bool operator==(const JsonValue& other) const = default;

private:
    explicit JsonValue(Type type) : type_(type) {}

    Type type_ = Type::Null;
    bool bool_ = false;
    // An Int, or the bits of a UInt: a value is copied often, so it keeps one word for both.
    std::int64_t int_ = 0;
    double double_ = 0;
    std::string string_;
    // Array elements, or object member values in the order of keys_ (two vectors rather than pairs,
    // because a vector may hold the class while it is still incomplete).
    std::vector<JsonValue> items_;
    std::vector<std::string> keys_;
};

struct JsonValue::ParseResult {
    JsonValue value;
    bool ok = false;
    std::string error;  // what the parser said, for a log line; empty when ok
};

}  // namespace engine
