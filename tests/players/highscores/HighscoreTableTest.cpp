/*
 * Checks how highscore tables are named, filled, sorted and stored as XML, and how driving results
 * turn into points. The table tests share the BaseHighScoreDataProvider singleton:
 * InitWithFileName chooses and loads a table, saveNewHighScore adds to it, and calling
 * InitWithFileName again reads the file back to prove what reached the disk. The fixture resets
 * that singleton and fixes the clock, so dates are predictable. The points test needs none of this
 * and calls PointDataProvider directly.
 */
#include "content/StoryData.h"
#include "engine/services/LocalTime.h"
#include "players/highscores/records/BaseHighScoreDataProvider.h"
#include "players/highscores/records/PointDataProvider.h"

#include "tests/support/GameStateTest.h"

#include <tinyxml2.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Converts a calendar date to the fields of std::tm, where months count from 0 and years from
// 1900: 1.1.2017 becomes month 0 and year 117. Noon is used so that an hour's shift for daylight
// saving cannot move the result to another day.
std::time_t LocalDay(int day, int month, int year) {
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = 12;
    return std::mktime(&local);
}

class HighscoreTableTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        tables()->Reset();
        // The provider dates new results itself, so the clock has to stand still for the expected
        // date 1.1.2017.
        engine::LocalTime::setClock([] { return LocalDay(1, 1, 2017); });
    }
    void TearDown() override {
        // The clock is global state and would otherwise stay at 2017 for the tests that follow.
        engine::LocalTime::setClock(nullptr);
        tables()->Reset();
        GameStateTest::TearDown();
    }

    static BaseHighScoreDataProvider* tables() { return BaseHighScoreDataProvider::Instance(); }
    // Follows the table chosen last, so InitWithFileName has to come before it.
    static std::string path() { return tables()->GetFilePath(); }

    // Sets neither highscore_id nor date; the provider fills these in while saving. The fixed
    // locoType and difficulty reappear in the expected XML fields.
    static void save(int points, const std::string& player = "player0") {
        BaseHighScoreData entry;
        entry.player_id = player;
        entry.points = points;
        entry.locoType = 1;
        entry.difficulty = 2;
        tables()->saveNewHighScore(entry);
    }

    // Keeps the order of GetHighscores without sorting, so that a wrong order in the table shows
    // up.
    static std::vector<int> pointsInOrder() {
        std::vector<int> points;
        for (const auto& entry : tables()->GetHighscores()) {
            points.push_back(entry->points);
        }
        return points;
    }

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder().path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct TableNameCase {
    StoryPackage package;
    int storyid;
    GameDifficulty difficulty;
    GameLength length;
    const char* picture;
    const char* expected;
};

TEST_F(HighscoreTableTest, GameLinesNameTheirTablesByDifficultyLengthOrTask) {
    // Length counts for game 3 of package 0, and the picture for game 1 of package 0; elsewhere
    // both are ignored. An unknown length such as 5 adds nothing, while an unknown difficulty such
    // as 7 leaves the name ending in an underscore. The picture loses its folder, with either kind
    // of slash, and its extension, so tasks/lok.png gives lok and .png gives an empty part.
    const TableNameCase cases[] = {
        {0, 0, 0, -1, "", "HighScoreData_0_0_easy"},
        {1, 4, 2, 1, "lok.png", "HighScoreData_1_4_hard"},
        {1, 1, 1, -1, "lok.png", "HighScoreData_1_1_medium"}, // the detective game 1 is no balancing game
        {0, 3, 1, 2, "", "HighScoreData_0_3_medium_long"},
        {0, 3, 0, 0, "", "HighScoreData_0_3_easy_short"},
        {0, 3, 2, 5, "", "HighScoreData_0_3_hard"},
        {0, 2, 7, -1, "", "HighScoreData_0_2_"},
        {0, 1, 0, -1, "tasks/lok.png", "HighScoreData_0_1_easy_lok"},
        {0, 1, 0, -1, "tasks\\lok.png", "HighScoreData_0_1_easy_lok"},
        {0, 1, 0, -1, "lok.png", "HighScoreData_0_1_easy_lok"},
        {0, 1, 2, -1, "/data/QTX_42.png", "HighScoreData_0_1_hard_QTX_42"},
        {0, 1, 1, -1, "l.png", "HighScoreData_0_1_medium_l"},
        {0, 1, 1, -1, ".png", "HighScoreData_0_1_medium_"},
        {0, 1, 1, -1, "dir/.png", "HighScoreData_0_1_medium_"},
    };
    // Messages about the missing line file are kept out of the test output. The capture has to be
    // ended before another can start.
    testing::internal::CaptureStderr();
    StoryData line("missing/line.xml");
    testing::internal::GetCapturedStderr();
    for (const TableNameCase& c : cases) {
        // One object serves all cases, as the name is worked out from its current fields at each
        // call.
        line.package = c.package;
        line.storyid = c.storyid;
        EXPECT_EQ(line.GetHighscoreFilename(c.difficulty, c.length, c.picture), c.expected)
            << c.package << " " << c.storyid << " " << c.picture;
    }
}

