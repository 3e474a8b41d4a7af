/*
 * Turns numbers into short display text, serves random draws from one shared generator, and does
 * small colour, vector and 2D segment arithmetic. The state kept between calls belongs to the
 * random part: the slot filled by UseRandom, and the fallback generator that Rand creates when it
 * finds the slot empty. Both short-number entry points end in AbbreviateNumberByThousands, which
 * picks the suffix and formats the quotient. The remaining functions work only on their arguments.
 */
#include "services/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace hexfuse {
namespace {

// The slot is built on the first call, so binding does not depend on the order in which static
// objects of different source files are initialised.
engine::ServiceSlot<engine::Random>& RandomSlot() {
    static engine::ServiceSlot<engine::Random> slot;
    return slot;
}

// Indexed by the power of one thousand. A signed 64-bit number reaches 10^18 at most, index 6.
constexpr const char* kThousandsSuffixes[] = {"", "K", "M", "B", "T", "P", "E"};

}  // namespace

MathUtil::RandomBinding MathUtil::UseRandom(engine::Random& random) {
    return RandomSlot().Bind(random);
}

engine::Random& MathUtil::Rand() {
    // The slot is looked up on every call, so a changed binding takes effect at the next draw.
    if (engine::Random* bound = RandomSlot().Get())
        return *bound;
    // Static so that successive draws advance through the sequence; a local generator would
    // restart at seed 0 and repeat its first value.
    static engine::Random fallback(0);
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Error(
            "MathUtil: no random generator is bound (MathUtil::UseRandom); drawing from seed 0");
    }
    return fallback;
}

std::string MathUtil::AbbreviateNumber(std::int64_t number) {
    std::string digits = std::to_string(number);
    // The sign counts as a character: 999999 and -12345 stay plain, while 1000000 goes on and
    // becomes "1.00M".
    if (digits.size() <= 6)
        return digits;
    return AbbreviateNumberByThousands(number, false);
}

std::string MathUtil::AbbreviateNumberWithRound(std::int32_t number) {
    return AbbreviateNumberByThousands(number, true);
}

std::string MathUtil::AbbreviateNumberByThousands(std::int64_t number, bool withRound) {
    // In float, as displayed, so 999,999,999 is already 1,000,000,000 here and shows as 1.00B.
    const float f = static_cast<float>(number);
    // The logarithm is exact at powers of ten; zero gives -inf and a negative number NaN, both of
    // which fail this test and show as plain digits.
    const double thousands = std::log10(static_cast<double>(f)) / 3.0;
    if (!(thousands >= 1))
        return std::to_string(number);
    // Truncation picks the suffix: 1,500,000 has a logarithm of about 6.18, a third of that is
    // 2.06, so n is 2 and v is 1.5, shown as "1.50M".
    const int n = static_cast<int>(thousands);
    ENGINE_ASSERT(n < static_cast<int>(std::size(kThousandsSuffixes)),
                  "a 64-bit number has at most 6 thousands");
    const float v = f / static_cast<float>(std::pow(10.0, 3 * n));
    if (withRound)
        return std::to_string(static_cast<std::int64_t>(v)) + kThousandsSuffixes[n];
    // v has 24 significant bits, so v x 100 is exact in a double and rounding it rounds v itself,
    // halves away from zero (1.125 shows as 1.13, where printf would round the tie to even).
    const auto hundredths = static_cast<std::int64_t>(std::round(static_cast<double>(v) * 100.0));
    // Cents below ten need a leading zero: 1,050,000 gives 105 hundredths, so 1 and 5, and must
    // read "1.05M" rather than "1.5M".
    const std::int64_t cents = hundredths % 100;
    return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents) +
           kThousandsSuffixes[n];
}

std::int32_t MathUtil::SaturatingAdd(std::int32_t a, std::int32_t b) {
    // Widened before adding, because signed 32-bit overflow is undefined. 2147483647 + 1 is
    // 2147483648 here and is clamped back to 2147483647, so the final cast loses nothing.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void MathUtil::SetSpriteRenderAlpha(engine::SpriteRenderer& spriteRenderer, float alpha) {
    spriteRenderer.SetColor(spriteRenderer.GetColor().WithAlpha(alpha));
}

void MathUtil::SetAlpha(engine::Graphic& img, float alpha) {
    img.SetColor(img.GetColor().WithAlpha(alpha));
}

float MathUtil::GetSign(float value) {
    return value / std::fabs(value);
}

float MathUtil::GetRandomSign() {
    // Takes one draw from the shared generator, so adding or removing a call shifts every later
    // draw of a seeded game.
    return Rand().Value() < 0.5f ? -1.f : 1.f;
}

engine::Vec3 MathUtil::Abs(engine::Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

engine::Vec3 MathUtil::Multi(engine::Vec3 a, engine::Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

engine::Vec2 MathUtil::Multi(engine::Vec2 a, engine::Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

void MathUtil::Swap(engine::Vec3& a, engine::Vec3& b) {
    std::swap(a, b);
}
void MathUtil::Swap(engine::Vec2& a, engine::Vec2& b) {
    std::swap(a, b);
}
void MathUtil::Swap(engine::Color& a, engine::Color& b) {
    std::swap(a, b);
}
void MathUtil::Swap(float& a, float& b) {
    std::swap(a, b);
}

bool MathUtil::CheckLineSegmentIntersection(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                            engine::Vec3 p4) {
    const engine::Vec2 a = (p2 - p1).xy();
    const engine::Vec2 b = (p3 - p4).xy();
    const engine::Vec2 c = (p1 - p3).xy();
    const float denominator = a.y * b.x - a.x * b.y;
    // Also true when either segment has no length, so a single point never counts as meeting
    // anything.
    if (denominator == 0)
        return false;
    // alpha / denominator is how far along p1-p2 the crossing lies, and beta / denominator how far
    // along p3-p4; the segments meet when both are within 0 to 1. Comparing against denominator
    // avoids the division, but a negative one turns the inequalities round. For (0,0)-(2,2) and
    // (0,2)-(2,0), denominator is -8 and alpha and beta are -4: halfway along both.
    const float alpha = b.y * c.x - b.x * c.y;
    const float beta = a.x * c.y - a.y * c.x;
    if (denominator > 0)
        return alpha >= 0 && alpha <= denominator && beta >= 0 && beta <= denominator;
    return alpha <= 0 && alpha >= denominator && beta <= 0 && beta >= denominator;
}

engine::Vec3 MathUtil::GetLineIntersectionPoint(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                                engine::Vec3 p4) {
    // A vertical line has no slope, so it is handled before any division by a difference in x.
    if (p1.x == p2.x) {
        if (p3.x == p4.x)
            return {};
        const float m2 = (p4.y - p3.y) / (p4.x - p3.x);
        return {p1.x, p3.y + m2 * (p1.x - p3.x), 0};
    }
    const float m1 = (p2.y - p1.y) / (p2.x - p1.x);
    if (p3.x == p4.x)
        return {p3.x, p1.y + m1 * (p3.x - p1.x), 0};
    const float m2 = (p4.y - p3.y) / (p4.x - p3.x);
    if (m1 == m2)
        return {};
    // Setting p1.y + m1 * (x - p1.x) equal to p3.y + m2 * (x - p3.x) and solving for x. With
    // slopes 1 through (0,0) and -1 through (0,2), x is 2 / 2 = 1 and the result is (1, 1, 0).
    const float x = (m1 * p1.x - m2 * p3.x + p3.y - p1.y) / (m1 - m2);
    return {x, p1.y + m1 * (x - p1.x), 0};
}

}  // namespace hexfuse
