/*
 * Checks the generated line files against what the game can read and play. General tests run over
 * each line file and look at element names, attributes and the order of waiting actions. Story
 * tests then check levels, states, stations and unlocks, game tests check the first state and the
 * name, and a last test covers the more-info and free-driving files. Small helpers read child
 * values with fallbacks, so missing data shows up as a failed comparison instead of a null access.
 */
#include "tests/tools/assetgen/story/GeneratedContent.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tinyxml2.h>

namespace {

using tinyxml2::XMLElement;

// Element names the game reads; anything else it ignores silently, so a typo would lose content.
const std::set<std::string> kLineElements{"storyname",
                                          "storyid",
                                          "storyRailroalLayoutID",
                                          "storyPackage",
                                          "storyPackageName",
                                          "storyButtonNormal",
                                          "storyButtonSelected",
                                          "storyButtonNameLoca",
                                          "level",
                                          "actionPoints",
                                          "prop"};
// The names are split by level of the tree: children of the root, of a level, of an animation and
// of a state each have their own set, so a valid name in the wrong place fails too.
const std::set<std::string> kLevelElements{"animation", "state", "onlyTriggerInTrigger"};
const std::set<std::string> kActionElements{"background",
                                            "foreground",
                                            "image",
                                            "sound",
                                            "text",
                                            "ontap",
                                            "buttonReplay",
                                            "forwardToMainMenu",
                                            "forwardToNextAnimation",
                                            "forwardToNextLevelState",
                                            "popScene",
                                            "unlockContent",
                                            "button"};
const std::set<std::string> kActionAttributes{
    "id",           "atTime",      "afterID",       "duration",    "repeatEvery",   "path",
    "selectedPath", "locaText",    "startPosition", "endPosition", "animationMode", "parentInID",
    "zIndex",       "selfDestroy", "mirrorX",       "mirrorY",     "scale",         "contentScaleY",
    "yOffset",      "yPosition",   "respectOrigin", "unlockStory", "unlockGame",    "buttonLinkTo"};
const std::set<std::string> kStateElements{
    "difficulty", "backgroundMusic", "showReverse", "showTurbo", "locoType", "directionReverse", "precision",
    "drivingTime", "startPosition", "targetPosition", "targetPropability", "fullBreakPropability",
    "buttonPropability", "maximumSpeedPropability", "intervall", "showReactionButton0", "showReactionButton1",
    "showReactionButton2", "obstacle",
    // the games' own children
    "explanation", "availableBags", "codesToSolve", "codeSlots", "drivingTimeEnemy", "new_attempts",
    "enemyImageName", "labyrinthSizeStory", "length", "startPassengers", "intervallPassenger",
    "timerPassenger", "useRaffTaff", "hearts", "solutionTrigger", "solutionName", "nameList"};
// Includes driveFree, which the narrower set for story levels further down leaves out.
const std::set<std::string> kStateTypes{
    "driveState",  "driveBalanceState", "driveReaction", "driveBag",       "driveLabyrinth",
    "driveMemory", "drivePassenger",    "driveCluedo",   "driveShellGame", "driveFree"};

// Gives -1 when the element is missing or empty, which no valid id, layout or count uses. Text
// that is not a number reads as 0, as atoi does.
int intOf(const XMLElement* line, const char* name) {
    const auto* element = line->FirstChildElement(name);
    return element && element->GetText() ? std::atoi(element->GetText()) : -1;
}

// A missing element and an empty one both give an empty string, so callers need one check for the
// two.
std::string textOf(const XMLElement* line, const char* name) {
    const auto* element = line->FirstChildElement(name);
    return element && element->GetText() ? element->GetText() : "";
}

const XMLElement* animationOf(const XMLElement* level, const std::string& type) {
    for (auto* animation = level->FirstChildElement("animation"); animation;
         animation = animation->NextSiblingElement("animation")) {
        const char* kind = animation->Attribute("type");
        // An animation without a type, or with an empty one, counts as a start animation. The
        // first match wins.
        if ((kind ? kind : "start") == type || (type == "start" && kind && std::string(kind).empty()))
            return animation;
    }
    return nullptr;
}

// Accepts null, so the result of animationOf can be passed straight in; a missing animation has no
// actions.
bool hasAction(const XMLElement* animation, const char* name) {
    return animation && animation->FirstChildElement(name) != nullptr;
}

class LineFile : public testing::TestWithParam<std::string> {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use line
    // without checking it.
    void SetUp() override {
        ASSERT_FALSE(GeneratedContent::root().empty());
        ASSERT_TRUE(GeneratedContent::load(GeneratedContent::root() / GetParam(), document))
            << GetParam() << ": " << document.ErrorStr();
        line = document.RootElement();
    }
    // Owns the nodes that line points into, so it has to live as long as the test uses them.
    tinyxml2::XMLDocument document;
    const XMLElement* line = nullptr;
};

} // namespace

