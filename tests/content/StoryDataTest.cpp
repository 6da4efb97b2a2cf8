/*
 * Loads story lines from XML fixtures and checks what the resulting objects hold. The first tests
 * look at a freshly built StoryData: values, stations, level chain and prop weights. The next ones
 * feed it unreadable or oversized files and read its stderr message. The remaining tests go
 * through UserDefault, where progress, unlocks and the last selected package are kept under keys.
 * Tests that depend on a player therefore sign one in before they ask about progress.
 */
#include "content/StoryData.h"
#include "content/StoryDataProvider.h"

#include "engine/services/XmlDocumentLoader.h"
#include "tests/support/GameStateTest.h"

#include <algorithm>

namespace {

using StoryDataTest = GameStateTest;

// The background checked here also appears in BadLineTest, where no file can be read, so it comes
// from the code and not from the XML. The story name does not: a line without a readable file has
// an empty one.
TEST_F(StoryDataTest, BuiltInValuesOverrideTheFile) {
    StoryData park("stories/park_overrides.xml");
    EXPECT_EQ(park.storyname, "Park One");
    EXPECT_EQ(park.storyBackground, "Fun Park - BG - Eingang.png");
    EXPECT_EQ(park.propMinSpawnPropability, 30);
    EXPECT_EQ(park.propMaxSpawnPropability, 60);
    EXPECT_EQ(park.locos[1].driverCabin, "Fahrt- Cockpit- speedy test.png");
    EXPECT_EQ(park.worldColor, engine::Color3B(229, 99, 21));
    EXPECT_FALSE(park.isDetective);
    EXPECT_EQ(park.GetStoryRailroadLayoutImageName(), "railroad_layout_with_icons_2.png");
    // The black and white picture has the same stem as the coloured one, with "_sw" placed before
    // the extension.
    EXPECT_EQ(park.GetStoryRailroadLayoutImageName_Black(), "railroad_layout_with_icons_2_sw.png");
}

TEST_F(StoryDataTest, StationsOfTheFileComeBeforeTheBuiltInOnes) {
    StoryData park("stories/park_overrides.xml");
    // The last five are the points a line has even when its file cannot be read, as BadLineTest
    // shows. With nine in all, index 8 below is the last of them.
    ASSERT_EQ(park.actionPoints.size(), 2u + 2u + 5u);
    EXPECT_EQ(park.GetActionPoint(RailroadTriggerPositionC)->locaName, "file_c");
    EXPECT_EQ(park.GetActionPoint(RailroadTriggerPositionD)->locaName, "file_d");
    EXPECT_EQ(park.GetActionPoint(RailroadTriggerPositionA)->locaName, "no_id");
    EXPECT_EQ(park.GetActionPoint(RailroadTriggerPositionB)->locaName, "rocket");
    EXPECT_EQ(park.GetActionPoint(RailroadTriggerPositionB)->rfidTag, 2);
    EXPECT_EQ(park.GetActionPoint(RailroadTriggerPositionE)->locaName, "ghost_train");
    EXPECT_EQ(park.GetActionPoint(RailroadTriggerPositionNone), nullptr);
    EXPECT_EQ(park.actionPoints[8]->color, engine::Color3B(154, 1, 185));
}

TEST_F(StoryDataTest, LevelsAreChainedInDocumentOrder) {
    StoryData park("stories/park_overrides.xml");
    ASSERT_EQ(park.levels.size(), 3u);
    EXPECT_EQ(park.levels[0]->previousLevel, nullptr);
    // Neighbours are plain pointers into the levels that the story's list owns, and the two ends
    // of the chain are null.
    EXPECT_EQ(park.levels[0]->nextLevel, park.levels[1].get());
    EXPECT_EQ(park.levels[2]->previousLevel, park.levels[1].get());
    EXPECT_EQ(park.levels[2]->nextLevel, nullptr);
    EXPECT_TRUE(park.levels[1]->hideInLevelOverview);
    // Each level checked here leads back to its StoryData by address, so the story has to stay
    // where it is while its levels are in use.
    EXPECT_EQ(park.levels[0]->story, &park);
    // The highest id is 5 although there are only three levels, so an id must not be used as an
    // index into the list.
    EXPECT_EQ(park.GetMaxLevelID(), 5);
}

TEST_F(StoryDataTest, PropRangesFollowTheWeights) {
    StoryData detective("stories/detective.xml");
    ASSERT_EQ(detective.props.size(), 8u);
    // Each value is the sum of the weights so far divided by the total. Here 2/16 is reached after
    // the second prop and 6/16 after the third, so the third has a weight of 4 in 16. The last
    // prop has to end at 1, or a part of the range would belong to no prop.
    EXPECT_NEAR(detective.props[1]->cumulativePropability, 2.0f / 16.0f, 1e-6);
    EXPECT_EQ(detective.props[2]->image, "Detektiv-Fahrt-Haus1.png");
    EXPECT_NEAR(detective.props[2]->cumulativePropability, 6.0f / 16.0f, 1e-6);
    EXPECT_NEAR(detective.props.back()->cumulativePropability, 1.0f, 1e-6);
    EXPECT_EQ(detective.propMinSpawnPropability, 150);
    EXPECT_TRUE(detective.isDetective);

    StoryData park("stories/park_overrides.xml");
    ASSERT_EQ(park.props.size(), 1u + 17u);
    EXPECT_NEAR(park.props[0]->cumulativePropability, 3.0f / 20.0f, 1e-6);
}

struct BadLineCase {
    const char* file;
    const char* message;
};

class BadLineTest : public GameStateTest, public testing::WithParamInterface<BadLineCase> {};

TEST_P(BadLineTest, GivesOnlyTheBuiltInValuesAndOneMessage) {
    // The capture has to begin before the construction, because the message is written while the
    // constructor loads the file.
    testing::internal::CaptureStderr();
    StoryData line(GetParam().file);
    const std::string messages = testing::internal::GetCapturedStderr();
    const std::string expected = std::string("content: ") + GetParam().file + ": " + GetParam().message;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The text after the prefix, such as the parser's own wording, may vary.
    EXPECT_EQ(messages.rfind(expected, 0), 0u) << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_TRUE(line.levels.empty());
    // With nothing read from the file, the id stays at -1 and the name empty, while the built-in
    // stations and background are still there.
    EXPECT_EQ(line.storyid, -1);
    EXPECT_EQ(line.storyname, "");
    EXPECT_EQ(line.actionPoints.size(), 5u);
    EXPECT_EQ(line.storyBackground, "Fun Park - BG - Eingang.png");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadLineTest,
    testing::Values(BadLineCase{"stories/missing.xml", "file not found"},
                    BadLineCase{"bad/empty.xml", "file is empty"},
                    BadLineCase{"bad/malformed.xml", "not well-formed XML at line 5: "},
                    BadLineCase{"bad/bad_utf8.xml", "not well-formed XML at line 3: "},
                    BadLineCase{"bad/unknown_entity.xml", "not well-formed XML at line 3: undefined entity"},
                    BadLineCase{"bad/two_roots.xml",
                                "not well-formed XML at line 5: junk after document element"}));

TEST_F(StoryDataTest, LineFileAboveTheSizeCapIsRefusedBeforeItIsParsed) {
    // Valid, but far larger than any line: reading it would take seconds and hundreds of megabytes.
    std::string text = "<storyline><storyname>Huge</storyname>";
    // Stops at the first size above the cap, so the file is refused by a small margin and the test
    // stays quick.
    while (text.size() <= engine::XmlDocumentLoader::kDefaultMaxBytes) {
        text += "<level id=\"1\"><state type=\"driveState\"/></level>\n";
    }
    const std::string file = folder().write("huge.xml", text + "</storyline>");
    testing::internal::CaptureStderr();
    StoryData line(file);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.rfind("content: " + file + ": too large (", 0), 0u) << messages;
    EXPECT_NE(messages.find("at most " + std::to_string(engine::XmlDocumentLoader::kDefaultMaxBytes)),
              std::string::npos);
    // The text is well-formed and contains a name and levels, so empty fields show that none of it
    // was taken over.
    EXPECT_TRUE(line.levels.empty());
    EXPECT_EQ(line.storyname, "");
}

