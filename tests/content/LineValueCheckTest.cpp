/*
 * Checks how LineValueCheck treats numbers out of range in a line's XML. The parameterised test
 * writes a small line with one bad value, reads it into a StoryData, applies the check and
 * compares both the message on stderr and the value left in the line. The kind decides the allowed
 * range, since game lines may hold placeholder positions that a line used as written may not. The
 * remaining tests cover a game line that passes silently and the catalogue running the check on a
 * line it loads.
 */
#include "content/LineValueCheck.h"
#include "content/StoryData.h"
#include "content/StoryDataProvider.h"

#include "tests/support/GameStateTest.h"

#include <functional>
#include <string>

namespace {

using Kind = LineValueCheck::Kind;

// One number out of range in a small line: the line's own elements, its level's elements and its
// state's elements; `expected` is the whole message after "content: <file>: ".
struct OutOfRange {
    // Doubles as the test's name in the suite, so it may hold only letters, digits and underscores
    // and must be unique.
    const char* what;
    // The same number can be fine for one kind and out of range for the other: a start position of
    // 99 is reported for AsWritten and accepted for GameLine.
    Kind kind;
    // The three element texts are pasted unescaped into the XML at their own depth, so each must
    // be well-formed by itself; an empty text adds nothing.
    const char* lineElements;
    const char* levelElements;
    const char* stateElements;
    const char* expected;
    // Looks at the line after the check and tells whether the replacement named in the message has
    // really been stored, or the element really left out.
    std::function<bool(const StoryData&)> usedInstead;
};

// GoogleTest finds this function by the argument's type and prints the case name with a failure.
// Without it the struct would show as raw bytes.
void PrintTo(const OutOfRange& value, std::ostream* out) {
    *out << value.what;
}

// Needs a line with at least one level whose state exists; writeLine() always provides exactly
// that, with level id 3.
const StateData& stateOf(const StoryData& line) {
    return *line.levels.front()->state;
}

class LineValueCheckTest : public GameStateTest, public testing::WithParamInterface<OutOfRange> {
protected:
    // Returns the path of the written file. The test needs it twice: to load the line and to build
    // the expected message, which starts with the same path.
    std::string writeLine(const OutOfRange& c) const {
        return folder().write("line.xml", std::string("<storyline><storyname>Check</storyname>") +
                                              c.lineElements + "<level id=\"3\">" + c.levelElements +
                                              "<state type=\"driveState\">" + c.stateElements +
                                              "</state></level></storyline>");
    }
};

TEST_P(LineValueCheckTest, GivesOneLineNamingFileElementAndTheValueUsedInstead) {
    const OutOfRange& c = GetParam();
    const std::string file = writeLine(c);
    StoryData line(file);
    // Capturing starts after the line has been read, so only what Apply() prints is compared.
    testing::internal::CaptureStderr();
    LineValueCheck::Apply(line, c.kind);
    const std::string messages = testing::internal::GetCapturedStderr();
    // Equality of the whole text, and not a search, proves that one bad value gives one message
    // and nothing else.
    EXPECT_EQ(messages, "content: " + file + ": " + c.expected + "\n");
    EXPECT_TRUE(c.usedInstead(line));
}

// Single values are replaced by a default, while entries of a list are dropped: a drivingTime of
// -1 becomes 0, but a target at 101 disappears. The limits differ too: for precision 0 is already
// out of range, for drivingTime it means no limit. A target without a position attribute counts as
// -1 and is reported like a written number.
INSTANTIATE_TEST_SUITE_P(
    Values, LineValueCheckTest,
    testing::Values(
        OutOfRange{
            "story_start_99", Kind::AsWritten, "", "", "<startPosition position=\"99\" name=\"\"/>",
            "level 3 <startPosition position> 99 is out of range (-1 for none or 0 to 4); using -1, no "
            "start station",
            [](const StoryData& l) { return stateOf(l).startPosition == RailroadTriggerPositionNone; }},
        OutOfRange{
            "game_start_7", Kind::GameLine, "", "", "<startPosition position=\"7\"/>",
            "level 3 <startPosition position> 7 is out of range (-1 for none, 0 to 4, 99 or 100); using "
            "-1, no start station",
            [](const StoryData& l) { return stateOf(l).startPosition == RailroadTriggerPositionNone; }},
        OutOfRange{"story_target_101", Kind::AsWritten, "", "",
                   "<targetPosition position=\"1\"/><targetPosition position=\"101\"/>",
                   "level 3 <targetPosition position> 101 is out of range (0 to 4); the target is left out",
                   [](const StoryData& l) {
                       // The size is tested first, so the index is only used when one target is
                       // left. Of positions 1 and 101 the first stays, which is B.
                       return stateOf(l).targets.size() == 1 &&
                              stateOf(l).targets[0]->position == RailroadTriggerPositionB;
                   }},
        OutOfRange{
            "target_without_position", Kind::GameLine, "", "", "<targetPosition name=\"B\"/>",
            "level 3 <targetPosition position> -1 is out of range (0 to 4, 99 or 101 to 103); the target "
            "is left out",
            [](const StoryData& l) { return stateOf(l).targets.empty(); }},
        OutOfRange{
            "driving_time_minus_1", Kind::AsWritten, "", "", "<drivingTime>-1</drivingTime>",
            "level 3 <drivingTime> -1 is out of range (0 for no limit or more); using 0, no time limit",
            [](const StoryData& l) { return stateOf(l).drivingTime == 0.0f; }},
        OutOfRange{"precision_minus_2", Kind::AsWritten, "", "", "<precision>-2.5</precision>",
                   "level 3 <precision> -2.5 is out of range (above 0); using 3 seconds",
                   [](const StoryData& l) { return stateOf(l).precision == 3.0f; }},
        OutOfRange{"precision_0", Kind::GameLine, "", "", "<precision>0</precision>",
                   "level 3 <precision> 0 is out of range (above 0); using 3 seconds",
                   [](const StoryData& l) { return stateOf(l).precision == 3.0f; }},
        OutOfRange{"obstacle_5", Kind::AsWritten, "", "", "<obstacle>5</obstacle>",
                   "level 3 <obstacle> 5 is out of range (-1 for none or 0 to 4); using -1, no obstacle",
                   [](const StoryData& l) { return stateOf(l).obstacle == RailroadTriggerPositionNone; }},
        OutOfRange{"loco_type_4", Kind::AsWritten, "", "", "<locoType>4</locoType>",
                   "level 3 <locoType> 4 is out of range (0 to 3, or 99 for a choice); using 99, the player "
                   "chooses",
                   [](const StoryData& l) { return stateOf(l).locoType == LocoTypeNone; }},
        OutOfRange{
            "trigger_9", Kind::AsWritten, "",
            "<onlyTriggerInTrigger>9</onlyTriggerInTrigger><onlyTriggerInTrigger>2</onlyTriggerInTrigger>",
            "", "level 3 <onlyTriggerInTrigger> 9 is out of range (0 to 4); the station is left out",
            [](const StoryData& l) {
                // The good entry must survive next to the bad one: from 9 and 2 only 2, station C,
                // remains.
                return l.levels.front()->triggerPositions ==
                       std::vector<RailroadTriggerPosition>{RailroadTriggerPositionC};
            }},
        OutOfRange{"layout_99", Kind::AsWritten, "<storyRailroalLayoutID>99</storyRailroalLayoutID>", "", "",
                   "<storyRailroalLayoutID> 99 is out of range (0 to 3); using 0",
                   [](const StoryData& l) { return l.storyRailroalLayoutID == 0; }},
        OutOfRange{
            "package_2", Kind::AsWritten, "<storyPackage>2</storyPackage>", "", "",
            "<storyPackage> 2 is out of range (0 for the park or 1 for the detective world); using 0, the "
            "park",
            [](const StoryData& l) { return l.package == 0; }},
        OutOfRange{"station_12", Kind::AsWritten,
                   "<actionPoints><point id=\"12\" locaName=\"far\"/></actionPoints>", "", "",
                   "<actionPoints id> 12 is out of range (0 to 4); the station is left out",
                   [](const StoryData& l) {
                       // The point with id 12 must neither add a sixth station nor overwrite the
                       // first of the five, so both the count and the first name are checked.
                       return l.actionPoints.size() == 5 && l.actionPoints.front()->locaName != "far";
                   }}),
    [](const testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.what); });