// Compares names level by level: root children, level children, the actions of each animation with
// their attributes, and the direct children of the state. Deeper content, such as the names in a
// nameList, is not compared.
TEST_P(LineFile, NamesOnlyElementsAndAttributesTheGameReads) {
    for (auto* child = line->FirstChildElement(); child; child = child->NextSiblingElement())
        EXPECT_EQ(kLineElements.count(child->Name()), 1u) << child->Name();
    for (auto* level = line->FirstChildElement("level"); level; level = level->NextSiblingElement("level")) {
        for (auto* child = level->FirstChildElement(); child; child = child->NextSiblingElement())
            EXPECT_EQ(kLevelElements.count(child->Name()), 1u) << child->Name();
        for (auto* animation = level->FirstChildElement("animation"); animation;
             animation = animation->NextSiblingElement("animation"))
            for (auto* action = animation->FirstChildElement(); action;
                 action = action->NextSiblingElement()) {
                EXPECT_EQ(kActionElements.count(action->Name()), 1u) << action->Name();
                for (auto* attribute = action->FirstAttribute(); attribute; attribute = attribute->Next())
                    EXPECT_EQ(kActionAttributes.count(attribute->Name()), 1u) << attribute->Name();
                // The attribute is optional, but when present it must be one of three exact
                // spellings.
                if (const char* mode = action->Attribute("animationMode")) {
                    EXPECT_TRUE(std::string(mode) == "FadeIn" || std::string(mode) == "FadeOut" ||
                                std::string(mode) == "MoveTo")
                        << "mode " << mode << " would leave the picture still";
                }
            }
        // A level may do without a state here. If there is one, a missing type becomes an empty
        // string, which is not in the set and fails.
        if (const auto* state = level->FirstChildElement("state")) {
            EXPECT_EQ(kStateTypes.count(state->Attribute("type") ? state->Attribute("type") : ""), 1u);
            for (auto* child = state->FirstChildElement(); child; child = child->NextSiblingElement())
                EXPECT_EQ(kStateElements.count(child->Name()), 1u) << child->Name();
        }
    }
}

// An action may wait only for an id that stands before it in the same animation. With ids 1 and 2,
// action 2 may wait for 1, but 1 waiting for 2 fails because 2 has not been seen yet.
TEST_P(LineFile, AnimationsWaitOnlyForEarlierActions) {
    for (auto* level = line->FirstChildElement("level"); level; level = level->NextSiblingElement("level"))
        for (auto* animation = level->FirstChildElement("animation"); animation;
             animation = animation->NextSiblingElement("animation")) {
            // Starts empty for each animation, so ids may repeat between animations and cannot be
            // waited for across them.
            std::set<int> seen;
            for (auto* action = animation->FirstChildElement(); action;
                 action = action->NextSiblingElement()) {
                const int after = action->IntAttribute("afterID", -1);
                if (after >= 0) {
                    // Checked before the action's own id is added below, so an action that waits
                    // for itself fails too.
                    EXPECT_EQ(seen.count(after), 1u) << animation->Attribute("id") << ": afterID " << after;
                }
                if (action->IntAttribute("id", -1) >= 0)
                    seen.insert(action->IntAttribute("id", -1));
            }
        }
}

// The values are built when tests are registered. lineFiles() only puts names together, so listing
// the tests does not start the generators; that happens in SetUp.
INSTANTIATE_TEST_SUITE_P(All, LineFile, testing::ValuesIn(GeneratedContent::lineFiles()));

// Expected identity of one story file: storyid counts from 0 within its world, and package is 0
// for fg and 1 for dg.
struct StoryCase {
    std::string file;
    int storyid;
    int package;
    // Lets GoogleTest print the file name as the parameter.
    friend std::ostream& operator<<(std::ostream& out, const StoryCase& c) { return out << c.file; }
};

