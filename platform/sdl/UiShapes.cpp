/*
 * Builds the point lists that UI shapes are drawn from and cuts them down for partial fills. An
 * outline begins as a rectangle, a rounded rectangle or a ring; ClipRightOf and Sector take a
 * finished outline and return a new one, while Rotate changes the points in place. Both cuts work
 * along the screen's axes, so a shape that is also turned has to be cut first for its fill to turn
 * with it. No state is kept between calls.
 */
#include "platform/sdl/UiShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::UiShapes {
namespace {

constexpr float kTurn = 6.28318530717958647692f;

// Clockwise angle on screen from 12 o'clock, in [0, turn).
float AngleFromTop(Vec2 d) {
    // Swapping the arguments and negating y puts zero at the top: (1, 0), straight right, gives a
    // quarter turn, and (-1, 0) gives minus a quarter, lifted to three quarters below.
    const float a = std::atan2(d.x, -d.y);
    return a < 0 ? a + kTurn : a;
}

// Where the ray from centre at that angle leaves the polygon.
Vec2 RayExit(const std::vector<Vec2>& polygon, Vec2 centre, float angle) {
    const Vec2 dir{std::sin(angle), -std::cos(angle)};
    float best = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i] - centre;
        const Vec2 b = polygon[(i + 1) % polygon.size()] - centre;
        const Vec2 edge = b - a;
        // Solve a + edge * s = dir * t.
        const float denom = dir.x * edge.y - dir.y * edge.x;
        // A ray parallel to an edge has no single crossing with it; the neighbouring edges supply
        // the exit point.
        if (std::fabs(denom) < 1e-9f)
            continue;
        const float t = (a.x * edge.y - a.y * edge.x) / denom;
        const float s = (a.x * dir.y - a.y * dir.x) / denom;
        // The slack on s lets a ray through a corner hit despite rounding. Edges behind the centre
        // give a negative t and lose to the starting 0; with no hit at all the centre itself is
        // returned.
        if (s >= -1e-5f && s <= 1 + 1e-5f && t > best)
            best = t;
    }
    return centre + dir * best;
}

}  // namespace

std::vector<Vec2> Rectangle(Vec2 min, Vec2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

std::vector<Vec2> RoundedRectangle(Vec2 min, Vec2 max, float radius) {
    // At most half the shorter side, so arcs never overlap: a 100 x 40 box asked for radius 50
    // gets 20, and its short ends become half circles.
    radius = std::clamp(radius, 0.f, 0.5f * std::min(max.x - min.x, max.y - min.y));
    if (radius <= 0)
        return Rectangle(min, max);
    // About one segment per two pixels of arc keeps the curve smooth without a flood of triangles.
    const int segments = std::clamp(static_cast<int>(radius * kTurn / 4 / 2), 2, 32);
    const Vec2 centres[4] = {{max.x - radius, min.y + radius},
                             {max.x - radius, max.y - radius},
                             {min.x + radius, max.y - radius},
                             {min.x + radius, min.y + radius}};
    std::vector<Vec2> points;
    points.reserve(4 * (segments + 1));
    // Top right, bottom right, bottom left, top left: each arc a quarter turn further clockwise.
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, so the straight sides arise between one arc's last
        // point and the next one's first. Radius 12 has an arc of 18.8 pixels, hence 9 segments
        // and 40 points in all.
        for (int i = 0; i <= segments; ++i) {
            const float angle = kTurn / 4 * (corner + static_cast<float>(i) / segments);
            points.push_back(centres[corner] + Vec2{std::sin(angle), -std::cos(angle)} * radius);
        }
    }
    return points;
}

std::vector<Vec2> RoundedRing(Vec2 min, Vec2 max, float radius, float width) {
    const float half = 0.5f * std::min(max.x - min.x, max.y - min.y);
    width = std::clamp(width, 0.f, half);
    // A radius of at least the width keeps the inner radius from going negative; when they are
    // equal, the inner points of a corner all fall on its centre.
    radius = std::clamp(radius, width, std::max(width, half));
    const int segments = std::clamp(static_cast<int>(radius * kTurn / 4 / 2), 2, 32);
    const Vec2 centres[4] = {{max.x - radius, min.y + radius},
                             {max.x - radius, max.y - radius},
                             {min.x + radius, max.y - radius},
                             {min.x + radius, min.y + radius}};
    std::vector<Vec2> points;
    points.reserve(8 * (segments + 1));
    // Both outlines share the corner centres, so the band keeps its width round the corners.
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            const float angle = kTurn / 4 * (corner + static_cast<float>(i) / segments);
            const Vec2 ray{std::sin(angle), -std::cos(angle)};
            points.push_back(centres[corner] + ray * radius);
            points.push_back(centres[corner] + ray * (radius - width));
        }
    }
    return points;
}

std::vector<Vec2> ClipRightOf(const std::vector<Vec2>& polygon, float cutX) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        const bool aIn = a.x <= cutX, bIn = b.x <= cutX;
        if (aIn)
            out.push_back(a);
        // The ends lie on different sides of the cut, so b.x - a.x cannot be 0. A box from x 0 to
        // 100 cut at 30 gains points at 30 on its top and bottom edges.
        if (aIn != bIn)
            out.push_back(Lerp(a, b, (cutX - a.x) / (b.x - a.x)));
    }
    return out;
}

std::vector<Vec2> Sector(const std::vector<Vec2>& polygon, Vec2 centre, float fraction) {
    fraction = Clamp01(fraction);
    if (fraction <= 0 || polygon.empty())
        return {};
    const float sweep = fraction * kTurn;
    struct Corner {
        float angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (Vec2 p : polygon) {
        const float angle = AngleFromTop(p - centre);
        // Corners exactly on the starting or ending ray are left out, since RayExit adds those
        // points itself.
        if (angle > 0 && angle < sweep)
            corners.push_back({angle, p});
    }
    // The polygon may start anywhere (Rectangle starts top left, at 315 degrees), but the fan
    // needs its points in clockwise order.
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    std::vector<Vec2> fan{centre, RayExit(polygon, centre, 0)};
    for (const Corner& c : corners)
        fan.push_back(c.point);
    // A quarter of a 100 x 100 box gives the centre (50, 50), then (50, 0), (100, 0) and (100,
    // 50). For a full turn this point meets the first exit again and closes the fan.
    fan.push_back(RayExit(polygon, centre, sweep));
    return fan;
}

void Rotate(std::vector<Vec2>& points, Vec2 pivot, float degrees) {
    if (degrees == 0)
        return;
    // With y down the usual rotation matrix turns clockwise: at 90 degrees (1, 0) becomes (0, 1),
    // right becomes down.
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    for (Vec2& p : points) {
        const Vec2 d = p - pivot;
        p = pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
}

}  // namespace engine::UiShapes
