#pragma once
// Small helpers of the game: random shuffles and picks, number abbreviation for display, saturating
// sums, colour codes, alpha setters, signs, component-wise vector operations, swaps and 2D segment
// intersection.
//
// MathUtil is a static class and has no engine of its own: every random draw comes from the generator
// that the app binds with UseRandom at start (engine.GetRandom(), seeded by --seed), so one seed gives
// one game. Tests bind their own engine's generator the same way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Assert.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/services/ServiceSlot.h"

namespace engine {
class SpriteRenderer;
class Graphic;
}  // namespace engine

namespace hexfuse {

class MathUtil {
public:
    using RandomBinding = engine::ServiceSlot<engine::Random>::Binding;

    // Keep the returned binding for as long as the generator lives.
    static RandomBinding UseRandom(engine::Random& random);
    // The bound generator. With none bound it logs one error and falls back to a generator of its own
    // with seed 0, so a forgotten binding shows in the log rather than as a crash.
    static engine::Random& Rand();

    // A new list with the elements of input in uniformly random order; input is unchanged. Position p
    // takes the element at a random one of the indices not yet taken, drawn from the remaining count.
    template <class T>
    static std::vector<T> GetShuffle(const std::vector<T>& input) {
        std::vector<std::size_t> remaining(input.size());
        for (std::size_t i = 0; i < remaining.size(); ++i)
            remaining[i] = i;
        std::vector<T> result;
        result.reserve(input.size());
        while (!remaining.empty()) {
            const auto j = static_cast<std::size_t>(Rand().Range(0, static_cast<int>(remaining.size())));
            result.push_back(input[remaining[j]]);
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(j));
        }
        return result;
    }

    // A uniformly random element. An empty list has none to give: T{} without a draw.
    template <class T>
    static T GetRandomItem(const std::vector<T>& list) {
        ENGINE_ASSERT(!list.empty(), "GetRandomItem needs at least one element to pick from");
        if (list.empty())
            return T{};
        return list[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(list.size())))];
    }

    // The plain digits when they take at most 6 characters (sign included), else "1.23M" style.
    static std::string AbbreviateNumber(std::int64_t number);
    // "1K", "1M": the abbreviated value truncated to a whole number.
    static std::string AbbreviateNumberWithRound(std::int32_t number);
    // Divides by the largest power of one thousand that fits (suffix K, M, B, T, P, E), working in
    // 32-bit floats as displayed numbers always have; below 1,000 and for negative numbers the plain
    // digits. withRound truncates the quotient, otherwise it has two decimals, half away from zero.
    static std::string AbbreviateNumberByThousands(std::int64_t number, bool withRound);

    // a + b, stopping at the ends of the 32-bit range rather than wrapping: for the stored counts, which
    // a long life (or an edited preferences file) can bring to the top.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

    // "#RRGGBB", also "#RGB", "#RGBA" and "#RRGGBBAA" (alpha 1 when not given). A code that does not
    // parse gives opaque magenta, so a typo in a colour table is plain to see on screen.
    static constexpr engine::Color GetColorFromString(std::string_view code);

    // Replace the alpha of the colour and keep red, green and blue.
    static void SetSpriteRenderAlpha(engine::SpriteRenderer& spriteRenderer, float alpha);
    static void SetAlpha(engine::Graphic& img, float alpha);

    // value / |value|: 1, -1, and not-a-number for zero.
    static float GetSign(float value);
    // -1 or 1 with equal chance.
    static float GetRandomSign();

    static engine::Vec3 Abs(engine::Vec3 v);
    static engine::Vec3 Multi(engine::Vec3 a, engine::Vec3 b);
    static engine::Vec2 Multi(engine::Vec2 a, engine::Vec2 b);

    static void Swap(engine::Vec3& a, engine::Vec3& b);
    static void Swap(engine::Vec2& a, engine::Vec2& b);
    static void Swap(engine::Color& a, engine::Color& b);
    static void Swap(float& a, float& b);

    // Whether segment p1-p2 meets segment p3-p4 in the x/y plane. Touching end points count; parallel
    // and collinear segments never do, even when they overlap.
    static bool CheckLineSegmentIntersection(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                             engine::Vec3 p4);
    // Where the lines through p1, p2 and through p3, p4 cross in the x/y plane, z = 0. Parallel lines
    // (two vertical ones included) give the zero vector, which a caller cannot tell from a crossing at
    // the origin.
    static engine::Vec3 GetLineIntersectionPoint(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                                 engine::Vec3 p4);

private:
    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
};

constexpr engine::Color MathUtil::GetColorFromString(std::string_view code) {
    constexpr engine::Color kUnparsed{1, 0, 1, 1};
    if (code.empty() || code[0] != '#')
        return kUnparsed;
    const std::string_view digits = code.substr(1);
    const std::size_t length = digits.size();
    if (length != 3 && length != 4 && length != 6 && length != 8)
        return kUnparsed;
    // One digit per channel in the short forms ("#f80" is "#ff8800"), two in the long ones.
    const std::size_t perChannel = length <= 4 ? 1 : 2;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c < length / perChannel; ++c) {
        int value = 0;
        for (std::size_t d = 0; d < perChannel; ++d) {
            const int digit = HexDigit(digits[c * perChannel + d]);
            if (digit < 0)
                return kUnparsed;
            value = value * 16 + digit;
        }
        if (perChannel == 1)
            value *= 17;
        channels[c] = static_cast<float>(value) / 255.f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace hexfuse
