/*
 * Shows the win and lost screens that follow a drive, and checks what they display, play and lead
 * to. The shared fixture builds a story of two levels and registers recorders for the task and
 * loco selection scenes, so a tap on OK ends as an entry in a list instead of a new screen. Tests
 * build one screen through show() and then step frames to watch it. The story package and the
 * pictures have to be in place before show(), because the screen is created there.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/results/DrivingLostScene.h"
#include "driving/results/DrivingWinScene.h"
#include "driving/results/ResultCharacters.h"
#include "driving/results/WinCelebration.h"
#include "engine/render/Label.h"
#include "menus/frame/PopupController.h"

#include <string>
#include <vector>

namespace {

struct CharacterCase {
    const char* name;
    StoryPackage package;
    bool won;
    // Each entry serves twice, as the image file to write and as the node name to look for on the
    // screen.
    std::vector<std::string> characters;
};

class StoryResultTest : public FlowSceneTest {
protected:
    // The base SetUp() has to run first, because it creates the story that play(), story() and
    // addLevel() work on. Levels are appended, so the order of the two addLevel() calls is what
    // makes m_next the level after m_level.
    void SetUp() override {
        FlowSceneTest::SetUp();
        play(0);
        story().resultBackground = "result_background.png";
        m_level = addLevel(1);
        m_next = addLevel(2);
        recordTaskScenes();
        // Each request is kept as a pair of its finished object and its level, and null is
        // returned so that no selection scene is built.
        SceneRouter::Instance()->Register(SceneRouter::SceneKey::LevelLocoSelection,
                                          [this](const SceneRequest& r) -> engine::Scene* {
                                              m_locoSelections.emplace_back(r.finished, r.level);
                                              return nullptr;
                                          });
    }

    // The reason goes to the lost screen only; with won set it is ignored, so parameterised tests
    // can pass one either way.
    void show(bool won, const std::string& reason = {}) {
        director()->runWithScene(won ? DrivingWinScene::createScene(m_level)
                                     : DrivingLostScene::createScene(m_level, reason));
        step();
    }

    LevelData* m_level = nullptr;
    LevelData* m_next = nullptr;
    std::vector<std::pair<XMLObject*, LevelData*>> m_locoSelections;
};

class StoryResult : public StoryResultTest, public testing::WithParamInterface<CharacterCase> {};

// Both TEST_P bodies on StoryResult run for each of the four cases below, this one and the one
// about the message further down, so a new case has to suit both.
TEST_P(StoryResult, ShowsTheWorldsCharacters) {
    const CharacterCase& c = GetParam();
    story().package = c.package;
    for (const std::string& character : c.characters) {
        // Only the existence of the node is checked here, so the size has no bearing; the test
        // that compares boxes writes larger pictures.
        writeImage(character, 100, 200);
    }
    show(c.won, "reason");
    for (const std::string& character : c.characters) {
        EXPECT_NE(find(character), nullptr) << character;
    }
}

// The name field becomes the end of the test name, so it has to be unique within the list and made
// of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Worlds, StoryResult,
    testing::Values(
        CharacterCase{"parkWon", 0, true, {"Fun Park- Story2 - Character-  Direktor Emote - Win.png"}},
        CharacterCase{"parkLost", 0, false, {"Fun Park- Story2 - Character- Direktor Emote - Loss.png"}},
        CharacterCase{"detectiveWon",
                      1,
                      true,
                      {"Detektiv-Character Tom JUBEL.png", "Detektiv-Character Anna JUBEL.png"}},
        CharacterCase{"detectiveLost",
                      1,
                      false,
                      {"Detektiv-Character Tom ENTTAEUSCHT.png", "Detektiv-Character Anna ENTTAEUSCHT.png"}}),
    [](const testing::TestParamInfo<CharacterCase>& info) { return info.param.name; });

using StoryResultFlow = StoryResultTest;

TEST_F(StoryResultFlow, WonApplaudsOnceAndGoesOnAfterTheDrivingState) {
    m_level->state->selectedLocoType = static_cast<LocoType>(1);
    show(true);
    // Thirty frames leave room for a second applause to start, so the count of one below also
    // shows that it does not repeat.
    step(30);
    EXPECT_EQ(playedEffects(DrivingWinScene::kApplause), 1);
    EXPECT_EQ(spokenClips(), std::vector<std::string>{"win_description.mp3"});
    ASSERT_TRUE(tap(PopupController::kOkImage));
    step();
    ASSERT_EQ(m_taskOpened.size(), 0u) << "the next level asks for its loco first";
    ASSERT_EQ(m_locoSelections.size(), 1u);
    EXPECT_EQ(m_locoSelections.front().second, m_next);
}

TEST_F(StoryResultFlow, LostShowsTheReasonAndOffersTheDriveAgainWithANewLoco) {
    m_level->state->selectedLocoType = static_cast<LocoType>(2);
    show(false, "lost_due_to_precision");
    // A failed lookup and a scene of another type both give null here, so the one assertion below
    // covers the two.
    auto* screen = dynamic_cast<DrivingLostScene*>(find("DrivingLostScene"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPopupController()->GetTitleLabel()->getString(), L("lost"));
    EXPECT_EQ(screen->GetPopupController()->GetDescriptionLabel()->getString(), "lost_due_to_precision");
    ASSERT_TRUE(tap(PopupController::kOkImage));
    step();
    // The tap replaces the loco type 2 set above with 99, and the selection is then asked for the
    // same level, not for the next one.
    EXPECT_EQ(static_cast<int>(m_level->state->GetSelectedLocoType()), 99);
    ASSERT_EQ(m_locoSelections.size(), 1u);
    EXPECT_EQ(m_locoSelections.front().second, m_level);
}

struct LostReason {
    // Key of the localised sentence; the test looks at its first character to decide whether there
    // is one to look up.
    const char* reasonKey;
    const char* clip;
};

class LostReasonSpoken : public StoryResultTest, public testing::WithParamInterface<LostReason> {};

// "Oh no!" and the reason in one clip; a reason the clips do not know gets "Oh no!" alone.
TEST_P(LostReasonSpoken, WithTheLostMessage) {
    // The screen receives the localised sentence and not its key, so the right clip has to be
    // found from the translated text. Without a key the test passes a sentence that comes from no
    // lookup.
    show(false, GetParam().reasonKey[0] != '\0' ? L(GetParam().reasonKey) : std::string("something else"));
    EXPECT_EQ(spokenClips(), std::vector<std::string>{GetParam().clip});
}

INSTANTIATE_TEST_SUITE_P(Reasons, LostReasonSpoken,
                         testing::Values(LostReason{"lost_due_to_precision", "lost_due_to_precision.mp3"},
                                         LostReason{"lost_due_driving_time", "lost_due_driving_time.mp3"},
                                         LostReason{"shell_game_lost_due_syndikat",
                                                    "shell_game_lost_due_syndikat.mp3"},
                                         LostReason{"", "lost.mp3"}));

TEST_P(StoryResult, TheMessageStandsBesideTheCharacters) {
    const CharacterCase& c = GetParam();
    story().package = c.package;
    for (const std::string& character : c.characters) {
        // Tall, wide pictures leave little room, so a message box that ignored the characters
        // would be likely to touch one.
        writeImage(character, 300, 450);
    }
    show(c.won, "lost_due_to_precision");
    PopupController* popup =
        dynamic_cast<Menu_BaseScene*>(find(c.won ? "DrivingWinScene" : "DrivingLostScene"))
            ->GetPopupController();
    // Stops here if the popup was not fitted, since the box compared below would then not be the
    // one under test.
    ASSERT_TRUE(popup->IsFittedToMessage());
    const engine::Rect box = popup->getBoundingBox();
    for (const std::string& character : c.characters) {
        EXPECT_FALSE(box.intersectsRect(find(character)->getBoundingBox())) << character;
    }
}

struct CelebrationCase {
    const char* name;
    StoryPackage package;
    bool won;
};

class Celebration : public StoryResultTest, public testing::WithParamInterface<CelebrationCase> {};

// The checks follow time: right after show() the stars exist but have no size, 90 frames later
// they stand above the message, and a further 90 frames are watched for a jump. A loss runs
// through the same steps and must show no stars, fanfare, cheer or jump.
TEST_P(Celebration, AWinPopsStarsPlaysTheFanfareAndCheersALossStaysGentle) {
    const CelebrationCase& c = GetParam();
    story().package = c.package;
    writeImage(WinCelebration::kStarImage, 200, 200);
    show(c.won, "lost_due_to_precision");
    auto* screen = dynamic_cast<Menu_BaseScene*>(find(c.won ? "DrivingWinScene" : "DrivingLostScene"));
    ASSERT_NE(screen, nullptr);
    std::vector<engine::Node*> stars;
    std::vector<engine::Node*> characters;
    for (engine::Node* child : screen->getChildren()) {
        // Stars are recognised by their name and characters by their drawing order, so no
        // character picture file has to be named in this test.
        if (child->getName() == WinCelebration::kStarName) {
            stars.push_back(child);
        }
        if (child->getLocalZOrder() == ResultCharacters::kZ) {
            characters.push_back(child);
        }
    }
    // This has to be an assertion that ends the test, because front() below needs at least one
    // character.
    ASSERT_EQ(characters.size(), c.package == 0 ? 1u : 2u);
    EXPECT_EQ(stars.size(), c.won ? static_cast<size_t>(WinCelebration::kStarCount) : 0u);
    EXPECT_EQ(playedEffects(WinCelebration::kFanfare), c.won ? 1 : 0);
    // Taken before more frames run, so it is the resting height that the jump is measured against.
    const engine::Vec2 standing = characters.front()->getPosition();
    for (engine::Node* star : stars) {
        EXPECT_FLOAT_EQ(star->getScale(), 0.0f) << "the stars pop in one after the other";
    }
    step(90);
    for (engine::Node* star : stars) {
        EXPECT_GT(star->getScale(), 0.3f);
        // One unit of slack is allowed at the top edge: with the edge at 500, a star at 499.5
        // passes and one at 499 fails.
        EXPECT_GT(star->getPositionY(), screen->GetPopupController()->getBoundingBox().getMaxY() - 1.0f)
            << "above the message";
    }
    for (engine::Node* character : characters) {
        EXPECT_EQ(character->getActionByTag(WinCelebration::kCheerTag) != nullptr, c.won);
    }
    // A jump is over quickly, so every frame is looked at and a single high one is remembered.
    // From a resting height of 200, a frame at 211 counts and one at 209 does not.
    bool jumped = false;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        jumped = jumped || characters.front()->getPositionY() > standing.y + 10.0f;
    }
    EXPECT_EQ(jumped, c.won);
}

INSTANTIATE_TEST_SUITE_P(Worlds, Celebration,
                         testing::Values(CelebrationCase{"parkWon", 0, true},
                                         CelebrationCase{"parkLost", 0, false},
                                         CelebrationCase{"detectiveWon", 1, true},
                                         CelebrationCase{"detectiveLost", 1, false}),
                         [](const testing::TestParamInfo<CelebrationCase>& info) { return info.param.name; });

} // namespace
