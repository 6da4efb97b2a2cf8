#pragma once

#include "tests/support/SceneTest.h"

#include "content/LevelData.h"
#include "content/StoryData.h"
#include "engine/base/Value.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

#include <memory>
#include <string>

// A detective game's driving scene on a story of its own: the driving pictures of the driving tests,
// the game's pictures generated in the test's folder, the texts of this folder's localisation file
// and no station (the detector test buttons stand in, so silence is no lost loco).
class DetectiveDrivingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::FileUtils::getInstance().setSearchPaths(
            {folder().path() + "images", std::string(RAILPLAY_TEST_DATA) + "/../../driving/data/images"});
        writeFramePictures();
        engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS", true);
        Localization::Instance()->LoadFile("localization.xml");
        m_story = std::make_unique<StoryData>("");
        m_story->drivingBackground = "background.png";
        m_story->railMainPart = "rail_main.png";
        m_story->railTrackBackground = "rail_track.png";
        m_story->railTrackOverlay = "rail_overlay.png";
        m_story->drivingAmbienceSound = "";
        m_story->locos[0].driverCabin = "cabin.png";
        m_story->props.clear();
        m_story->CalculatePropSpawnPropabilities();
        level.story = m_story.get();
        srand48(7);
    }

    void TearDown() override {
        Localization::Instance()->Clear();
        SceneTest::TearDown();
    }

    // Mode 0 plays the state as a story, 1 as a single game.
    void Play(int mode) {
        GOD::Instance()->InitStoryData(m_story.get());
        GOD::Instance()->GetGameSetup()->mode = mode;
    }

    // Runs the scene and lets its set-up (the 0.5 s before the steps are queued) pass.
    template <typename SceneType> SceneType* Open(StateData* state) {
        state->selectedLocoType = static_cast<LocoType>(0);
        state->level = &level;
        SceneType* driving = SceneType::create(state, &level);
        EXPECT_NE(driving, nullptr);
        engine::Scene* holder = engine::Scene::create();
        holder->addChild(driving);
        director()->replaceScene(holder);
        step(40);
        return driving;
    }

    static void Report(char position, bool occupied) {
        engine::NotificationCenter::getInstance().postNotification(
            std::string("NotificationRailroadTrigger") + position + "Changed",
            engine::BoolValue::create(occupied));
    }

    LevelData level;

private:
    std::unique_ptr<StoryData> m_story;
};
