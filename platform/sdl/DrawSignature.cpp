/*
 * Folds the state behind a frame into one 64-bit number: screen and camera first, then the visible
 * sprites, then the canvas graphics in their draw order. Each value goes through the same running
 * hash, so a change of sequence alters the result as a change of value does. Anything new that
 * affects drawing has to be added here, or a change to it goes unnoticed.
 */
#include "platform/sdl/DrawSignature.h"

#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"

namespace engine {
namespace {

class Hash {
public:
    template <class T>
    Hash& Add(const T& value) {
        // Hashes the raw bytes of the value, so T must be a plain type without padding; that is
        // why vectors and colours have overloads that add their members singly.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value_ = (value_ ^ bytes[i]) * 1099511628211ull;
        return *this;
    }
    // Without this overload the template would hash the string object's own bytes, not its text.
    Hash& Add(const std::string& text) {
        // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        Add(text.size());
        for (char c : text)
            Add(c);
        return *this;
    }
    Hash& Add(Vec2 v) { return Add(v.x).Add(v.y); }
    Hash& Add(Vec3 v) { return Add(v.x).Add(v.y).Add(v.z); }
    Hash& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t DrawSignature(Engine& engine) {
    Hash hash;
    hash.Add(engine.ScreenSize());
    if (const Camera* camera = engine.MainCamera())
        hash.Add(camera->BackgroundColor())
            .Add(camera->OrthographicSize())
            .Add(camera->transform().Position())
            .Add(camera->transform().WorldRotationZ());
    for (const SpriteRenderer* sprite : engine.FindComponents<SpriteRenderer>()) {
        // Changes to a hidden sprite leave the signature alone, while hiding or showing one adds
        // or removes its whole contribution.
        if (!sprite->Visible())
            continue;
        const Transform& t = sprite->transform();
        // This adds the sprite's address, not its contents.
        hash.Add(sprite->GetSprite())
            .Add(sprite->GetColor())
            .Add(sprite->Alpha())
            .Add(sprite->SortingLayer())
            .Add(sprite->OrderInLayer())
            .Add(t.Position())
            .Add(t.WorldRotationZ())
            .Add(t.LossyScale());
    }
    for (const Graphic* graphic : Ui::DrawOrder(engine)) {
        hash.Add(graphic).Add(graphic->GetColor()).Add(graphic->EffectiveAlpha());
        if (const auto* rect = graphic->gameObject().GetComponent<RectTransform>()) {
            const UiBox box = rect->WorldBox();
            hash.Add(box.min).Add(box.max).Add(box.rotation).Add(graphic->transform().LossyScale());
        }
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            hash.Add(image->GetSprite())
                .Add(image->Fill())
                .Add(image->FillAmount())
                .Add(image->CornerRadius());
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
            hash.Add(text->GetText()).Add(text->FontSize()).Add(text->Bold()).Add(text->Align());
    }
    return hash.Value();
}

}  // namespace engine
