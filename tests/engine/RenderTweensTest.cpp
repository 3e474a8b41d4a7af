// Sprite tweens: an alpha tween leaves the colour alone, and the renderer is the target that
// "complete all tweens of a target" reaches.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TweenManager.h"

using namespace engine;

TEST(RenderTweens, AlphaKeepsTheColourAndTheRendererIsTheTarget) {
    Engine e;
    GameObject& o = e.CreateObject("sprite");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetColor({1, 0, 0, 0});
    const Handle<SpriteRenderer> handle = o.HandleOf(&sprite);
    e.Tweens().Play(TweenSpriteAlpha(handle, 1, 1));
    e.Frame(0.5f);
    EXPECT_EQ(sprite.GetColor().r, 1);
    EXPECT_FLOAT_EQ(sprite.Alpha(), 0.75f) << "out-quad at half time";

    e.Tweens().Play(TweenSpriteColor(handle, {0, 0, 1, 1}, 10));
    EXPECT_EQ(e.Tweens().CompleteAll(handle), 2);
    EXPECT_EQ(sprite.GetColor(), (Color{0, 0, 1, 1}));
}
