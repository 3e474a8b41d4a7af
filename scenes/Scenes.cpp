#include "scenes/Scenes.h"

#include <cmath>

#include "battle/BattleCtrl.h"
#include "battle/TutorialHandCtrl.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "pools/PoolCtrl.h"
#include "scenes/AudioScene.h"
#include "scenes/BattleTemplates.h"
#include "scenes/BattleUi.h"
#include "scenes/KeyPlayScene.h"
#include "scenes/SortingLayers.h"
#include "scenes/VideoOverlayUi.h"
#include "screens/BootCtrl.h"
#include "screens/DontDestroyOnLoad.h"
#include "screens/GameCtrl.h"
#include "screens/ScreenSettingCtrl.h"
#include "services/AdCtrl.h"
#include "services/EventCtrl.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

// The services live for the whole run; the boot scene makes them once.
void BuildBoot(engine::Engine& e) {
    // The bus first: the other services and the first dialog use it.
    e.Instantiate(
        [](engine::GameObject& root) {
            root.AddComponent<DontDestroyOnLoad>();
            root.AddComponent<EventCtrl>();
        },
        nullptr, "EventCtrl");
    e.Instantiate(
        [](engine::GameObject& root) {
            root.AddComponent<DontDestroyOnLoad>();
            AudioCtrlTemplate(root);
        },
        nullptr, "AudioCtrl");
    e.Instantiate(
        [](engine::GameObject& root) {
            root.AddComponent<DontDestroyOnLoad>();
            root.AddComponent<AdCtrl>();
        },
        nullptr, "AdCtrl");
    e.Instantiate(
        [](engine::GameObject& root) {
            root.AddComponent<DontDestroyOnLoad>();
            VideoOverlayTemplate(root);
        },
        nullptr, "VideoOverlay");
    e.Instantiate(
        [](engine::GameObject& root) {
            root.AddComponent<DontDestroyOnLoad>();
            root.AddComponent<GameCtrl>();
        },
        nullptr, "GameCtrl");
    e.CreateObject("BootCtrl").AddComponent<BootCtrl>();
}

// The tutorial's pointing hand, over everything on the board, hidden until a step shows it.
TutorialHandCtrl& TutorialHand(engine::Engine& e, const engine::SpriteLibrary& sprites) {
    TutorialHandCtrl* hand = nullptr;
    e.Instantiate(
        [&sprites, &hand](engine::GameObject& root) {
            root.SetActive(false);
            engine::GameObject& art = root.GetEngine().CreateObject("Sprite", &root);
            // The sprite's fingertip (44, 12 of its 200 x 240 design pixels) sits on the object's origin.
            art.transform().SetLocalPosition({0.56f, -1.08f, 0});
            auto& sprite =
                art.AddComponent<engine::SpriteRenderer>(sprites.Get("tutorial_hand"), LayerPopup, 10);
            sprite.SetAlpha(0);
            hand = &root.AddComponent<TutorialHandCtrl>();
        },
        nullptr, "TutorialHand");
    return *hand;
}

// The background art is a phone's column; a wider window gets mirrored copies on either side, which
// continue its shapes without an edge, as many as its width needs.
class BackgroundFill : public engine::Component {
public:
    static constexpr float kOverlap = 0.03f;
    const engine::Sprite* art = nullptr;
    void OnFrame() override {
        const engine::Camera* camera = engine().MainCamera();
        const engine::Vec2 screen = engine().ScreenSize();
        if (!camera || !art || screen.y <= 0)
            return;
        const engine::Vec3 scale = gameObject().transform().LocalScale();
        const float width = art->designSize.x / 100 * scale.x;
        const float visible = 2 * camera->OrthographicSize() * screen.x / screen.y;
        const int needed = static_cast<int>(std::ceil((visible / width - 1) / 2));
        for (; copies_ < needed; ++copies_)
            for (int side : {-1, 1}) {
                engine::GameObject& copy = engine().CreateObject("mirror", &gameObject());
                const int step = copies_ + 1;
                // Local units: the parent's scale applies; every odd copy is the mirror of its neighbour.
                // Each overlaps its neighbour a little, so that no seam of half-covered pixels shows.
                copy.transform().SetLocalPosition({side * step * (art->designSize.x / 100 - kOverlap), 0, 0});
                copy.transform().SetLocalScale({step % 2 ? -1.f : 1.f, 1, 1});
                copy.AddComponent<engine::SpriteRenderer>(art, LayerDefault, -100);
            }
    }

private:
    int copies_ = 0;
};

void BuildBattle(engine::Engine& e) {
    const engine::SpriteLibrary& sprites = e.Sprites();
    e.Instantiate(
        [](engine::GameObject& root) {
            auto& camera = root.AddComponent<engine::Camera>();
            camera.SetBackgroundColor(Setting::BgColor);
            root.AddComponent<ScreenSettingCtrl>();
        },
        nullptr, "Main Camera");
    e.Instantiate(
        [&sprites](engine::GameObject& root) {
            // Large enough to fill the tallest phone's view behind the board.
            root.transform().SetLocalScale({1.7f, 1.7f, 1});
            root.AddComponent<engine::SpriteRenderer>(sprites.Get("background"), LayerDefault, -100);
            root.AddComponent<BackgroundFill>().art = sprites.Get("background");
        },
        nullptr, "Background");
    e.Instantiate(
        [&sprites](engine::GameObject& root) { root.AddComponent<PoolCtrl>(BattlePoolConfig(sprites)); },
        nullptr, "PoolCtrl");
    // Stands at the world origin, unrotated and unscaled: slot positions are world positions.
    BattleCtrl& battle = e.CreateObject("BattleCtrl").AddComponent<BattleCtrl>();
    battle.SetTutorialHand(&TutorialHand(e, sprites));
    AddKeyPlay(battle.gameObject());
    BuildBattleUi(e);
    BuildKeyFocus(e);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.SetSortingLayers(SortingLayers());
    engine.RegisterScene("Boot", BuildBoot);
    engine.RegisterScene("Battle", BuildBattle);
}

}  // namespace hexfuse
