#include "scenes/Scenes.h"

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "pools/PoolCtrl.h"
#include "scenes/AudioScene.h"
#include "scenes/BattleTemplates.h"
#include "scenes/BattleUi.h"
#include "scenes/SortingLayers.h"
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
            root.AddComponent<GameCtrl>();
        },
        nullptr, "GameCtrl");
    e.CreateObject("BootCtrl").AddComponent<BootCtrl>();
}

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
        },
        nullptr, "Background");
    e.Instantiate(
        [&sprites](engine::GameObject& root) { root.AddComponent<PoolCtrl>(BattlePoolConfig(sprites)); },
        nullptr, "PoolCtrl");
    // Stands at the world origin, unrotated and unscaled: slot positions are world positions.
    e.CreateObject("BattleCtrl").AddComponent<BattleCtrl>();
    BuildBattleUi(e);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.SetSortingLayers(SortingLayers());
    engine.RegisterScene("Boot", BuildBoot);
    engine.RegisterScene("Battle", BuildBattle);
}

}  // namespace hexfuse