using LineValueCheckCatalogueTest = GameStateTest;

// Uses values at the edges of the ranges: layout 3, trigger 4, target 4, loco type 3, obstacle -1
// and driving time 0. The placeholders 99 and 100 for a start and 99, 101 and 103 for a target are
// allowed here because the line is checked as a GameLine.
TEST_F(LineValueCheckCatalogueTest, PlaceholdersOfGameLinesAndValuesInRangePassWithoutAWord) {
    const std::string file = folder().write(
        "line.xml",
        "<storyline><storyname>Fine</storyname><storyRailroalLayoutID>3</storyRailroalLayoutID>"
        "<level id=\"1\"><onlyTriggerInTrigger>4</onlyTriggerInTrigger><state type=\"driveState\">"
        "<startPosition position=\"99\"/><targetPosition position=\"101\"/>"
        "<targetPosition position=\"99\"/><targetPosition position=\"4\"/><drivingTime>0</drivingTime>"
        "<locoType>3</locoType><obstacle>-1</obstacle></state></level>"
        "<level id=\"2\"><state type=\"driveState\"><startPosition position=\"100\"/>"
        "<targetPosition position=\"103\"/></state></level></storyline>");
    StoryData line(file);
    testing::internal::CaptureStderr();
    LineValueCheck::Apply(line, Kind::GameLine);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // All three targets of level 1 are kept, both placeholders included; the suffix u matches the
    // unsigned result of size().
    EXPECT_EQ(line.levels[0]->state->targets.size(), 3u);
    EXPECT_EQ(line.storyRailroalLayoutID, 3);
}

// The file is listed under storyLines, and 99 as a start position is then reported, though a game
// line may hold it. This shows that the catalogue checks such a line as written.
TEST_F(LineValueCheckCatalogueTest, TheCatalogueChecksTheLinesItReads) {
    const std::string file = folder().write(
        "line.xml", "<storyline><storyname>Odd</storyname><level id=\"1\"><state type=\"driveState\">"
                    "<startPosition position=\"99\"/></state></level></storyline>");
    StoryDataProvider::FileLists lists;
    lists.storyLines = {file};
    // Here the capture has to begin before the catalogue is built, because reading and checking
    // both happen in its constructor.
    testing::internal::CaptureStderr();
    StoryDataProvider catalogue(lists);
    const std::string messages = testing::internal::GetCapturedStderr();
    // A search is enough, as the point is that this message is among the output; the full text is
    // printed if it is not.
    EXPECT_NE(messages.find(file + ": level 1 <startPosition position> 99 is out of range"),
              std::string::npos)
        << messages;
    // The value is replaced in the line the catalogue keeps, so its users see None and not 99.
    EXPECT_EQ(catalogue.storyLines.front()->levels.front()->state->startPosition,
              RailroadTriggerPositionNone);
}

} // namespace
