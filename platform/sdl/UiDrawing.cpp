/*
 * Draws the interface's graphics through the SDL renderer, in the order Ui::DrawOrder gives. Draw
 * has Place turn each graphic's rectangle into a screen box with y down, a rotation and a gathered
 * scale, then passes it to the image or the text path. DrawImage picks the simplest way that can
 * show the image: a ring, bands with corner discs, a baked copy, a stretched copy, or else a
 * polygon of triangles. The ring and the polygon share the vertex and index buffers, which each
 * refills before drawing, so nothing in them outlasts a call.
 */
#include "platform/sdl/UiDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/sdl/SdlColor.h"
#include "platform/sdl/TextDrawing.h"
#include "platform/sdl/UiShapes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"

namespace engine {
namespace {

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

void FillRect(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color) {
    // The bands of DrawRounded come out with no width or height, or a negative one, when the fill
    // cuts them off or the corners take all the room.
    if (rect.w <= 0 || rect.h <= 0)
        return;
    // SDL applies the alpha according to the renderer's draw blend mode, which is left as it was
    // found.
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &rect);
}

}  // namespace

void UiDrawing::Draw(Engine& engine) {
    for (Graphic* graphic : Ui::DrawOrder(engine)) {
        auto* rect = graphic->gameObject().GetComponent<RectTransform>();
        Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        // Without a canvas there is no mapping to the screen, so the graphic is skipped.
        if (!canvas)
            continue;
        const ScreenBox box = Place(*rect, *canvas);
        if (auto* image = dynamic_cast<Image*>(graphic))
            DrawImage(*image, box, canvas->ScaleFactor());
        else if (auto* text = dynamic_cast<Text*>(graphic))
            DrawText(*text, box, canvas->ScaleFactor());
    }
}

UiDrawing::ScreenBox UiDrawing::Place(const RectTransform& rect, const Canvas& canvas) const {
    const UiBox box = rect.WorldBox();
    // Canvas space has y up: its bottom-left corner is the screen box's lower left.
    const Vec2 bottomLeft = canvas.CanvasToScreen(box.min);
    const Vec2 topRight = canvas.CanvasToScreen(box.max);
    // The same chain of scales that WorldBox applies, for what scales with the box (text, corners).
    Vec2 scale{1, 1};
    for (const GameObject* o = &rect.gameObject(); o; o = o->Parent()) {
        if (!o->GetComponent<RectTransform>())
            continue;
        // Sizes only: a mirrored object (scale -1) counts as 1. A label at 0.5 inside a panel at 2
        // ends up at 1.
        const Vec3 s = o->transform().LocalScale();
        scale = {scale.x * std::fabs(s.x), scale.y * std::fabs(s.y)};
        // Checked after multiplying, so the nearest canvas's own scale counts and nothing above it
        // does.
        if (o->GetComponent<Canvas>())
            break;
    }
    // Canvas angles turn counter-clockwise with y up; the screen's clockwise with y down.
    return {{bottomLeft.x, topRight.y}, {topRight.x, bottomLeft.y}, -box.rotation, scale};
}

