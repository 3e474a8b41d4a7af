#include "platform/Json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Assert.h"

namespace engine {
namespace {

using Library = nlohmann::ordered_json;

JsonValue FromLibrary(const Library& node) {
    switch (node.type()) {
        case Library::value_t::boolean:
            return JsonValue(node.get<bool>());
        case Library::value_t::number_integer:
            return JsonValue(node.get<std::int64_t>());
        case Library::value_t::number_unsigned: {
            // Only values beyond the signed range arrive here as unsigned; keep their magnitude.
            const auto value = node.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return JsonValue(static_cast<std::int64_t>(value));
            return JsonValue(static_cast<double>(value));
        }
        case Library::value_t::number_float:
            return JsonValue(node.get<double>());
        case Library::value_t::string:
            return JsonValue(node.get<std::string>());
        case Library::value_t::array: {
            JsonValue array = JsonValue::Array();
            for (const auto& element : node)
                array.Append(FromLibrary(element));
            return array;
        }
        case Library::value_t::object: {
            JsonValue object = JsonValue::Object();
            for (const auto& [key, member] : node.items())
                object.Set(key, FromLibrary(member));
            return object;
        }
        default:
            return JsonValue();
    }
}

Library ToLibrary(const JsonValue& value) {
    switch (value.GetType()) {
        case JsonValue::Type::Null:
            return nullptr;
        case JsonValue::Type::Bool:
            return value.AsBool();
        case JsonValue::Type::Int:
            return value.AsInt();
        case JsonValue::Type::Double:
            return value.AsDouble();
        case JsonValue::Type::String:
            return value.AsString();
        case JsonValue::Type::Array: {
            Library array = Library::array();
            for (const auto& element : value.Items())
                array.push_back(ToLibrary(element));
            return array;
        }
        case JsonValue::Type::Object: {
            Library object = Library::object();
            for (std::size_t i = 0; i < value.Size(); ++i)
                object[value.Keys()[i]] = ToLibrary(value.Items()[i]);
            return object;
        }
    }
    return nullptr;
}

const JsonValue& Null() {
    static const JsonValue null;
    return null;
}

}  // namespace

JsonValue::ParseResult JsonValue::Parse(std::string_view text) {
    ParseResult result;
    try {
        result.value = FromLibrary(Library::parse(text));
        result.ok = true;
    } catch (const Library::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::string JsonValue::Dump() const {
    return ToLibrary(*this).dump(-1, ' ', false, Library::error_handler_t::replace);
}

std::int64_t JsonValue::AsInt(std::int64_t defaultValue) const {
    if (type_ == Type::Int)
        return int_;
    // 2^63 is the first double past the signed range; anything below it and integral converts exactly.
    constexpr double kPastRange = 9223372036854775808.0;
    if (type_ == Type::Double && std::trunc(double_) == double_ && double_ >= -kPastRange &&
        double_ < kPastRange)
        return static_cast<std::int64_t>(double_);
    return defaultValue;
}

double JsonValue::AsDouble(double defaultValue) const {
    if (type_ == Type::Int)
        return static_cast<double>(int_);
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

bool JsonValue::Has(std::string_view key) const {
    if (type_ != Type::Object)
        return false;
    for (const auto& k : keys_)
        if (k == key)
            return true;
    return false;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (type_ != Type::Object)
        return Null();
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return items_[i];
    return Null();
}

void JsonValue::Set(std::string_view key, JsonValue value) {
    if (type_ == Type::Null)
        type_ = Type::Object;
    ENGINE_ASSERT(type_ == Type::Object, "Set needs an object (or null); this value is a scalar or an array");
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
