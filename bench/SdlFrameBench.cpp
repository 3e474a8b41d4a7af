// One windowed frame of a board-sized scene: events, the engine's frame and the drawing, presented.
// Run under Xvfb; the software renderer unless SDL_RENDER_DRIVER says otherwise:
//   xvfb-run -a -s "-screen 0 1280x1024x24" hexfuse_bench --benchmark_filter=SdlFrame

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace engine;

// Art of the game's sizes, written here so that the figure does not move with the art.
std::string WriteBenchArt() {
    const auto folder = std::filesystem::temp_directory_path() / "hexfuse-bench-art";
    std::filesystem::create_directories(folder);
    const std::pair<const char*, const char*> art[] = {
        {"background", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">)"
                       R"(<rect width="1080" height="1920" fill="#292020"/></svg>)"},
        {"cell", R"(<svg xmlns="http://www.w3.org/2000/svg" width="244" height="312">)"
                 R"(<path d="M122 0 L244 70 L244 242 L122 312 L0 242 L0 70 Z" fill="#fff"/></svg>)"},
        {"digit", R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="120">)"
                  R"(<path d="M10 10 H70 V110 H10 Z M25 25 V95 H55 V25 Z" fill="#fff"/></svg>)"},
        {"circle", R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">)"
                   R"(<circle cx="128" cy="128" r="128" fill="#fff"/></svg>)"},
    };
    // Each stream is a temporary, so a file is flushed and closed before the next one is opened
    // and before the folder is loaded.
    for (const auto& [name, svg] : art)
        std::ofstream(folder / (std::string(name) + ".svg")) << svg;
    return folder.string();
}

// The backend is declared after the engine and is therefore destroyed before it.
struct BenchScene {
    Engine engine;
    std::unique_ptr<SdlBackend> backend;
    Text* score = nullptr;

    BenchScene() {
        // Has to run before the backend is made further down; the final 0 leaves a value already
        // set in the environment alone.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        // Loaded first because the sprites below are looked up by file name without the extension.
        engine.Sprites().LoadFolder(WriteBenchArt());
        engine.SetSortingLayers({"Background", "Cells", "Digits"});
        GameObject& camera = engine.CreateObject("Camera");
        camera.AddComponent<Camera>().SetOrthographicSize(9.6f);
        // 1080 x 1920 design pixels: exactly the camera's 19.2 units of height.
        AddSprite("background", {}, "Background", Color(1, 1, 1), 1);

        // A hex board of 19 cells, each a darker lower layer, a lighter upper layer and a digit: 57 sprites.
        const float step = 2.2f;
        for (int q = -2; q <= 2; ++q) {
            for (int r = -2; r <= 2; ++r) {
                // Of the 25 pairs of q and r this drops the six at two opposite corners, such as
                // (2, 1) and (-2, -2), which leaves the hexagon of 19.
                if (std::abs(q + r) > 2)
                    continue;
                // Rows are 0.866 of a step apart (about half the root of 3) and shift sideways by
                // half a step, so all neighbours are 2.2 apart: q = 1, r = 0 lies at (2.2, 0), and
                // q = 0, r = 1 at about (1.1, 1.9).
                const Vec3 at{step * (q + r * 0.5f), step * 0.866f * r, 0};
                // The index runs from 2 to 22 over the cells kept, and each step adds 0x18 to
                // green and 0x10 to blue, carries included, so no two cells share a tone: index 22
                // gives 0xe2b1a0.
                const Color tone = Color::Hex(0xe0a040 + 0x1810 * ((q + 2) * 5 + r + 2));
                AddSprite("cell", at + Vec3{0, -0.12f, 0}, "Cells", Lerp(tone, Color(0, 0, 0), 0.3f), 0.8f);
                // Both layers of a cell share the "Cells" sorting layer, so the order of 1 is what
                // keeps the light one above the dark one.
                AddSprite("cell", at, "Cells", tone, 0.8f).SetOrderInLayer(1);
                AddSprite("digit", at, "Digits", Color(1, 1, 1), 1);
            }
        }
        AddSprite("circle", {-2.8f, -8}, "Cells", Color::Hex(0x90c0f0), 0.8f);
        AddSprite("circle", {2.8f, -8}, "Cells", Color::Hex(0xf090c0), 0.8f);

        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& header = Widget(canvas, {540, 1800}, {1040, 200});
        header.AddComponent<Image>(nullptr, Color::Hex(0x3a3030)).SetCornerRadius(40);
        // Centres count from the parent's own corner, so {520, 100} is the middle of the 1040 x
        // 200 header.
        score = &Widget(header, {520, 100}, {600, 160}).AddComponent<Text>("1234", 110, Color(1, 1, 1));
        Widget(header, {140, 100}, {240, 80}).AddComponent<Text>("Best 9876", 44, Color::Hex(0xf0d080));
        for (int i = 0; i < 3; ++i) {
            // Centres at 200, 540 and 880 with a width of 300 leave gaps of 40 between the
            // buttons.
            GameObject& button = Widget(canvas, {200.f + 340 * i, 140}, {300, 140});
            button.AddComponent<Image>(nullptr, Color::Hex(0x7050c0)).SetCornerRadius(36);
            Widget(button, {150, 70}, {300, 140}).AddComponent<Text>("Button", 52, Color(1, 1, 1));
        }
        GameObject& dial = Widget(canvas, {960, 1560}, {160, 160});
        auto& fill = dial.AddComponent<Image>(engine.Sprites().Get("circle"), Color::Hex(0xf0f0e0));
        fill.SetFill(FillMethod::Radial);
        fill.SetFillAmount(0.4f);

        // With vsync on, the figure would include the wait for the display.
        backend = std::make_unique<SdlBackend>(SdlBackendOptions{.vsync = false, .audio = false});
        backend->LoadAssets(engine);
    }

    SpriteRenderer& AddSprite(const char* sprite, Vec3 at, const char* layer, Color color, float scale) {
        GameObject& o = engine.CreateObject(sprite);
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalScale({scale, scale, 1});
        auto& renderer = o.AddComponent<SpriteRenderer>(engine.Sprites().Get(sprite), layer);
        renderer.SetColor(color);
        return renderer;
    }

    // Anchors the widget to the parent's (0, 0) corner; the centre and size are in design pixels.
    GameObject& Widget(GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& o = engine.CreateObject("Widget", &parent);
        o.AddComponent<RectTransform>().Anchor({0, 0}, centre, size);
        return o;
    }

    // The engine advances by a fixed 1/60 s however long the frame really took, so each iteration
    // simulates the same amount of time.
    void Frame() {
        backend->PollEvents(engine);
        engine.Frame(1 / 60.f);
        backend->Render(engine);
    }
};

void BM_SdlFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display: run under xvfb-run -a");
        return;
    }
    BenchScene scene;
    // One frame goes by untimed, so that work done only on the first drawing stays out of the
    // figure.
    scene.Frame();
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(BM_SdlFrame)->Unit(benchmark::kMillisecond);

// A score counting up renders a new text texture every frame.
void BM_SdlFrameCountingScore(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display: run under xvfb-run -a");
        return;
    }
    BenchScene scene;
    int score = 0;
    for (auto _ : state) {
        // The number grows with each iteration, so the text is never the same as in the frame
        // before. The scene is built outside the loop and is not timed, but there is no warm-up
        // frame here.
        scene.score->SetText(std::to_string(++score));
        scene.Frame();
    }
}
BENCHMARK(BM_SdlFrameCountingScore)->Unit(benchmark::kMillisecond);

}  // namespace
