// The game in the other languages: every text of every language draws with the fonts the game loads
// (the type family, or the Japanese fallback), and the screens whose texts run longest, in German and
// Japanese, draw their titles. The pictures are kept under HEXFUSE_SHOTS (when set) to be looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleCtrl.h"
#include "platform/sdl/FontLookup.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/TextDrawing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuContinueCtrl.h"
#include "screens/MenuCtrl.h"
#include "screens/MenuGameOverCtrl.h"
#include "services/DailyGame.h"
#include "services/Setting.h"
#include "services/Strings.h"
#include "tests/support/GameFixture.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using hexfuse::Language;
using hexfuse::MenuCtrl;
using hexfuse::Strings;
using hexfuse::TextId;
using windowtest::Picture;

// The renderer draws into a 64 x 64 surface in memory, so this test opens no window and has no
// need of REQUIRE_DISPLAY.
TEST(TextGlyphs, EveryTranslationDrawsWithTheGamesFonts) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner braces end the life of text before the renderer it was given is destroyed
        // below.
        engine::TextDrawing text(renderer, engine::FindUiFonts());
        // Languages and texts are walked by number from 0 up to their counts, so both enums have
        // to stay gapless. A missing glyph is an EXPECT, not an ASSERT, so that one run lists
        // every gap with its language, weight and text.
        for (int l = 0; l < hexfuse::kLanguageCount; ++l)
            for (int id = 0; id < hexfuse::kTextCount; ++id) {
                const std::string& shown = Strings::Text(static_cast<Language>(l), static_cast<TextId>(id));
                for (bool bold : {true, false})
                    EXPECT_TRUE(text.HasGlyphs(shown, bold))
                        << Strings::Code(static_cast<Language>(l)) << (bold ? " bold" : "") << ": " << shown;
            }
    }
    // The renderer goes before the surface, because a software renderer keeps drawing into the
    // surface it was made from.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Each test starts the game with StartInWindow, clicks through menus by object and handler name,
// lets game time pass with Seconds, then saves a picture with Shot and counts a label's pixels in
// it. The suite at the end of the file runs every test once per language.
class TranslatedScreens : public hexfuse::testing::GameFixture,
                          public ::testing::WithParamInterface<Language> {
protected:
    // Call it after REQUIRE_DISPLAY, which sets the SDL drivers before the backend exists, and
    // after writing any preferences the test wants present from the start of the game.
    void StartInWindow() {
        engine::SdlBackendOptions options;
        options.windowWidth = 540;
        options.windowHeight = 960;
        options.vsync = false;
        options.audio = false;
        preferences.SetInt(hexfuse::Setting::KeyPlayCount, 4);
        preferences.SetInt(hexfuse::Setting::KeyCoin, 240);
        language = GetParam();
        StartGame(3, std::make_unique<engine::SdlBackend>(options));
    }
    // The language code in the file name keeps one language's picture from overwriting the
    // other's. The result is the path, ready for TextPixels.
    std::string Shot(const std::string& name) {
        return windowtest::SaveShot(*backend, Engine(), name + "-" + Strings::Code(GetParam()) + ".png");
    }
    // The pixels of the label's own colour inside its box: its text was drawn.
    int TextPixels(const std::string& shot, engine::GameObject& screen, const std::string& name) {
        Picture picture(shot);
        EXPECT_TRUE(picture.Loaded());
        engine::GameObject* label = screen.Find(name);
        EXPECT_NE(label, nullptr) << name;
        // The EXPECTs above record a failure without stopping, so this return keeps a missing
        // picture or label from being used. The 0 also fails the caller's threshold.
        if (!picture.Loaded() || !label)
            return 0;
        // The label needs a RectTransform under a canvas and a Text component; neither is checked
        // here.
        const engine::Canvas& canvas = *label->GetComponent<engine::RectTransform>()->GetCanvas();
        const engine::UiBox box = label->GetComponent<engine::RectTransform>()->WorldBox();
        const windowtest::Rgb colour = windowtest::ToRgb(label->GetComponent<engine::Text>()->GetColor());
        // The box is in canvas units, where y grows upwards, while picture rows grow downwards.
        // box.min therefore lands on the lower edge on screen, and the loop sorts the two y
        // values; x keeps its order. Picture::At does no bounds check, so the box has to lie
        // inside the picture.
        const engine::Vec2 a = canvas.CanvasToScreen(box.min), b = canvas.CanvasToScreen(box.max);
        // Counts pixels within 16 of the text colour in each channel. Blended glyph edges further
        // off are left out, while anything else of that colour in the box is counted, so the
        // background has to differ from the text.
        int count = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                count += picture.At(x, y).Near(colour, 16);
        return count;
    }
    static MenuCtrl& Menus() { return *MenuCtrl::Instance(); }
};

