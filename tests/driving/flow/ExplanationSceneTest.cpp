/*
 * Tests the explanation shown before a task: which text, spoken clip and background it picks, and
 * that OK leads on to the level. The scene test runs once per DifficultyCase, and a separate test
 * asks ExplanationData directly for clip names without building a scene. Text and clip have to
 * follow the same difficulty, so both are checked together.
 */
#include "tests/driving/FlowSceneTest.h"

#include "content/explanations/ExplanationData.h"
#include "driving/flow/ExplanationScene.h"
#include "engine/render/Label.h"
#include "menus/frame/PopupController.h"

#include <string>
#include <vector>

namespace {

// A stateDifficulty of -1 means that the state has none, and gameDifficulty decides. With 2 and 0
// the state wins and gives the hard text; with -1 and 1 the medium one is shown.
struct DifficultyCase {
    const char* name;
    GameDifficulty stateDifficulty;
    GameDifficulty gameDifficulty;
    std::string text;
    std::string clip;
};

class ExplanationDifficulty : public FlowSceneTest, public testing::WithParamInterface<DifficultyCase> {};

TEST_P(ExplanationDifficulty, ExplainsForTheStatesOrTheGamesDifficultyAndGoesOn) {
    const DifficultyCase& c = GetParam();
    play(1);
    GOD::Instance()->InitDifficulty(c.gameDifficulty);
    story().package = 1;
    LevelData* level = addLevel(1);
    level->state->difficulty = c.stateDifficulty;
    ExplanationData explanation;
    explanation.type = 18;
    explanation.caption = "Caption";
    explanation.backgrounds = {{0, "park_explanation.png"}, {1, "detective_explanation.png"}};
    explanation.textsByDifficulty = {{0, "easy text"}, {1, "medium text"}, {2, "hard text"}};
    // Only the picture of entry 1 is written, at a width of 300, so the width checked below tells
    // which background was taken.
    writeImage("detective_explanation.png", 300, 200);
    recordTaskScenes();
    director()->runWithScene(ExplanationScene::createScene(nullptr, level, &explanation));
    step();
    // The explanation is looked up by name because createScene returns the scene around it, not
    // the layer itself.
    auto* scene = dynamic_cast<ExplanationScene*>(find("ExplanationScene"));
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(scene->GetBackground()->getContentSize().width, 300.0f) << "the world's background";
    EXPECT_EQ(scene->GetPopupController()->GetTitleLabel()->getString(), "Caption");
    EXPECT_EQ(scene->GetPopupController()->GetDescriptionLabel()->getString(), c.text);
    EXPECT_EQ(spokenClips(), std::vector<std::string>{c.clip}) << "the text shown is spoken";
    ASSERT_TRUE(tap(PopupController::kOkImage)) << "the pop-up takes touches over the swallowing layer";
    step();
    ASSERT_EQ(m_taskOpened.size(), 1u);
    EXPECT_EQ(m_taskOpened.front(), level);
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and wants each name once.
INSTANTIATE_TEST_SUITE_P(
    Difficulties, ExplanationDifficulty,
    testing::Values(DifficultyCase{"statesOwn", 2, 0, "hard text", "explanation_18_2.mp3"},
                    DifficultyCase{"gamesWhenTheStateHasNone", -1, 1, "medium text", "explanation_18_1.mp3"}),
    [](const testing::TestParamInfo<DifficultyCase>& info) { return info.param.name; });

TEST(ExplanationNarration, IsNamedByTheTypeAndByTheDifficultyOnlyWhenTheTextFollowsIt) {
    ExplanationData plain;
    plain.type = 1;
    // Without texts by difficulty the number passed in is ignored, so 2 leaves no trace in the
    // clip's name.
    EXPECT_EQ(plain.GetNarrationAccordingToDifficulty(2), "explanation_1.mp3");
    ExplanationData byDifficulty;
    byDifficulty.type = 18;
    byDifficulty.textsByDifficulty = {{0, "15"}, {1, "20"}, {2, "25"}};
    EXPECT_EQ(byDifficulty.GetNarrationAccordingToDifficulty(1), "explanation_18_1.mp3");
    EXPECT_EQ(byDifficulty.GetNarrationAccordingToDifficulty(-1), "explanation_18_0.mp3")
        << "an unknown difficulty shows the first text";
}

} // namespace