// Saved progress is stored under these exact strings. A change to the order of the parts, or to
// the story's name, would leave existing entries unfound.
TEST_F(StoryDataTest, ProgressKeysJoinTheirPartsWithoutSeparators) {
    StoryData park("stories/park_overrides.xml");
    EXPECT_EQ(park.GetStoryIDKey("player0"), "siplayer0Park One0");
    EXPECT_EQ(park.GetLastSavePointKey("player0"), "player0lsp0Park One");
}

TEST_F(StoryDataTest, SavePointDecidesActiveFinishedAndSavedLevel) {
    SignInNewPlayer("Ada");
    StoryData park("stories/park_overrides.xml");
    StoryData detective("stories/detective.xml");
    EXPECT_FALSE(park.SaveGameAvailable());
    EXPECT_TRUE(park.IsStoryActive());
    EXPECT_FALSE(detective.IsStoryActive());
    // Without a save point the saved level is looked for under id 1.
    EXPECT_EQ(park.GetLasSavedLevelData(), park.levels[0].get());

    engine::UserDefault& settings = engine::UserDefault::getInstance();
    // Save point 5 equals the highest level id, so the last level is still to be played. From 6 on
    // the save point is past that id: the story is finished and there is no saved level, yet a
    // save game still counts as available.
    const struct {
        int savePoint;
        bool finished;
        LevelData* saved;
    } cases[] = {{2, false, park.levels[1].get()},
                 {5, false, park.levels[2].get()},
                 {6, true, nullptr},
                 {9, true, nullptr}};
    for (const auto& c : cases) {
        settings.setIntegerForKey(park.GetLastSavePointKey("player0"), c.savePoint);
        EXPECT_EQ(park.IsStoryFinished(), c.finished) << c.savePoint;
        EXPECT_EQ(park.GetLasSavedLevelData(), c.saved) << c.savePoint;
        EXPECT_TRUE(park.SaveGameAvailable());
    }
}