struct NewHighscoreCase {
    const char* name;
    std::vector<int> before; // in the order they were saved
    int points;
    bool newHighscore;
};

TEST_F(HighscoreTableTest, ANewResultCountsWhenItBeatsOneOfTheFourResultsSavedJustBeforeIt) {
    // A result among the first four in a table counts whatever its points. From the fifth on it
    // must be strictly higher than one of the four saved just before it. For 99, 12, 15, 9, 20 and
    // then 10, those four are 12, 15, 9, 20, and 10 beats 9. A tie with 10 is not enough, and an
    // older 1 no longer matters.
    const NewHighscoreCase cases[] = {
        {"first result", {}, 0, true},
        {"table of fewer than five", {30, 40, 50}, 1, true},
        {"beats the 9 of the four newest", {99, 12, 15, 9, 20}, 10, true},
        {"the four newest all have 10 or more", {1, 12, 15, 10, 20}, 10, false},
        {"fifth result, none beaten", {12, 15, 10, 20}, 10, false},
        {"only an older result is beaten", {1, 30, 30, 30, 30}, 10, false},
    };
    for (const NewHighscoreCase& c : cases) {
        // The distance from the start of the array is the index of the case, which gives each case
        // a table file of its own. This needs c to be a reference into the array.
        tables()->InitWithFileName(std::string("HighScoreData_case_") + std::to_string(&c - cases));
        for (int points : c.before) {
            save(points);
        }
        save(c.points);
        EXPECT_EQ(tables()->IsLastEntryNewHighscore(), c.newHighscore) << c.name;
        // The list stays sorted by points, best first, and the new result has the next number.
        std::vector<int> sorted = c.before;
        sorted.push_back(c.points);
        // Sorting through reverse iterators leaves the highest points at the front.
        std::sort(sorted.rbegin(), sorted.rend());
        EXPECT_EQ(pointsInOrder(), sorted) << c.name;
        // Numbers start at 0, so after n earlier results the newest has number n. Starting from -1
        // makes an empty table fail even when n is 0.
        int newest = -1;
        for (const auto& entry : tables()->GetHighscores()) {
            newest = std::max(newest, entry->highscore_id);
        }
        EXPECT_EQ(newest, static_cast<int>(c.before.size())) << c.name;
    }
}

TEST_F(HighscoreTableTest, AResultIsWrittenInFieldOrderWithTheDateWithoutLeadingZeros) {
    tables()->InitWithFileName("HighScoreData_0_0_hard");
    // Choosing a table without a file creates an empty one at once. Position 0 means that nothing,
    // not even an XML declaration, stands before the root.
    EXPECT_EQ(TemporaryFolder::read(path()).find("<Highscores/>"), 0u);
    save(12, "player3");
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(path().c_str()), tinyxml2::XML_SUCCESS);
    ASSERT_STREQ(document.RootElement()->Name(), "Highscores");
    const tinyxml2::XMLElement* row = document.RootElement()->FirstChildElement();
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->Name(), "Highscore");
    std::vector<std::string> fields;
    for (const auto* field = row->FirstChildElement(); field != nullptr;
         field = field->NextSiblingElement()) {
        // GetText gives null for an element without text, which must not be added to a string.
        fields.push_back(std::string(field->Name()) + "=" + (field->GetText() ? field->GetText() : ""));
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"highscore_id=0", "player_id=player3", "locoType=1",
                                                "difficulty=2", "points=12", "date=1.1.2017"}));

    // Read back: every child of the root is a result whatever its name; unknown fields are ignored,
    // missing ones keep their defaults.
    std::ofstream(path()) << "<Highscores><Highscore><points>12</points><date>1.1.2017</date></Highscore>"
                             "<Other><points>30</points><colour>red</colour></Other></Highscores>";
    // The stream above was a temporary, closed at the end of its statement, so the whole text is
    // on disk before it is loaded.
    tables()->InitWithFileName("HighScoreData_0_0_hard");
    ASSERT_EQ(tables()->GetHighscores().size(), 2u);
    // 30 comes second in the file but first in the list, so loading sorts too. Index 0 below is
    // therefore the result from the element named Other.
    EXPECT_EQ(pointsInOrder(), (std::vector<int>{30, 12}));
    EXPECT_EQ(tables()->GetHighscores()[0]->player_id, "");
    EXPECT_EQ(tables()->GetHighscores()[0]->highscore_id, 0);
    EXPECT_EQ(tables()->GetHighscores()[1]->date, "1.1.2017");
}

