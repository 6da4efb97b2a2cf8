/*
 * Opens the shell game's driving scene and its valuation screen on a real level and checks what
 * they show and score. The fixture prepares search paths, texts and one level; open() then puts a
 * scene over that level's state under a holder scene and steps once. The level stays the shared
 * object: a test changes its state or id first, and the scene or screen built from it afterwards
 * picks the change up.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/widgets/LifeViewController.h"
#include "games/detective/shell/DrivingShellCondition.h"
#include "games/detective/shell/DrivingShellGameScene.h"
#include "games/detective/shell/DrivingShellGameStateData.h"
#include "games/detective/shell/DrivingShellGame_ValuationScreen.h"

#include <string>
#include <vector>

namespace {

class DrivingShellGameSceneTest : public FlowSceneTest {
protected:
    void SetUp() override {
        // The base setup runs first, since the folder and the level helper used below belong to
        // the base fixture.
        FlowSceneTest::SetUp();
        engine::FileUtils::getInstance().setSearchPaths(
            {folder().path() + "images", std::string(RAILPLAY_TEST_DATA) + "/../../driving/data/images"});
        Localization::Instance()->LoadFile("localization.xml");
        engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS", true);
        m_level = addLevel(1, "driveShellGame");
        m_level->state->selectedLocoType = static_cast<LocoType>(0);
    }

    DrivingShellGameScene* open() {
        // The scene gets a raw pointer to the state, which stays owned by the level, so the level
        // must outlive the scene.
        DrivingShellGameScene* scene = DrivingShellGameScene::create(m_level->state.get(), m_level);
        EXPECT_NE(scene, nullptr);
        engine::Scene* holder = engine::Scene::create();
        holder->addChild(scene);
        director()->replaceScene(holder);
        step();
        return scene;
    }

    LevelData* m_level = nullptr;
};

TEST_F(DrivingShellGameSceneTest, AStoryTakesItsDifficultysTimeAndTheClockWaitsForTheCountdown) {
    play(0);
    m_level->state->difficulty = 1;
    // A deliberately wrong time: opening the scene must replace 60 with the 210 of difficulty 1.
    m_level->state->drivingTime = 60.0f;
    DrivingShellGameScene* scene = open();
    auto& state = static_cast<DrivingShellGameStateData&>(*m_level->state);
    EXPECT_FLOAT_EQ(state.drivingTime, 210.0f);
    EXPECT_EQ(state.firstMoves, 100);
    EXPECT_FLOAT_EQ(scene->GetTimer(), 210.0f);
    EXPECT_FALSE(scene->GetLifeViewController()->isVisible());
    EXPECT_TRUE(scene->IsTimerHeld());
    // After these 120 steps the clock must not have moved; 360 more take the scene past the
    // countdown, and only then does the timer fall below 210.
    step(2 * 60);
    EXPECT_FLOAT_EQ(scene->GetTimer(), 210.0f) << "held through the countdown";
    step(6 * 60);
    ASSERT_NE(scene->GetShellCondition(), nullptr);
    EXPECT_EQ(scene->GetShellCondition()->GetFirstMoves(), 100);
    EXPECT_FALSE(scene->IsTimerHeld());
    EXPECT_LT(scene->GetTimer(), 210.0f);
}

// Points are ten per level plus the whole seconds left, so level 3 with 42.7 s gives 30 + 42 = 72.
// The fraction is dropped: 0.9 s earns 0 points, and 1.0 s earns 1, which also switches the text
// to the singular "1 point".
TEST_F(DrivingShellGameSceneTest, ValuationCountsTheSecondsLeftAndTenPerLevel) {
    struct Case {
        int level;
        float timeLeft;
        int points;
        const char* text;
    };
    const Case cases[] = {
        {3, 42.7f, 72,
         "You get 72 points!\n \n30 points for level 3\n \n42 points for the time left\n \nYour total score "
         "is 72 points"},
        {1, 0.9f, 10,
         "You get 10 points!\n \n10 points for level 1\n \n0 points for the time left\n \nYour total score "
         "is 10 points"},
        {1, 1.0f, 11,
         "You get 11 points!\n \n10 points for level 1\n \n1 point for the time left\n \nYour total score is "
         "11 points"},
    };
    for (const Case& c : cases) {
        std::vector<RuntimeData*> players = playGame(1, 3);
        // The screen takes its level number from here, so the id has to be set before createScene.
        m_level->id = c.level;
        players[0]->level = m_level;
        engine::Scene* screen = DrivingShellGame_ValuationScreen::createScene(m_level, 0.0f, c.timeLeft);
        auto* valuation = dynamic_cast<DrivingShellGame_ValuationScreen*>(screen->getChildren().front());
        ASSERT_NE(valuation, nullptr);
        EXPECT_EQ(valuation->GetRoundPoints(), c.points);
        EXPECT_EQ(valuation->GetEarnedHearts(), 0);
        EXPECT_EQ(valuation->GetValuationString(), c.text);
        // Each case starts its own game, so the global state is reset after it; English is chosen
        // again because the expected texts are English.
        GOD::Instance()->Reset();
        UseLanguage(engine::LanguageType::English);
    }
}

} // namespace