void UiDrawing::DrawImage(const Image& image, const ScreenBox& box, float canvasScale) {
    const float alpha = image.EffectiveAlpha();
    if (alpha <= 0)
        return;
    const SDL_Color color = ToSdlColor(image.GetColor(), alpha);
    const FillMethod method = image.Fill();
    const float fill = method == FillMethod::None ? 1 : image.FillAmount();
    if (fill <= 0)
        return;
    const float horizontalFill = method == FillMethod::Horizontal ? fill : 1;

    // The smaller axis decides, so corners stay circular in a box scaled unevenly: radius 10 at
    // canvas scale 1.5 and box scale (2, 1) gives 15.
    const float radius = image.CornerRadius() * canvasScale * std::min(box.scale.x, box.scale.y);
    SDL_Texture* texture = nullptr;
    std::vector<Vec2> polygon;
    if (image.OutlineWidth() > 0) {
        DrawRing(box, radius, image.OutlineWidth() * canvasScale * std::min(box.scale.x, box.scale.y), color);
        return;
    }
    // Corners under half a pixel count as square. Rounded images are drawn in plain colour, as the
    // texture stays null on this branch.
    if (radius >= 0.5f) {
        // The bands and corner copies are upright rectangles, so a turned box or a radial fill
        // needs the polygon instead.
        if (method != FillMethod::Radial && box.degrees == 0) {
            DrawRounded(box, radius, horizontalFill, color);
            return;
        }
        polygon = UiShapes::RoundedRectangle(box.min, box.max, radius);
    } else {
        if (image.GetSprite() && box.degrees == 0 && horizontalFill >= 1 && method != FillMethod::Radial) {
            // Both edges are rounded and the width taken between them, so boxes sharing an edge
            // meet exactly: 10.4 to 20.6 becomes 10 to 21, 11 wide, where rounding the width
            // itself would give 10.
            const SDL_Rect target{Round(box.min.x), Round(box.min.y), Round(box.max.x) - Round(box.min.x),
                                  Round(box.max.y) - Round(box.min.y)};
            if (const SpriteTexture baked =
                    textures_.GetBaked(*image.GetSprite(), {target.w, target.h}, color);
                baked.texture) {
                // The colour is already in the baked pixels; tinting with it again would darken
                // them, so only the alpha is applied.
                TintSprite(baked, {255, 255, 255, color.a});
                SDL_RenderCopy(renderer_, baked.texture, nullptr, &target);
                return;
            }
        }
        const SpriteTexture sprite =
            image.GetSprite() ? textures_.Get(*image.GetSprite(), box.max - box.min) : SpriteTexture{};
        if (sprite.texture && method != FillMethod::Radial) {
            DrawStretched(sprite, box, horizontalFill, color);
            return;
        }
        // Null here when there is no sprite or its file cannot be drawn: the polygon is then
        // filled with the plain colour.
        texture = sprite.texture;
        polygon = UiShapes::Rectangle(box.min, box.max);
    }
    // Cut before DrawPolygon turns the points, so the edge turns with the box. A box from 20 to
    // 120 filled to 0.25 is cut at 45.
    if (method == FillMethod::Horizontal)
        polygon = UiShapes::ClipRightOf(polygon, box.min.x + (box.max.x - box.min.x) * fill);
    else if (method == FillMethod::Radial)
        polygon = UiShapes::Sector(polygon, box.Center(), fill);
    DrawPolygon(polygon, box, texture, color);
}

void UiDrawing::DrawText(const Text& text, const ScreenBox& box, float canvasScale) {
    const float alpha = text.EffectiveAlpha();
    // The scales are divisors below, so a box shrunk to nothing must leave here.
    if (alpha <= 0 || box.scale.x <= 0 || box.scale.y <= 0)
        return;
    // Screen size, scale included. A box 300 wide at scale 1.5 wraps its text at 200, and drawing
    // at 1.5 fills the 300 again.
    const Vec2 size = box.max - box.min;
    // The texture is made at the unscaled size and scaled when drawn, so a text popping in by a tween
    // keeps one texture.
    const TextStyle style{Round(text.FontSize() * canvasScale), text.Bold(), text.Align(),
                          Round(size.x / box.scale.x), Round(size.y / box.scale.y)};
    text_.Draw(text.GetText(), style, {box.min.x, box.min.y, size.x, size.y}, box.scale, box.degrees,
               ToSdlColor(text.GetColor(), alpha));
}

void UiDrawing::DrawStretched(const SpriteTexture& sprite, const ScreenBox& box, float fill,
                              SDL_Color color) {
    // The texture's size may differ from the box's, so the fill is taken from each separately: at
    // 0.3, a 200-pixel texture gives 60 columns, drawn over 30 pixels of a 100-pixel box.
    int width = 0, height = 0;
    SDL_QueryTexture(sprite.texture, nullptr, nullptr, &width, &height);
    const Vec2 size = box.max - box.min;
    // The left part of the sprite over the left part of the box, turning about the whole box's centre.
    const SDL_Rect source{0, 0, std::max(1, Round(width * fill)), height};
    const SDL_FRect target{box.min.x, box.min.y, size.x * fill, size.y};
    const SDL_FPoint pivot{size.x / 2, size.y / 2};
    TintSprite(sprite, color);
    SDL_RenderCopyExF(renderer_, sprite.texture, fill < 1 ? &source : nullptr, &target, box.degrees, &pivot,
                      SDL_FLIP_NONE);
}

