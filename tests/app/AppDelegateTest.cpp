/*
 * Checks what the application sets up when it starts: search paths, languages, the pictures to
 * load early, the last player and the printed content listing. The tests first choose an install
 * through the asset root and, where needed, the asset server setting, because the search paths are
 * derived from both. SetSearchPaths also registers the languages, and the language in use then
 * becomes part of the audio folders.
 */
#include "app/AppDelegate.h"

#include "app/ContentListing.h"
#include "app/state/AssetSource.h"
#include "content/StoryDataProvider.h"

#include "tests/support/GameStateTest.h"

#include <sstream>

namespace {

class AppDelegateTest : public GameStateTest {
protected:
    // The folders below the test data stand for different installs; which one is chosen helps to
    // decide whether files come from the web.
    static void UseAssetRoot(const std::string& folder) {
        engine::FileUtils::getInstance().setAssetRoot(std::string(RAILPLAY_TEST_DATA) + "/" + folder);
    }
};

struct SearchPathCase {
    const char* assetRoot;
    const char* assetServer;
    // True only when both conditions meet: the asset root is the web folder and an asset server is
    // named. Either one alone gives false.
    bool fromWeb;
    engine::LanguageType device;
    const char* languageCode;
};

class SearchPathTest : public AppDelegateTest, public testing::WithParamInterface<SearchPathCase> {};

TEST_P(SearchPathTest, FortyFiveEntriesInTheirOrder) {
    const SearchPathCase& c = GetParam();
    UseAssetRoot(c.assetRoot);
    engine::UserDefault::getInstance().setStringForKey(AssetSource::kBaseURLKey, c.assetServer);
    // Has to come before SetSearchPaths, because the code of the current language goes into the
    // audio folder names.
    Localization::Instance()->SetDeviceLanguage(c.device);
    EXPECT_EQ(GOD::Instance()->CheckIfLoadFilesFromWeb(), c.fromWeb);

    AppDelegate app;
    app.SetSearchPaths("resources-phonehd");
    const std::vector<std::string>& paths = engine::FileUtils::getInstance().getSearchPaths();
    // Asserted before the indexed reads below, which go up to the last entry, 44.
    ASSERT_EQ(paths.size(), 45u);
    // The prefix w is empty when files come from the package, while p falls back to
    // Resources_Gen/. Entry 2 is thus either Resources_Gen/Common/resources-phonehd or the same
    // folder below Resources_downloaded/. Entries 1 and 26 use neither prefix and are the same in
    // both installs.
    const std::string w = c.fromWeb ? folder().path() + "Resources_downloaded/" : "";
    const std::string p = c.fromWeb ? w : "Resources_Gen/";
    const std::string l = c.languageCode;
    EXPECT_EQ(GOD::Instance()->GetCurrentLanguage()->code, l);
    EXPECT_EQ(paths[0], w + "Fotos/Fotos");
    EXPECT_EQ(paths[1], "Resources_Gen/Required/resources-phonehd");
    EXPECT_EQ(paths[2], p + "Common/resources-phonehd");
    EXPECT_EQ(paths[10], p + "ORBA Park/PG2/BalancingTasks/resources-phonehd");
    EXPECT_EQ(paths[25], p + "ORBA Detektiv/DG5/resources-phonehd");
    EXPECT_EQ(paths[26], "AUDIO/Common");
    EXPECT_EQ(paths[27], w + "AUDIO/Driving");
    EXPECT_EQ(paths[29], w + "AUDIO/ORBA Park/FG_MoreInfo/" + l);
    EXPECT_EQ(paths[32], w + "AUDIO/ORBA Park/FG1/" + l);
    EXPECT_EQ(paths[36], w + "AUDIO/ORBA Park/FG5/" + l);
    EXPECT_EQ(paths[37], w + "AUDIO/ORBA Detektiv/DG_MoreInfo/Common");
    EXPECT_EQ(paths[43], w + "AUDIO/ORBA Detektiv/DG5/" + l);
    EXPECT_EQ(paths[44], w + "AUDIO/Screens/" + l);
}

// The language code is not always that of the device: Norwegian is expected as nl, and French
// falls back to the default, en.
INSTANTIATE_TEST_SUITE_P(
    Installs, SearchPathTest,
    testing::Values(
        SearchPathCase{"packaged", "", false, engine::LanguageType::German, "de"},
        SearchPathCase{"web", "https://assets.example/", true, engine::LanguageType::English, "en"},
        SearchPathCase{"packaged", "https://assets.example/", false, engine::LanguageType::Norwegian, "nl"},
        SearchPathCase{"web", "https://assets.example/", true, engine::LanguageType::French, "en"},
        // Without an asset server nothing can be fetched: the package is all there is.
        SearchPathCase{"web", "", false, engine::LanguageType::English, "en"},
        SearchPathCase{"packaged", "", false, engine::LanguageType::Chinese, "zh-cn"}));

TEST_F(AppDelegateTest, LanguagesAreRegisteredOnceWithEnglishAsDefault) {
    UseAssetRoot("packaged");
    AppDelegate app;
    app.SetSearchPaths("resources-phone");
    // The second call must not register the languages again, so the list stays at six entries.
    app.SetSearchPaths("resources-phone");
    const auto& languages = Localization::Instance()->GetLanguages();
    ASSERT_EQ(languages.size(), 6u);
    EXPECT_EQ(languages[3]->language, engine::LanguageType::Norwegian);
    // This second code is the reason why a Norwegian device gets folders ending in nl.
    EXPECT_EQ(languages[3]->secondCode, "nl");
    // Compares pointers: the default is the last registered entry itself and not another object
    // with the same code.
    EXPECT_EQ(Localization::Instance()->GetDefaultLanguage(), languages[5].get());
    EXPECT_EQ(languages[5]->code, "en");
}

// The comparison is exact, so capitals and a trailing space make a difference. A text shorter than
// the ending gives false, as png does for .png, and an empty ending fits any text, even an empty
// one.
TEST(AppDelegateEnding, ComparesTheLastBytes) {
    const struct {
        const char* text;
        const char* ending;
        bool expected;
    } cases[] = {{"a.png", ".png", true},  {".png", ".png", true},    {"png", ".png", false},
                 {"a.PNG", ".png", false}, {"a.png ", ".png", false}, {"", "", true},
                 {"x", "", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(AppDelegate::hasEnding(c.text, c.ending), c.expected) << c.text << " / " << c.ending;
    }
}

TEST_F(AppDelegateTest, WarmUpTakesTheWorldPicturesThatExistThenTheFixedOnes) {
    UseAssetRoot("packaged");
    AppDelegate app;
    // Paths come first, since whether a picture exists is decided by looking it up through them.
    app.SetSearchPaths("resources-phonehd");
    StoryDataProvider::FileLists files;
    files.storyLines = {"stories/fg1_storyline.xml", "stories/dg1_storyline.xml"};
    StoryDataProvider catalogue(files);
    const std::vector<std::string> names = AppDelegate::PreloadImageNames(catalogue);
    // The two story lines yield one picture between them, which comes first; the 16 fixed names
    // follow, 17 in all.
    ASSERT_EQ(names.size(), 1u + 16u);
    EXPECT_EQ(names[0], "Fun Park - BG - Eingang.png");
    EXPECT_EQ(names[1], "header_halvor_orba_gen.png");
    EXPECT_EQ(names.back(), "btn_Menue_selected.png");
}

TEST_F(AppDelegateTest, LastSignedInPlayerIsSignedInAgain) {
    AppDelegate app;
    // With no player remembered the call must change nothing and leave nobody signed in.
    app.LoginLastLoggedInPlayer();
    EXPECT_EQ(GOD::Instance()->GetSignedInPlayer(), nullptr);

    PlayerProfileData* player = SignInNewPlayer("Ada");
    player->SetAsLastSignedInPlayer();
    // Signing out does not forget the remembered player, so the next call must find the same
    // profile object again.
    GOD::Instance()->SignInPlayer(nullptr);
    app.LoginLastLoggedInPlayer();
    EXPECT_EQ(GOD::Instance()->GetSignedInPlayer(), player);
}

TEST_F(AppDelegateTest, ListingShowsEveryLevelWithItsStateType) {
    UseAssetRoot("packaged");
    StoryDataProvider::FileLists files;
    files.storyLines = {"stories/fg1_storyline.xml"};
    files.gameLines = {"stories/dg1_storyline.xml"};
    // Messages about the content appear while the catalogue is built, so the capture encloses just
    // that; the listing goes to its own stream.
    testing::internal::CaptureStderr();
    StoryDataProvider catalogue(files);
    const std::string messages = testing::internal::GetCapturedStderr();
    std::ostringstream out;
    ContentListing::Print(out, catalogue);
    // The game line ends up with 0 levels, because its level has no playable state: it is dropped
    // and named in the messages instead.
    EXPECT_EQ(out.str(), "story 0 \"Park\" package 0 (stories/fg1_storyline.xml): 2 levels\n"
                         "  level 1 \"Start\": driveState, start animation, end animation\n"
                         "  level 2 \"Quiz\": driveReaction\n"
                         "game 1 \"Case\" package 1 (stories/dg1_storyline.xml): 0 levels\n");
    EXPECT_NE(messages.find("level 1 of a game line has no playable state"), std::string::npos);
}

} // namespace