// One long walk through the dialogs: each click relies on the menu the previous step left open,
// hence ASSERT on the clicks and EXPECT on the pixel counts.
TEST_P(TranslatedScreens, DialogsDrawTheirTitles) {
    REQUIRE_DISPLAY();
    StartInWindow();
    Seconds(0.5);
    // This picture is only kept to be looked at; it fails the test only if it cannot be saved.
    Shot("header");
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    EXPECT_GT(TextPixels(Shot("pause"), Menus().menuPause->gameObject(), "title"), 200);
    ASSERT_TRUE(Click("menuPause", "OnClickTutorial"));
    Seconds(1);
    EXPECT_GT(TextPixels(Shot("help"), Menus().menuTutorial->gameObject(), "title"), 200);
    ASSERT_TRUE(Click("menuTutorial", "OnClickClose"));
    Seconds(1);
    // Help and statistics are both opened from the pause menu, so it has to take clicks again once
    // the help has closed.
    ASSERT_TRUE(Click("menuPause", "OnClickStatistics"));
    Seconds(1);
    EXPECT_GT(TextPixels(Shot("statistics"), Menus().menuStatistics->gameObject(), "title"), 200);
    ASSERT_TRUE(Click("menuStatistics", "OnClickClose"));
    Seconds(1);
    ASSERT_TRUE(Click("menuPause", "OnClickResume"));
    Seconds(1);
    ASSERT_TRUE(Click("menuBattle", "OnClickShop"));
    Seconds(1.5);
    EXPECT_GT(TextPixels(Shot("shop"), Menus().menuShop->gameObject(), "title"), 200);
    ASSERT_TRUE(Click("menuShop", "Hide"));
    Seconds(1);

    // The state is set directly and the continue dialog shown by hand, so no game has to be played
    // to its end.
    Battle().Arrange({.state = hexfuse::GameState::GameOver});
    Menus().menuContinue->Show();
    Seconds(2);
    EXPECT_GT(TextPixels(Shot("continue"), Menus().menuContinue->gameObject(), "title"), 200);
    ASSERT_TRUE(Click("menuContinue", "OnTouchBtn_WatchAds"));
    Seconds(1);
    Shot("video");
    session->Ads().Close();
    Seconds(0.5);
}

TEST_P(TranslatedScreens, GameOverDrawsItsTitle) {
    REQUIRE_DISPLAY();
    StartInWindow();
    hexfuse::MenuBattleCtrl& header = *Menus().menuBattle;
    // The score, the new-record flag and the stored record are set to agree, as 1234 is both this
    // game's score and the record.
    header.scoreVal = 1234;
    header.didGetNewRecord = true;
    hexfuse::Setting::SetRecord(1234);
    Battle().Arrange({.state = hexfuse::GameState::GameOver});
    Battle().GameOver();
    Seconds(9);
    EXPECT_GT(TextPixels(Shot("game-over"), Menus().menuGameOver->gameObject(), "title"), 200);
}

TEST_P(TranslatedScreens, TheDailyGameDrawsItsStreak) {
    REQUIRE_DISPLAY();
    // Written before StartInWindow, so the streak of 11 and its last date are already stored when
    // the game starts.
    preferences.SetInt(hexfuse::Setting::DailyGame_KeyStreak, 11);
    preferences.SetString(hexfuse::Setting::DailyGame_KeyLastDate, "2027-03-01");
    StartInWindow();
    // The clock stands on the day after the stored last date, 2027-03-01 to 2027-03-02, so no day
    // is missed. It is set before the daily game is chosen.
    session->StandClockAt(*hexfuse::DailyGame::ParseDate("2027-03-02"));
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    ASSERT_TRUE(Click("menuPause", "OnClickDaily"));
    Seconds(1);
    // The pause menu is opened a second time, now from within the daily game, to picture it there.
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    Shot("pause-daily");
    ASSERT_TRUE(Click("menuPause", "OnClickResume"));
    Seconds(1);
    Battle().Arrange({.state = hexfuse::GameState::GameOver});
    Battle().GameOver();
    Seconds(5);
    EXPECT_GT(TextPixels(Shot("daily-result"), Menus().menuGameOver->gameObject(), "streakTxt"), 100);
}

}  // namespace

namespace hexfuse {
// Named by its code in test listings.
inline void PrintTo(Language language, std::ostream* out) {
    *out << Strings::Code(language);
}
}  // namespace hexfuse

namespace {

// The language code becomes the suffix of each test's name, so it has to be unique and made of
// characters GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedScreens,
                         ::testing::Values(Language::German, Language::Japanese),
                         [](const auto& info) { return std::string(Strings::Code(info.param)); });

}  // namespace
