/*
 * Reads JSON text into a value tree and writes it back, leaving tokens and escapes to the nlohmann
 * library. Parse first scans the raw text for depth and for numbers too large for a double, then
 * lets the library's parser send events to Builder, which assembles the tree. Dump walks the tree
 * recursively and appends to one string. Lookups that find nothing share a single static null, so
 * they can return references.
 */
#include "platform/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Assert.h"

namespace engine {
namespace {

using Library = nlohmann::ordered_json;

// Builds the document straight from the parser's events: the library's own ordered object looks each key
// up on insertion, which makes a file of many keys quadratic to read.
class Builder {
public:
    using number_integer_t = Library::number_integer_t;
    using number_unsigned_t = Library::number_unsigned_t;
    using number_float_t = Library::number_float_t;
    using string_t = Library::string_t;
    using binary_t = Library::binary_t;

    bool null() { return Add(JsonValue()); }
    bool boolean(bool value) { return Add(JsonValue(value)); }
    bool number_integer(number_integer_t value) { return Add(JsonValue(value)); }
    // The parser reports integers without a minus sign here, so a plain 5 still becomes an Int;
    // only values above the signed range become a UInt.
    bool number_unsigned(number_unsigned_t value) { return Add(JsonValue::Unsigned(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(JsonValue(value)); }
    bool string(string_t& value) { return Add(JsonValue(std::move(value))); }
    // JSON text has no binary values; the parser's interface requires the method all the same.
    bool binary(binary_t&) { return Add(JsonValue()); }
    bool start_object(std::size_t) { return Open(JsonValue::Object()); }
    bool key(string_t& name) {
        // The name waits in the slot of the innermost open object until its value is complete,
        // however deeply that value nests.
        keys_.back() = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::Array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Keeps the message for ParseResult; returning false stops the parser.
        error_ = e.what();
        return false;
    }

    JsonValue& Root() { return root_; }
    const std::string& Error() const { return error_; }

private:
    // Puts a finished value where it belongs: at the root when nothing is open, otherwise at the
    // end of the innermost container. Members are appended without a lookup, which is how repeated
    // names survive.
    bool Add(JsonValue value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        JsonValue& parent = open_.back();
        if (parent.IsObject())
            parent.AppendMember(std::move(keys_.back()), std::move(value));
        else
            parent.Append(std::move(value));
        return true;
    }
    bool Open(JsonValue container) {
        open_.push_back(std::move(container));
        // Every container gets a key slot, arrays too, so that open_ and keys_ stay the same
        // length and back() of both means the same container.
        keys_.emplace_back();
        return true;
    }
    // A container joins its parent only once complete. For {"a":[1]} the array closes with 1
    // inside, both stacks drop back to the object, and Add files the array under the waiting "a".
    bool Close() {
        JsonValue done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return Add(std::move(done));
    }

    JsonValue root_;
    std::vector<JsonValue> open_;
    std::vector<std::string> keys_;
    std::string error_;
};

// One pass over the text outside its strings: how deeply it nests, and which number literals lie beyond
// the range of a double (1e400, an integer of 400 digits). Those read as null, as Dump writes a number
// that is not finite, so that one such member does not make the rest of a document unreadable.
struct Scan {
    int depth = 0;
    std::string tolerant;  // the text with those numbers replaced; empty when there were none
};

Scan ScanText(std::string_view text) {
    Scan scan;
    int depth = 0;
    bool inString = false;
    // End of the part of text already carried over to tolerant; 0 means nothing has been replaced,
    // since a replacement ends past at least one character.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Records the deepest level reached, not the level at the end.
            scan.depth = std::max(scan.depth, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            // strchr also matches the terminating zero of its list, so a zero byte in the text
            // needs its own test.
            while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) && text[end] != '\0')
                ++end;
            const std::string literal(text.substr(i, end - i));
            // Only the range is judged here; a malformed literal such as "1-2" is left in place
            // for the parser to reject. In [1e400,2] the literal reads as infinity, "[" and "null"
            // are appended, copied becomes 6, and the tail makes it [null,2].
            if (!std::isfinite(std::strtod(literal.c_str(), nullptr))) {
                scan.tolerant.append(text.substr(copied, i - copied));
                scan.tolerant += "null";
                copied = end;
            }
            // The loop's own increment then lands on the first character after the literal.
            i = end - 1;
        }
    }
    if (copied > 0)
        scan.tolerant.append(text.substr(copied));
    return scan;
}

void DumpTo(const JsonValue& value, std::string& out) {
    switch (value.GetType()) {
        case JsonValue::Type::Null:
            out += "null";
            return;
        case JsonValue::Type::Bool:
            out += value.AsBool() ? "true" : "false";
            return;
        case JsonValue::Type::Int:
            out += std::to_string(value.AsInt());
            return;
        case JsonValue::Type::UInt:
            out += std::to_string(value.AsUnsigned());
            return;
        case JsonValue::Type::Double:
            // The library writes 1.0 as "1.0", not "1", so a whole double reads back as a Double
            // rather than an Int.
            out += std::isfinite(value.AsDouble()) ? Library(value.AsDouble()).dump() : "null";
            return;
        case JsonValue::Type::String:
            // With the replace handler bad UTF-8 does not throw, as it would under the library's
            // default; the false leaves non-ASCII characters unescaped.
            out += Library(value.AsString()).dump(-1, ' ', false, Library::error_handler_t::replace);
            return;
        case JsonValue::Type::Array:
            out += '[';
            for (std::size_t i = 0; i < value.Size(); ++i) {
                if (i > 0)
                    out += ',';
                DumpTo(value.Items()[i], out);
            }
            out += ']';
            return;
        case JsonValue::Type::Object:
            out += '{';
            for (std::size_t i = 0; i < value.Size(); ++i) {
                if (i > 0)
                    out += ',';
                out += Library(value.Keys()[i]).dump(-1, ' ', false, Library::error_handler_t::replace);
                out += ':';
                DumpTo(value.Items()[i], out);
            }
            out += '}';
            return;
    }
}

// One shared instance that outlives every caller, so At and operator[] can return a reference when
// there is nothing to find.
const JsonValue& Null() {
    static const JsonValue null;
    return null;
}

}  // namespace