class StoryLine : public testing::TestWithParam<StoryCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(GeneratedContent::load(GeneratedContent::root() / GetParam().file, document));
        line = document.RootElement();
    }
    tinyxml2::XMLDocument document;
    const XMLElement* line = nullptr;
};

// The "type" names of the states a story level may play.
const std::set<std::string> kStoryStateTypes = {"driveState",   "driveBalanceState", "driveReaction",
                                                "driveBag",     "driveLabyrinth",    "driveMemory",
                                                "drivePassenger", "driveCluedo",     "driveShellGame"};

// Walks the levels in order and checks for each the two animations, the state type and the data
// that type needs. The chain of types below sets extra demands; a type without a branch, such as
// driveBag, only has to pass the station check at the end.
TEST_P(StoryLine, IsATaleOfThreeToSixDrivingLevels) {
    EXPECT_EQ(intOf(line, "storyid"), GetParam().storyid);
    EXPECT_EQ(intOf(line, "storyPackage"), GetParam().package);
    EXPECT_FALSE(textOf(line, "storyButtonNormal").empty());
    EXPECT_FALSE(textOf(line, "storyButtonSelected").empty());
    // Stories 3 and 4 of each world use the five-station layouts, the others the three-station loops.
    const int layout = intOf(line, "storyRailroalLayoutID");
    // The ids count from 0, so 3 and 4 are the fourth and fifth files: dg4 has package 1 and
    // storyid 3 and needs layout 3, while fg2 needs layout 0.
    EXPECT_EQ(layout, GetParam().package + (GetParam().storyid >= 3 ? 2 : 0));
    const int stations = layout >= 2 ? 5 : 3;
    // Level ids must run 1, 2, 3 without gaps. The counter moves on in the comparison, so
    // afterwards it is one ahead, and expectedId - 1 is the current level and, after the loop, the
    // number of levels.
    int expectedId = 1;
    for (auto* level = line->FirstChildElement("level"); level; level = level->NextSiblingElement("level")) {
        EXPECT_EQ(level->IntAttribute("id", -1), expectedId++);
        const auto* start = animationOf(level, "start");
        const auto* end = animationOf(level, "end");
        ASSERT_NE(start, nullptr);
        ASSERT_NE(end, nullptr);
        // The opening must have sound, text and a background; the end animation only has to lead
        // on.
        EXPECT_TRUE(hasAction(start, "sound") && hasAction(start, "text") && hasAction(start, "background"));
        EXPECT_TRUE(hasAction(start, "forwardToNextLevelState")) << "the start animation would never end";
        EXPECT_TRUE(hasAction(end, "forwardToNextLevelState")) << "the end animation would never end";
        const auto* state = level->FirstChildElement("state");
        ASSERT_NE(state, nullptr);
        // A story drives to targets; some levels play a game with what the menus would choose:
        // without both the memory game would lay out one pair and give no turns, without hearts the
        // passenger game is lost at once.
        const std::string type = state->Attribute("type") ? state->Attribute("type") : "";
        EXPECT_TRUE(kStoryStateTypes.count(type) != 0) << "state type \"" << type << "\"";
        // Lists the child elements a type cannot do without; an empty list means the level goes on
        // to the checks below.
        const std::vector<const char*> presets = type == "driveMemory"      ? std::vector{"difficulty", "length"}
                                                 : type == "drivePassenger" ? std::vector{"hearts"}
                                                                            : std::vector<const char*>{};
        if (!presets.empty()) {
            for (const char* preset : presets)
                EXPECT_NE(state->FirstChildElement(preset), nullptr) << preset << " of level " << expectedId - 1;
            EXPECT_EQ(layout, 2) << "the park games play on the five-station layout";
            // These levels need no stations from the story, so the remaining checks, including the
            // one on positions, are skipped.
            continue;
        }
        if (type == "driveReaction") {
            EXPECT_EQ(GetParam().file, "stories/fg3_storyline.xml") << "a reaction round in another story";
            EXPECT_NE(state->FirstChildElement("startPosition"), nullptr) << "the round starts where it is";
        } else if (type == "driveCluedo") {
            // A story's deduction brings what a game gets from its menus: hearts and five names.
            EXPECT_GT(intOf(state, "hearts"), 0);
            const auto* list = state->FirstChildElement("nameList");
            ASSERT_NE(list, nullptr);
            int names = 0;
            for (auto* name = list->FirstChildElement("name"); name;
                 name = name->NextSiblingElement("name"))
                ++names;
            EXPECT_EQ(names, 5);
        } else if (type == "driveShellGame") {
            // Without the element this is -1, outside the accepted 0 to 2.
            const int difficulty = intOf(state, "difficulty");
            EXPECT_TRUE(difficulty >= 0 && difficulty <= 2) << "a story's shell game needs its difficulty";
        } else if (type == "driveBalanceState") {
            // The object to carry: the pictures the balancing explanation shows.
            const auto* tasks = state->FirstChildElement("explanation");
            ASSERT_NE(tasks, nullptr) << "a story's balancing needs its task pictures";
            // An explanation element with nothing in it is not enough; it needs at least one
            // child.
            EXPECT_NE(tasks->FirstChildElement(), nullptr);
            ASSERT_NE(state->FirstChildElement("targetPosition"), nullptr);
        } else if (type == "driveState") {
            ASSERT_NE(state->FirstChildElement("targetPosition"), nullptr);
        }
        // Either element may occur several times, and each must name a station of this story's
        // layout. Position 4 is valid on layout 2 but not on layout 0, which ends at 2. A missing
        // attribute reads as -1 and fails.
        for (const char* name : {"startPosition", "targetPosition"})
            for (auto* position = state->FirstChildElement(name); position;
                 position = position->NextSiblingElement(name)) {
                const int p = position->IntAttribute("position", -1);
                EXPECT_TRUE(p >= 0 && p < stations) << name << " " << p << " on layout " << layout;
            }
    }
    EXPECT_GE(expectedId - 1, 3);
    EXPECT_LE(expectedId - 1, 6);
}

