/*
 * Checks the state records of a level: which class a type text creates, how the XML elements are
 * read, and what the records answer about direction, next station, loco and caption. Most tests
 * create a state through StateDataProvider, directly or by way of ParseState(), and compare its
 * fields. The loco test goes through a whole catalogue and GOD, because the answer there depends
 * on the game mode. The last test covers StateTypeRegistry, which ends the program when a type or
 * name is registered twice.
 */
#include "content/StateDataProvider.h"
#include "content/StateTypeRegistry.h"
#include "content/StoryDataProvider.h"
#include "games/detective/bag/DrivingBagStateData.h"
#include "games/detective/shell/DrivingShellGameStateData.h"

#include "tests/support/GameStateTest.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <typeinfo>

namespace {

using StateDataTest = GameStateTest;

struct FactoryCase {
    const char* typeText;
    // An int and not a StateType, so that -1 can say that no record is expected for the text.
    int type;
    const char* className;
    StateType Type() const { return static_cast<StateType>(type); }
};

// Needs no game state, so it derives from GoogleTest's class directly and not from GameStateTest.
class StateFactoryTest : public testing::TestWithParam<FactoryCase> {};

TEST_P(StateFactoryTest, TypeTextChoosesTheRecord) {
    std::unique_ptr<StateData> state = StateDataProvider::Instance()->CreateStateData(GetParam().typeText);
    // Unknown texts give nullptr, and the test ends here since there is nothing to look into. Case
    // matters: "drivestate" is unknown while "driveState" is type 0.
    if (GetParam().type == -1) {
        EXPECT_EQ(state, nullptr);
        return;
    }
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->type, GetParam().Type());
    EXPECT_EQ(state->typeName, GetParam().typeText);
    // typeid on the object gives its real class, not StateData. The spelling of the name depends
    // on the compiler and may carry extra characters, so the class name is searched for and not
    // compared.
    EXPECT_NE(std::string(typeid(*state).name()).find(GetParam().className), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Types, StateFactoryTest,
                         testing::Values(FactoryCase{"driveState", 0, "DrivingPracticeStateData"},
                                         FactoryCase{"driveBalanceState", 1, "DrivingBalanceStateData"},
                                         FactoryCase{"driveReaction", 2, "DrivingReactionStateData"},
                                         FactoryCase{"driveBag", 3, "DrivingBagStateData"},
                                         FactoryCase{"driveLabyrinth", 4, "DrivingLabyrinthStateData"},
                                         FactoryCase{"driveMemory", 5, "DrivingMemoryStateData"},
                                         FactoryCase{"drivePassenger", 6, "DrivingPassengerStateData"},
                                         FactoryCase{"driveCluedo", 7, "DrivingCluedoStateData"},
                                         FactoryCase{"driveShellGame", 8, "DrivingShellGameStateData"},
                                         FactoryCase{"driveFree", 9, "StateData"},
                                         FactoryCase{"drivestate", -1, ""}, FactoryCase{"", -1, ""}));

// Expects well-formed XML whose root has a known type; neither the element nor the created state
// is checked for null. The document and its elements end with this function, while the returned
// state lives on.
std::unique_ptr<StateData> ParseState(const char* xml) {
    tinyxml2::XMLDocument document;
    document.Parse(xml);
    tinyxml2::XMLElement* element = document.RootElement();
    std::unique_ptr<StateData> state =
        StateDataProvider::Instance()->CreateStateData(element->Attribute("type"));
    state->ParseXMLElement(element);
    return state;
}

// The first half fixes the values a state has when its element is empty, the second shows what
// written elements change.
TEST(StateDataElements, DefaultsAndReadValues) {
    std::unique_ptr<StateData> defaults = ParseState(R"(<state type="driveState"/>)");
    EXPECT_EQ(defaults->backgroundMusic, "background_music.mp3");
    EXPECT_FLOAT_EQ(defaults->precision, 3.0f);
    EXPECT_FLOAT_EQ(defaults->drivingTime, 60.0f);
    EXPECT_EQ(defaults->locoType, LocoTypeNone);
    EXPECT_EQ(defaults->startPosition, RailroadTriggerPositionNone);
    EXPECT_TRUE(defaults->showReactionButton2);
    EXPECT_EQ(defaults->intervall, 20);

    std::unique_ptr<StateData> read = ParseState(R"(<state type="driveBag">
        <showReverse>true</showReverse><drivingTime>90.7</drivingTime><precision>1.5</precision>
        <startPosition position="1" name="Berlin"/><targetPosition position="2" name="C"/>
        <targetPosition name="nowhere"/><showReactionButton0>yes</showReactionButton0>
        <buttonPropability>-1</buttonPropability><backgroundMusic>other.mp3</backgroundMusic></state>)");
    // The type attribute must also choose the derived class when the state is read from XML.
    EXPECT_NE(dynamic_cast<DrivingBagStateData*>(read.get()), nullptr);
    EXPECT_TRUE(read->showReverse);
    // The driving time is read as a whole number, so 90.7 becomes 90, while precision keeps its
    // fraction.
    EXPECT_FLOAT_EQ(read->drivingTime, 90.0f);
    EXPECT_FLOAT_EQ(read->precision, 1.5f);
    EXPECT_EQ(read->startPosition, RailroadTriggerPositionB);
    EXPECT_EQ(read->startName, "Berlin");
    // The target without a position is kept at this stage, with None as its position; reading
    // alone does not drop it.
    ASSERT_EQ(read->targets.size(), 2u);
    EXPECT_EQ(read->targets[1]->position, RailroadTriggerPositionNone);
    // Only a proper truth value switches the button on; "yes" is not one and gives false.
    EXPECT_FALSE(read->showReactionButton0);
    EXPECT_EQ(read->buttonPropability, -1);
    EXPECT_EQ(read->backgroundMusic, "other.mp3");
}

// The text is read as a number and anything but 0 means reverse, apart from 2. So 3 and -1 give
// true, while the word "true" is no number and gives false.
TEST(StateDataElements, DirectionReverseIsANumber) {
    const struct {
        const char* text;
        bool reverse;
    } cases[] = {{"0", false}, {"1", true}, {"3", true}, {"true", false}, {"-1", true}};
    for (const auto& c : cases) {
        const std::string xml = std::string(R"(<state type="driveState"><directionReverse>)") + c.text +
                                "</directionReverse></state>";
        EXPECT_EQ(ParseState(xml.c_str())->directionReverse, c.reverse) << c.text;
    }
    // 2 lets chance decide: the parity of the next draw.
    srand48(11);
    // The expected value is drawn with the same seed that is set again below. This only matches if
    // reading the state uses the first draw after seeding; an earlier draw elsewhere in the
    // parsing would break the test.
    const bool expected = lrand48() % 2 == 1;
    srand48(11);
    EXPECT_EQ(ParseState(R"(<state type="driveState"><directionReverse>2</directionReverse></state>)")
                  ->directionReverse,
              expected);
}

// Forward runs A, B, C and back to A, reverse the other way round. D lies outside the loop and has
// no next station in either direction, just like None.
TEST(StateDataLoop, NextPositionWalksTheThreeStationLoop) {
    const struct {
        RailroadTriggerPosition from;
        RailroadTriggerPosition forward;
        RailroadTriggerPosition reverse;
    } cases[] = {{RailroadTriggerPositionA, RailroadTriggerPositionB, RailroadTriggerPositionC},
                 {RailroadTriggerPositionB, RailroadTriggerPositionC, RailroadTriggerPositionA},
                 {RailroadTriggerPositionC, RailroadTriggerPositionA, RailroadTriggerPositionB},
                 {RailroadTriggerPositionD, RailroadTriggerPositionNone, RailroadTriggerPositionNone},
                 {RailroadTriggerPositionNone, RailroadTriggerPositionNone, RailroadTriggerPositionNone}};
    for (const auto& c : cases) {
        EXPECT_EQ(StateData::GetNextPosition(c.from, false), c.forward) << c.from;
        EXPECT_EQ(StateData::GetNextPosition(c.from, true), c.reverse) << c.from;
    }
}

// The first level prescribes a loco and the second leaves it open. In mode 0 the prescribed one
// answers Speedy, and the open one answers what was chosen on the state. In mode 1 the player's
// own choice wins even over the prescribed loco, so the same state now answers Norma.
TEST_F(StateDataTest, SelectedLocoComesFromThePlayerInGamesAndFromTheStateOtherwise) {
    PlayerProfileData* player = SignInNewPlayer("Ada");
    auto catalogueFiles = StoryDataProvider::FileLists();
    catalogueFiles.gameLines = {"games/reaction.xml"};
    // Owns the lines that game, prescribed, open and GOD point into, so it has to stay alive until
    // the last check.
    StoryDataProvider catalogue(catalogueFiles);
    StoryData* game = catalogue.gameLines[0].get();
    StateData* prescribed = game->levels[0]->state.get();
    StateData* open = game->levels[1]->state.get();
    GOD* god = GOD::Instance();
    god->InitStoryData(game);
    god->GetGameSetup()->mode = 0;
    open->selectedLocoType = LocoTypeSchnecky;
    EXPECT_EQ(prescribed->GetSelectedLocoType(), LocoTypeSpeedy);
    EXPECT_EQ(open->GetSelectedLocoType(), LocoTypeSchnecky);

    god->GetGameSetup()->mode = 1;
    god->GetGameSetup()->game = game;
    // Comes after mode and game are set and before the player's runtime data is filled, so the
    // choice below belongs to the level being played.
    god->InitStartSPLevel();
    god->GetRuntimeData(player)->selectedLocoType = LocoTypeNorma;
    EXPECT_EQ(prescribed->GetSelectedLocoType(), LocoTypeNorma);
}

TEST(StateDataShellGame, PackagesPerDifficulty) {
    // Shifted by one so that -1 can be tested: d = -1 reads index 0 and expects 1, d = 0 reads
    // index 1 and expects 15. Difficulties outside 0 to 2 give 1 package.
    const int expected[] = {1, 15, 20, 25, 1};
    for (int d = -1; d <= 3; ++d) {
        EXPECT_EQ(DrivingShellGameStateData::GetPackagesAccordingToDifficulty(d), expected[d + 1]) << d;
    }
}

} // namespace