JsonValue::ParseResult JsonValue::Parse(std::string_view text) {
    ParseResult result;
    const Scan scan = ScanText(text);
    // Refused before anything is built: a value tree that deep would take as deep a stack to take apart.
    if (scan.depth > kMaxDepth) {
        result.error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return result;
    }
    Builder builder;
    // A view of either the caller's text or scan's copy; scan must stay alive until parsing ends.
    const std::string_view tolerant = scan.tolerant.empty() ? text : std::string_view(scan.tolerant);
    try {
        // An exception leaves ok at its initial false, and the handler stores its message where an
        // ordinary parse error would go.
        result.ok = Library::sax_parse(tolerant, &builder);
    } catch (const Library::exception& e) {
        builder.parse_error(0, "", e);
    }
    if (!result.ok) {
        result.error = builder.Error().empty() ? "not JSON" : builder.Error();
        return result;
    }
    result.value = std::move(builder.Root());
    return result;
}

std::string JsonValue::Dump() const {
    std::string out;
    DumpTo(*this, out);
    return out;
}

std::int64_t JsonValue::AsInt(std::int64_t defaultValue) const {
    if (type_ == Type::Int)
        return int_;
    // 2^63 is the first double past the signed range; anything below it and integral converts exactly.
    constexpr double kPastRange = 9223372036854775808.0;
    // 3.0 gives 3, while 3.5 and NaN fail the trunc test and infinities fail the range test. A
    // UInt also falls through to the default, being too large by definition.
    if (type_ == Type::Double && std::trunc(double_) == double_ && double_ >= -kPastRange &&
        double_ < kPastRange)
        return static_cast<std::int64_t>(double_);
    return defaultValue;
}

JsonValue JsonValue::Unsigned(std::uint64_t value) {
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return JsonValue(static_cast<std::int64_t>(value));
    JsonValue v(Type::UInt);
    // Stores the bits unchanged: 2^63 is held as the lowest int64, and the type tells readers to
    // cast it back.
    v.int_ = static_cast<std::int64_t>(value);
    return v;
}

std::uint64_t JsonValue::AsUnsigned(std::uint64_t defaultValue) const {
    if (type_ == Type::Int && int_ >= 0)
        return static_cast<std::uint64_t>(int_);
    // A Double gives the default even when it is whole, unlike in AsInt.
    return type_ == Type::UInt ? static_cast<std::uint64_t>(int_) : defaultValue;
}

double JsonValue::AsDouble(double defaultValue) const {
    if (type_ == Type::Int)
        return static_cast<double>(int_);
    // Without the inner cast 2^63 would come out negative. Integers beyond 2^53 may be rounded.
    if (type_ == Type::UInt)
        return static_cast<double>(static_cast<std::uint64_t>(int_));
    if (type_ == Type::Double)
        return double_;
    return defaultValue;
}

const JsonValue& JsonValue::At(std::size_t index) const {
    return type_ == Type::Array && index < items_.size() ? items_[index] : Null();
}

void JsonValue::Append(JsonValue value) {
    if (type_ == Type::Null)
        type_ = Type::Array;
    ENGINE_ASSERT(type_ == Type::Array,
                  "Append needs an array (or null); this value is a scalar or an object");
    items_.push_back(std::move(value));
}

// Tells a member that holds null from one that is absent, which operator[] cannot.
bool JsonValue::Has(std::string_view key) const {
    if (type_ != Type::Object)
        return false;
    for (const auto& k : keys_)
        if (k == key)
            return true;
    return false;
}

// The reference points into items_, so adding a member to this object may invalidate it.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (type_ != Type::Object)
        return Null();
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return items_[i];
    return Null();
}

void JsonValue::AppendMember(std::string key, JsonValue value) {
    if (type_ == Type::Null)
        type_ = Type::Object;
    ENGINE_ASSERT(type_ == Type::Object,
                  "AppendMember needs an object (or null); this value is a scalar or an array");
    // keys_ and items_ grow together, since a member's name and value share an index.
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

void JsonValue::Set(std::string_view key, JsonValue value) {
    if (type_ == Type::Null)
        type_ = Type::Object;
    ENGINE_ASSERT(type_ == Type::Object, "Set needs an object (or null); this value is a scalar or an array");
    // A replaced member keeps its place in the order; with repeated names only the first is
    // changed, the one lookups find.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return;
        }
    }
    keys_.emplace_back(key);
    items_.push_back(std::move(value));
}

}  // namespace engine
