#pragma once
// Templates of the battle scene's pooled objects, and the pool configuration built from them. Sprites
// are looked up once, when the templates are made, so the sprite library must be loaded first.

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Sprite.h"
#include "pools/PoolCtrl.h"
#include "presentation/NumberSpriteSource.h"

namespace hexfuse {

// digit_0 to digit_9, then digit_plus.
std::shared_ptr<const NumberSpriteSource> MakeNumberSprites(const engine::SpriteLibrary& sprites);

engine::Template BgCellTemplate(const engine::SpriteLibrary& sprites);
engine::Template BlockTemplate(const engine::SpriteLibrary& sprites);
engine::Template CellTemplate(const engine::SpriteLibrary& sprites,
                              std::shared_ptr<const NumberSpriteSource> numbers);
engine::Template DigitTemplate();
engine::Template ExplodeImgTemplate(const engine::SpriteLibrary& sprites);
engine::Template PointTemplate(std::shared_ptr<const NumberSpriteSource> numbers);
engine::Template CellTutorialTemplate(const engine::SpriteLibrary& sprites);
engine::Template ComboTxtTemplate(const engine::SpriteLibrary& sprites,
                                  std::shared_ptr<const NumberSpriteSource> numbers);

// One pool per kind from BgCell to ComboTxt, sized so that a busy game never grows one.
std::vector<PoolData> BattlePoolConfig(const engine::SpriteLibrary& sprites);

}  // namespace hexfuse