void UiDrawing::DrawRounded(const ScreenBox& box, float radius, float fill, SDL_Color color) {
    // Whole pixels, so that the corners and the bands between them meet without seams or overlaps.
    const int left = Round(box.min.x), top = Round(box.min.y), right = Round(box.max.x),
              bottom = Round(box.max.y);
    // Opposite corners may not overlap: radius 20 in a box 100 by 30 becomes 15, leaving the side
    // bands no height.
    const int r = std::min({Round(radius), (right - left) / 2, (bottom - top) / 2});
    const int cut = left + Round((right - left) * fill);
    // Keeps what lies left of the cut; the width turns negative for a piece starting beyond it,
    // which callers skip.
    auto clip = [cut](SDL_Rect rect) {
        rect.w = std::min(rect.w, cut - rect.x);
        return rect;
    };
    SDL_Texture* disc = r > 0 ? corners_.Disc(r) : nullptr;
    if (!disc) {
        FillRect(renderer_, clip({left, top, right - left, bottom - top}), color);
        return;
    }
    // The three bands and four corners never overlap, otherwise a translucent colour would show
    // darker patches.
    FillRect(renderer_, clip({left + r, top, right - left - 2 * r, bottom - top}), color);
    FillRect(renderer_, clip({left, top + r, r, bottom - top - 2 * r}), color);
    FillRect(renderer_, clip({right - r, top + r, r, bottom - top - 2 * r}), color);
    TintTexture(disc, color);
    const SDL_Point corners[4] = {{left, top}, {right - r, top}, {left, bottom - r}, {right - r, bottom - r}};
    const SDL_Point quarters[4] = {{0, 0}, {r, 0}, {0, r}, {r, r}};
    for (int i = 0; i < 4; ++i) {
        const SDL_Rect target = clip({corners[i].x, corners[i].y, r, r});
        if (target.w <= 0)
            continue;
        // The source narrows along with the target, so a corner is cut off by the fill rather than
        // squeezed.
        const SDL_Rect source{quarters[i].x, quarters[i].y, target.w, r};
        SDL_RenderCopy(renderer_, disc, &source, &target);
    }
}

void UiDrawing::DrawRing(const ScreenBox& box, float radius, float width, SDL_Color color) {
    std::vector<Vec2> points = UiShapes::RoundedRing(box.min, box.max, radius, width);
    UiShapes::Rotate(points, box.Center(), box.degrees);
    vertices_.clear();
    for (Vec2 p : points)
        vertices_.push_back({{p.x, p.y}, color, {0, 0}});
    indices_.clear();
    const int n = static_cast<int>(points.size());
    // Two triangles per step along the band, the last step closing it onto the first pair.
    for (int i = 0; i < n; i += 2) {
        // Points come in pairs across the band. With 8 points the last step, i = 6, wraps to 0 and
        // 1.
        const int o0 = i, i0 = i + 1, o1 = (i + 2) % n, i1 = (i + 3) % n;
        indices_.insert(indices_.end(), {o0, i0, o1, o1, i0, i1});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), n, indices_.data(),
                       static_cast<int>(indices_.size()));
}

void UiDrawing::DrawPolygon(const std::vector<Vec2>& polygon, const ScreenBox& box, SDL_Texture* texture,
                            SDL_Color color) {
    // Clipping to a small fill can leave no area to draw.
    if (polygon.size() < 3)
        return;
    const Vec2 size = box.max - box.min;
    std::vector<Vec2> points = polygon;
    UiShapes::Rotate(points, box.Center(), box.degrees);
    vertices_.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // Texture coordinates from the unturned outline: the sprite turns with the box.
        const Vec2 uv{size.x > 0 ? (polygon[i].x - box.min.x) / size.x : 0,
                      size.y > 0 ? (polygon[i].y - box.min.y) / size.y : 0};
        vertices_.push_back({{points[i].x, points[i].y}, color, {uv.x, uv.y}});
    }
    indices_.clear();
    // A fan from the first point: five points give 0-1-2, 0-2-3 and 0-3-4. Every point must be in
    // straight view of the first, or triangles spill outside the outline.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    if (texture) {
        // The vertices carry the tint; the texture's own modulation stays neutral.
        TintTexture(texture, {255, 255, 255, 255});
        // TintSprite may have switched blending off for this same texture in an earlier opaque
        // draw, and the vertices' alpha would then be ignored.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace engine
