/*
 * Builds the basic pieces of the user interface as child objects of a given parent. Node places an
 * object by a Place, and the panels, icons, labels and buttons start from it and add their
 * graphic; StretchNode fills the parent instead. RaisedButton stacks two panels and a zoom effect
 * under one button, and CaptionButton adds text and a listener to that. The returned references
 * belong to objects the engine created, so callers keep them only as long as those objects live.
 */
#include "scenes/UiKit.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ZoomButtonCtrl.h"

namespace hexfuse::ui {
namespace {

// How far a raised button's lip shows below its face.
constexpr float kLipDepth = 10;
// A tapped button grows by about this many canvas units along its longer side, and by no more than the
// zoom's own default share of its size.
constexpr float kZoomGrowth = 36;

}  // namespace

engine::GameObject& Node(engine::GameObject& parent, std::string name, const Place& place) {
    engine::GameObject& node = parent.GetEngine().CreateObject(std::move(name), &parent);
    auto& rt = node.AddComponent<engine::RectTransform>();
    rt.Anchor(place.anchor, place.position, place.size);
    rt.pivot = place.pivot;
    return node;
}

engine::GameObject& StretchNode(engine::GameObject& parent, std::string name) {
    engine::GameObject& node = parent.GetEngine().CreateObject(std::move(name), &parent);
    node.AddComponent<engine::RectTransform>().Stretch();
    return node;
}

engine::Image& Panel(engine::GameObject& parent, std::string name, const Place& place, engine::Color color,
                     float radius) {
    // No sprite is given: the image is a plain shape in the given colour, with rounded corners.
    auto& image = Node(parent, std::move(name), place).AddComponent<engine::Image>(nullptr, color);
    image.SetCornerRadius(radius);
    return image;
}

engine::Image& Icon(engine::GameObject& parent, std::string name, const std::string& sprite,
                    const Place& place, engine::Color tint) {
    const engine::Sprite* art = parent.GetEngine().Sprites().Get(sprite);
    return Node(parent, std::move(name), place).AddComponent<engine::Image>(art, tint);
}

engine::Text& Label(engine::GameObject& parent, std::string name, const Place& place, std::string text,
                    float fontSize, engine::Color color, engine::TextAlign align) {
    auto& label =
        Node(parent, std::move(name), place).AddComponent<engine::Text>(std::move(text), fontSize, color);
    label.SetAlign(align);
    return label;
}

engine::Button& RaisedButton(engine::GameObject& parent, std::string name, const Place& place,
                             engine::Color face, engine::Color lip, float radius) {
    engine::GameObject& node = Node(parent, std::move(name), place);
    // The lip goes in before the face, which covers it except for the strip of kLipDepth units at
    // the bottom.
    Panel(node, "lip", {.position = {0, -kLipDepth}, .size = place.size}, lip, radius);
    Panel(node, "face", {.size = place.size}, face, radius);
    auto& button = node.AddComponent<engine::Button>();
    auto& zoom = node.AddComponent<ZoomButtonCtrl>();
    // A button 360 wide gets 36 / 360 = 0.1 and grows by 36 units. A small one, 60 wide, would get
    // 0.6, so the zoom's default caps it. The default is read here, before the next line
    // overwrites it.
    const float share = std::min(zoom.DeltaScale.x, kZoomGrowth / std::max(place.size.x, place.size.y));
    // One share for both axes keeps the button's proportions.
    zoom.DeltaScale = {share, share, 0};
    return button;
}

engine::Button& CaptionButton(engine::GameObject& parent, std::string name, const Place& place,
                              const std::string& caption, engine::Color face, engine::Color lip,
                              engine::Color captionColor, const std::string& owner,
                              const std::string& handler, std::function<void()> call) {
    // Half the height as radius rounds the ends fully: a button 100 high gets a radius of 50 and,
    // below, a caption of size 42. The caption does not shrink to fit, so a long one needs a wider
    // place.
    engine::Button& button = RaisedButton(parent, std::move(name), place, face, lip, place.size.y / 2);
    Label(button.gameObject(), "caption", {.size = place.size}, caption, place.size.y * 0.42f, captionColor);
    button.AddListener(owner, handler, std::move(call));
    return button;
}

}  // namespace hexfuse::ui