// The reward belongs at the very end of the story: the end animation of the last level unlocks
// content and no earlier level does, or a player would get it before finishing.
TEST_P(StoryLine, LastAnimationUnlocksTheNextStoryAndTheMatchingGame) {
    const auto* last = line->LastChildElement("level");
    ASSERT_NE(last, nullptr);
    const auto* unlock = animationOf(last, "end")->FirstChildElement("unlockContent");
    ASSERT_NE(unlock, nullptr);
    const int storyid = GetParam().storyid;
    // The first story, id 0, unlocks story 1 and game 0. The last one, id 4, has no successor, so
    // the value must be -1, which is also what a missing attribute gives.
    EXPECT_EQ(unlock->IntAttribute("unlockStory", -1), storyid < 4 ? storyid + 1 : -1);
    EXPECT_EQ(unlock->IntAttribute("unlockGame", -1), storyid);
    // Stops before the last level by comparing node pointers, which works because both come from
    // the same document.
    for (auto* level = line->FirstChildElement("level"); level != last;
         level = level->NextSiblingElement("level"))
        for (const char* type : {"start", "end"})
            EXPECT_FALSE(hasAction(animationOf(level, type), "unlockContent"))
                << "level " << level->Attribute("id");
}

// Pairs each file name with its expected numbers. File numbers start at 1 and ids at 0, so package
// 1 with n = 4 gives stories/dg4_storyline.xml with storyid 3.
std::vector<StoryCase> storyCases() {
    std::vector<StoryCase> cases;
    for (int package = 0; package < 2; ++package)
        for (int n = 1; n <= 5; ++n)
            cases.push_back(
                {std::string("stories/") + (package ? "dg" : "fg") + std::to_string(n) + "_storyline.xml",
                 n - 1, package});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(All, StoryLine, testing::ValuesIn(storyCases()));

struct GameCase {
    std::string file;
    int storyid;
    int package;
    // The state type the first level must have, which ties the game file to the game it starts.
    const char* stateType;
    friend std::ostream& operator<<(std::ostream& out, const GameCase& c) { return out << c.file; }
};

class GameLine : public testing::TestWithParam<GameCase> {};

// Checks a game file's ids and menu entries and that level 1 opens with the expected state. The
// asserts on level and state come first because the lines after them follow those pointers.
TEST_P(GameLine, StartsWithItsGamesState) {
    tinyxml2::XMLDocument document;
    ASSERT_TRUE(GeneratedContent::load(GeneratedContent::root() / GetParam().file, document));
    const auto* line = document.RootElement();
    EXPECT_EQ(intOf(line, "storyid"), GetParam().storyid);
    EXPECT_EQ(intOf(line, "storyPackage"), GetParam().package);
    EXPECT_FALSE(textOf(line, "storyButtonNormal").empty());
    EXPECT_FALSE(textOf(line, "storyButtonNameLoca").empty());
    const auto* level = line->FirstChildElement("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->IntAttribute("id", -1), 1);
    ASSERT_NE(level->FirstChildElement("state"), nullptr);
    EXPECT_STREQ(level->FirstChildElement("state")->Attribute("type"), GetParam().stateType);

    // A game line named like a story line would share its lock with that story.
    tinyxml2::XMLDocument story;
    // Adds 1 to get from the id back to the file number: package 0 and storyid 2 lead to
    // stories/fg3_storyline.xml, the story with the same number as the game.
    const std::string storyFile = std::string("stories/") + (GetParam().package ? "dg" : "fg") +
                                  std::to_string(GetParam().storyid + 1) + "_storyline.xml";
    ASSERT_TRUE(GeneratedContent::load(GeneratedContent::root() / storyFile, story));
    EXPECT_NE(textOf(story.RootElement(), "storyname"), textOf(line, "storyname"));
}

// The ids repeat from 0 to 4 in each world, so a game is identified by package and storyid
// together.
INSTANTIATE_TEST_SUITE_P(All, GameLine,
                         testing::Values(GameCase{"games/fg1_gameline.xml", 0, 0, "driveState"},
                                         GameCase{"games/fg2_gameline.xml", 1, 0, "driveBalanceState"},
                                         GameCase{"games/fg3_gameline.xml", 2, 0, "driveReaction"},
                                         GameCase{"games/fg4_gameline.xml", 3, 0, "driveMemory"},
                                         GameCase{"games/fg5_gameline.xml", 4, 0, "drivePassenger"},
                                         GameCase{"games/dg1_gameline.xml", 0, 1, "driveState"},
                                         GameCase{"games/dg2_gameline.xml", 1, 1, "driveBag"},
                                         GameCase{"games/dg3_gameline.xml", 2, 1, "driveLabyrinth"},
                                         GameCase{"games/dg4_gameline.xml", 3, 1, "driveCluedo"},
                                         GameCase{"games/dg5_gameline.xml", 4, 1, "driveShellGame"}));

TEST(MoreInfoAndFreeLines, MoreInfoPopsItselfAndFreeDrivingIsOneFreeState) {
    // Both worlds go through the same checks, with the package number each must carry.
    for (const auto& [world, package] : std::vector<std::pair<std::string, int>>{{"fg", 0}, {"dg", 1}}) {
        tinyxml2::XMLDocument more;
        ASSERT_TRUE(GeneratedContent::load(
            GeneratedContent::root() / ("more_info/" + world + "1_moreInfo.xml"), more));
        EXPECT_EQ(intOf(more.RootElement(), "storyPackage"), package);
        // No type attribute is needed for this to be found, since an untyped animation counts as
        // the start.
        const auto* start = animationOf(more.RootElement()->FirstChildElement("level"), "start");
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(hasAction(start, "popScene")) << world << ": shown over a menu, it must pop itself";

        tinyxml2::XMLDocument free;
        ASSERT_TRUE(GeneratedContent::load(
            GeneratedContent::root() / ("free_playing/" + world + "1_freeplayingline.xml"), free));
        EXPECT_EQ(intOf(free.RootElement(), "storyPackage"), package);
        EXPECT_NE(intOf(free.RootElement(), "storyid"), 0)
            << "storyid 0 shows the first explanation at every start";
        const auto* level = free.RootElement()->FirstChildElement("level");
        ASSERT_NE(level, nullptr);
        // A second level would give free driving somewhere to go on to; the line must consist of
        // one level whose state is driveFree.
        EXPECT_EQ(level->NextSiblingElement("level"), nullptr);
        ASSERT_NE(level->FirstChildElement("state"), nullptr);
        EXPECT_STREQ(level->FirstChildElement("state")->Attribute("type"), "driveFree");
    }
}