namespace {

TEST_F(StateDataTest, StateNameIsTheCaptionOfItsGame) {
    // Removes what other tests have loaded into the shared table, so the captions depend on this
    // one file.
    Localization::Instance()->Clear();
    Localization::Instance()->LoadFile("localization.xml");
    const struct {
        const char* type;
        const char* name;
    } cases[] = {{"driveReaction", "Reaction"},
                 {"driveBag", "BAGS_STORY_CAPTION"},
                 {"driveState", ""},
                 {"driveFree", ""}};
    // The bag caption has the form Localize() gives to a key without an entry, the key in
    // capitals. Types that are not games answer with an empty name.
    for (const auto& c : cases) {
        EXPECT_EQ(StateDataProvider::Instance()->CreateStateData(c.type)->GetLocacedStateName(), c.name)
            << c.type;
    }
}

} // namespace

namespace {

// The three cases repeat the type under a new name, or the name under another type, once with None
// and once with Free. Each one alone must be enough to stop.
TEST(StateTypeRegistryDeathTest, ASecondRowForATypeOrANameStopsTheStart) {
    struct Case {
        StateType type;
        const char* xmlName;
    };
    for (const Case& c : {Case{StateType::Reaction, "driveSomethingElse"}, Case{StateType::None, "driveReaction"},
                          Case{StateType::Free, "driveReaction"}}) {
        // GoogleTest runs the block in a child process, so the test program survives the stop, and
        // the registry is a local one. The text after the block is searched for in the child's
        // stderr.
        EXPECT_DEATH(
            {
                StateTypeRegistry registry;
                StateTypeRow first;
                first.type = StateType::Reaction;
                first.xmlName = "driveReaction";
                first.createStateData = [] { return std::make_unique<StateData>(); };
                registry.Register(first);
                StateTypeRow second = first;
                second.type = c.type;
                second.xmlName = c.xmlName;
                registry.Register(second);
            },
            "state types: ")
            << c.xmlName;
    }
}

} // namespace
