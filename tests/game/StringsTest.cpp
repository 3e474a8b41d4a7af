// The string table: every language has one non-empty text for every id, with the placeholders the
// English one has; the language chosen from the system's preferred locales; and a game started in a
// language builds its labels in it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "screens/MenuCtrl.h"
#include "screens/MenuGameOverCtrl.h"
#include "screens/MenuPauseCtrl.h"
#include "services/Strings.h"
#include "tests/support/GameFixture.h"

namespace {

using hexfuse::Language;
using hexfuse::Strings;
using hexfuse::TextId;

int Placeholders(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + 2))
        ++count;
    return count;
}

TEST(Strings, EveryLanguageHasOneTextForEveryId) {
    for (int l = 0; l < hexfuse::kLanguageCount; ++l) {
        const auto language = static_cast<Language>(l);
        std::map<int, int> rows;
        for (const Strings::Entry& entry : Strings::Entries(language)) {
            ASSERT_NE(entry.id, TextId::Count) << Strings::Code(language);
            ++rows[static_cast<int>(entry.id)];
        }
        for (int id = 0; id < hexfuse::kTextCount; ++id) {
            EXPECT_EQ(rows[id], 1) << Strings::Code(language) << " has " << rows[id] << " rows for text "
                                   << id;
            const std::string& text = Strings::Text(language, static_cast<TextId>(id));
            EXPECT_FALSE(text.empty()) << Strings::Code(language) << " text " << id;
            EXPECT_EQ(Placeholders(text),
                      Placeholders(Strings::Text(Language::English, static_cast<TextId>(id))))
                << Strings::Code(language) << " text " << id << ": " << text;
        }
    }
}

TEST(Strings, ChoosesTheFirstPreferredLocaleItSpeaks) {
    struct Case {
        std::vector<std::string> preferred;
        Language chosen;
    };
    const Case cases[] = {
        {{"de-DE"}, Language::German},
        {{"pt_BR"}, Language::Portuguese},
        {{"ja"}, Language::Japanese},
        {{"es_MX.UTF-8"}, Language::Spanish},
        {{"DE_at"}, Language::German},
        {{"fr"}, Language::English},
        {{}, Language::English},
        {{"C"}, Language::English},
        {{""}, Language::English},
        {{"fr", "ja_JP", "de"}, Language::Japanese},
        {{"en_GB", "de"}, Language::English},
        {{"de", "ja"}, Language::German},
        // Not a language the game speaks, however alike the code.
        {{"jav", "pt-PT"}, Language::Portuguese},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& locale : c.preferred)
            shown += "[" + locale + "]";
        EXPECT_EQ(Strings::ChooseLanguage(c.preferred), c.chosen) << shown;
    }
}

TEST(Strings, BindsALanguageForItsScopeAndFillsTheValue) {
    EXPECT_EQ(Strings::Current(), Language::English);
    {
        const Strings::LanguageBinding german = Strings::UseLanguage(Language::German);
        EXPECT_EQ(Strings::Text(TextId::PauseTitle), "Pause");
        EXPECT_EQ(Strings::Text(TextId::VideoCountdown, "3"), "Belohnung in 3 s");
    }
    EXPECT_EQ(Strings::Text(TextId::VideoCountdown, "12"), "Reward in 12 s");
}

class TranslatedGame : public hexfuse::testing::GameFixture {};

TEST_F(TranslatedGame, LabelsAreBuiltInTheLanguageOfTheStart) {
    struct Case {
        Language language;
        const char* pauseTitle;
        const char* gameOverTitle;
    };
    const Case cases[] = {
        {Language::English, "Paused", "Game Over"},
        {Language::German, "Pause", "Spiel vorbei"},
        {Language::Japanese, "一時停止", "ゲームオーバー"},
    };
    for (const Case& c : cases) {
        language = c.language;
        StartGame();
        hexfuse::MenuCtrl& menus = *hexfuse::MenuCtrl::Instance();
        const auto title = [](engine::GameObject& menu, const char* name) {
            return menu.Find(name)->GetComponent<engine::Text>()->GetText();
        };
        EXPECT_EQ(title(menus.menuPause->gameObject(), "title"), c.pauseTitle) << Strings::Code(c.language);
        EXPECT_EQ(title(menus.menuGameOver->gameObject(), "title"), c.gameOverTitle)
            << Strings::Code(c.language);
    }
}

}  // namespace