TEST_F(HighscoreTableTest, ADamagedTableIsKeptAsideOnceAndANewTableHoldsTheResult) {
    // Breaks off inside an element, so it cannot be parsed as XML.
    const std::string damaged = "<Highscores><Highscore><points>40";
    // Needed before the damage is written, because path() has to name this table.
    tables()->InitWithFileName("HighScoreData_0_1_easy_lok");
    std::ofstream(path()) << damaged;
    testing::internal::CaptureStderr();
    tables()->InitWithFileName("HighScoreData_0_1_easy_lok");
    EXPECT_TRUE(tables()->GetHighscores().empty());
    save(7);
    const std::string messages = testing::internal::GetCapturedStderr();
    // One line for the load and the save together: once the damaged file has been moved aside,
    // saving finds nothing more to report.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find("kept as " + path() + ".damaged"), std::string::npos) << messages;
    EXPECT_EQ(TemporaryFolder::read(path() + ".damaged"), damaged);
    tables()->InitWithFileName("HighScoreData_0_1_easy_lok");
    ASSERT_EQ(tables()->GetHighscores().size(), 1u);
    EXPECT_EQ(tables()->GetHighscores()[0]->points, 7);
    // Numbering starts again at 0, as the damaged file adds nothing to the new table.
    EXPECT_EQ(tables()->GetHighscores()[0]->highscore_id, 0);

    // Damaged between loading and saving: the save keeps it aside too, under the next name.
    std::ofstream(path()) << "<<<";
    testing::internal::CaptureStderr();
    save(8);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(TemporaryFolder::read(path() + ".damaged"), damaged);
    EXPECT_EQ(TemporaryFolder::read(path() + ".damaged-2"), "<<<");
    tables()->InitWithFileName("HighScoreData_0_1_easy_lok");
    // The 7 was in the loaded list but is gone, so a save builds on what it reads from the file
    // and not on the list in memory.
    EXPECT_EQ(pointsInOrder(), std::vector<int>{8});

    // An empty file holds nothing to keep: it simply starts the table.
    std::ofstream(path(), std::ios::trunc) << "\n";
    testing::internal::CaptureStderr();
    tables()->InitWithFileName("HighScoreData_0_1_easy_lok");
    save(9);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(path() + ".damaged-3"));
}

struct PointsCase {
    float achieved;
    float maximum;
    int points;
};

TEST(PointDataProviderTest, ThirdsOfTheMaximumGiveThreeTwoOrOnePointAndRunningOutNone) {
    // From two thirds of the maximum on there are 3 points, from one third 2, from zero 1, and
    // below zero none. The limits belong to the higher step: 2 of 3 gives 3 points and 1 of 3
    // gives 2. With a maximum of 0, anything not negative gives 3.
    const PointsCase cases[] = {{2.0f, 3.0f, 3}, {3.0f, 3.0f, 3}, {1.5f, 3.0f, 2},  {1.0f, 3.0f, 2},
                                {0.5f, 3.0f, 1}, {0.0f, 3.0f, 1}, {-0.1f, 3.0f, 0}, {0.0f, 0.0f, 3},
                                {5.0f, 0.0f, 3}, {-1.0f, 0.0f, 0}};
    const PointDataProvider* points = PointDataProvider::Instance();
    for (const PointsCase& c : cases) {
        for (int target = 0; target <= 4; ++target) {
            EXPECT_EQ(points->PointsForDrivingReactionTarget(target, c.achieved, c.maximum), c.points)
                << c.achieved << " of " << c.maximum << ", target " << target;
        }
    }
    // Targets outside 0 to 4 give nothing, even for a result that would otherwise earn 3 points.
    EXPECT_EQ(points->PointsForDrivingReactionTarget(5, 2.0f, 3.0f), 0);
    EXPECT_EQ(points->PointsForDrivingReactionTarget(-1, 2.0f, 3.0f), 0);
}

} // namespace
