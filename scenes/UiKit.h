#pragma once
// The building blocks of the battle scene's UI layout: the palette, and widgets placed in canvas units
// (1080 x 1920 reference, y up). Every widget is a child object with a RectTransform; images draw flat or
// as rounded panels, texts use the one type family of the backend.

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace engine {
class Button;
}

namespace hexfuse::ui {

// Warm and flat over the dialogs' background #292020.
namespace palette {
inline constexpr engine::Color Panel = engine::Color::Hex(0x3B2E2B);
inline constexpr engine::Color PanelRim = engine::Color::Hex(0x52403A);
inline constexpr engine::Color Lip = engine::Color::Hex(0x171111);
inline constexpr engine::Color Cream = engine::Color::Hex(0xFFF3E3);
inline constexpr engine::Color Muted = engine::Color::Hex(0xC9B3A6);
inline constexpr engine::Color Gold = engine::Color::Hex(0xFFC94A);
inline constexpr engine::Color Amber = engine::Color::Hex(0xF5A340);
inline constexpr engine::Color AmberLip = engine::Color::Hex(0xB86B1C);
inline constexpr engine::Color Coral = engine::Color::Hex(0xEE6A4D);
inline constexpr engine::Color CoralLip = engine::Color::Hex(0xA8402B);
inline constexpr engine::Color Ink = engine::Color::Hex(0x3A2415);
inline constexpr engine::Color Dimmer = engine::Color::Hex(0x0D0808, 0.8f);
}  // namespace palette

// The least side of anything a finger presses: 44 CSS pixels, what a fingertip needs, on the smallest
// phone played (360 x 640), whose canvas is a third of its reference size.
inline constexpr float kSmallestTarget = 132;

// Where a widget sits in its parent: the anchor point, its offset from it, its size and its pivot.
struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position{};
    engine::Vec2 size{100, 100};
    engine::Vec2 pivot{0.5f, 0.5f};
};

engine::GameObject& Node(engine::GameObject& parent, std::string name, const Place& place);
// Covers the whole parent.
engine::GameObject& StretchNode(engine::GameObject& parent, std::string name);

// A rounded panel (radius 0: a flat rectangle).
engine::Image& Panel(engine::GameObject& parent, std::string name, const Place& place, engine::Color color,
                     float radius);
// An SVG icon of the asset folder, tinted.
engine::Image& Icon(engine::GameObject& parent, std::string name, const std::string& sprite,
                    const Place& place, engine::Color tint = palette::Cream);
engine::Text& Label(engine::GameObject& parent, std::string name, const Place& place, std::string text,
                    float fontSize, engine::Color color = palette::Cream,
                    engine::TextAlign align = engine::TextAlign::Center);

// A panel with a darker lip under it, which reads as a raised key; the button sits on the face, so its
// children are placed within the face. It answers a tap with the zoom and the button sound, and reports
// the click once the zoom is over.
engine::Button& RaisedButton(engine::GameObject& parent, std::string name, const Place& place,
                             engine::Color face, engine::Color lip, float radius);
// A raised pill with a centred caption whose click calls owner.handler.
engine::Button& CaptionButton(engine::GameObject& parent, std::string name, const Place& place,
                              const std::string& caption, engine::Color face, engine::Color lip,
                              engine::Color captionColor, const std::string& owner,
                              const std::string& handler, std::function<void()> call);

}  // namespace hexfuse::ui