TEST_F(StoryDataTest, UnlockingReachesTheSignedInPlayerOrEveryone) {
    PlayerProfileData* first = SignInNewPlayer("Ada");
    PlayerProfileData* second = SignInNewPlayer("Bo");
    StoryData detective("stories/detective.xml");
    engine::UserDefault& settings = engine::UserDefault::getInstance();

    // Bo signed in last and is the current player, so only Bo's flag is set and Ada's key still
    // reads false.
    detective.UnlockStoryID(false);
    EXPECT_TRUE(detective.IsStoryIDUnlocked());
    EXPECT_FALSE(settings.getBoolForKey(detective.GetStoryIDKey(first->playerId), false));

    // With true, the flag is written for both profiles, whoever is signed in.
    detective.UnlockStoryID(true);
    EXPECT_TRUE(settings.getBoolForKey(detective.GetStoryIDKey(first->playerId), false));
    EXPECT_TRUE(settings.getBoolForKey(detective.GetStoryIDKey(second->playerId), false));
}

TEST_F(StoryDataTest, LastSelectedPackageChoosesTheFirstLineOfThatWorld) {
    StoryDataProvider::FileLists files;
    files.storyLines = {"stories/park_overrides.xml", "stories/detective.xml"};
    StoryDataProvider catalogue(files);
    EXPECT_EQ(catalogue.GetLastSelectedStoryData(), nullptr);

    catalogue.storyLines[1]->SetAsLastSelectedStoryData();
    // The default of -1 keeps a missing entry apart from a stored number.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("LastSelectedStoryPackage", -1), 1);
    EXPECT_EQ(catalogue.GetLastSelectedStoryData(), catalogue.storyLines[1].get());

    // No line in this catalogue belongs to package 7, so the look-up gives null instead of falling
    // back to some line.
    engine::UserDefault::getInstance().setIntegerForKey("LastSelectedStoryPackage", 7);
    EXPECT_EQ(catalogue.GetLastSelectedStoryData(), nullptr);
}

TEST_F(StoryDataTest, EveryProfileStartsWithTheFirstStoryAndFirstLevels) {
    // The test makes no unlock call itself: signing in and then building the catalogue must be
    // enough to open the first story and its first level, and nothing beyond them.
    PlayerProfileData* player = SignInNewPlayer("Ada");
    StoryDataProvider::FileLists files;
    files.storyLines = {"stories/park_overrides.xml", "stories/detective.xml"};
    StoryDataProvider catalogue(files);
    EXPECT_TRUE(catalogue.storyLines[0]->IsStoryIDUnlocked());
    EXPECT_FALSE(catalogue.storyLines[1]->IsStoryIDUnlocked());
    EXPECT_TRUE(catalogue.storyLines[0]->levels[0]->IsUnlocked(player->playerId));
    EXPECT_FALSE(catalogue.storyLines[0]->levels[1]->IsUnlocked(player->playerId));
}

} // namespace
