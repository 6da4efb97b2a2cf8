#pragma once

#include "tests/support/SceneTest.h"

#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/RailroadTrigger.h"
#include "content/StateDataProvider.h"
#include "content/StoryData.h"
#include "engine/base/Value.h"
#include "engine/services/NotificationCenter.h"

#include <memory>
#include <string>
#include <vector>

// A story of one level built in memory, played in the chosen mode, with the frame pictures written
// and the scene router's calls recorded by the tests that need them.
class FlowSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        m_story = std::make_unique<StoryData>(folder().path() + "no-story.xml");
        m_story->storyname = "flow_fixture";
        m_story->storyBackground = "story_background.png";
        for (int i = 0; i < 3; ++i) {
            StoryData::Loco& loco = m_story->locos[static_cast<size_t>(i)];
            loco.name = "Loco " + std::to_string(i);
            loco.button = "loco" + std::to_string(i) + ".png";
            loco.buttonInactive = "loco" + std::to_string(i) + "_inactive.png";
            writeImage(loco.button, 120, 80);
            writeImage(loco.buttonInactive, 120, 80);
        }
    }

    void TearDown() override {
        m_story.reset();
        SceneTest::TearDown();
    }

    // A level with a state of this type ("driveState" for the practice drive) at the end of the story.
    LevelData* addLevel(int id, const std::string& stateType = "driveState") {
        auto level = std::make_unique<LevelData>();
        level->id = id;
        level->state = StateDataProvider::Instance()->CreateStateData(stateType);
        level->state->level = level.get();
        level->story = m_story.get();
        return m_story->AppendLevel(std::move(level));
    }

    static void addTarget(LevelData* level, RailroadTriggerPosition position) {
        auto target = std::make_shared<RailroadTrigger>();
        target->position = position;
        level->state->targets.push_back(target);
    }

    // mode 0 story, 1 single player, 2 multiplayer, 3 free driving.
    void play(GameMode mode) {
        GOD::Instance()->InitStoryData(m_story.get());
        GOD::Instance()->GetGameSetup()->mode = mode;
    }

    // A single (one player) or multiplayer game of this story; every player starts at its first
    // level with these attempts.
    std::vector<RuntimeData*> playGame(int players, int attempts) {
        play(players > 1 ? 2 : 1);
        GOD* god = GOD::Instance();
        god->GetGameSetup()->game = m_story.get();
        for (int i = 0; i < players; ++i) {
            god->GetGameSetup()->players.push_back(SignInNewPlayer("player" + std::to_string(i)));
        }
        god->InitRuntimeData();
        std::vector<RuntimeData*> runtimes;
        for (int i = 0; i < players; ++i) {
            RuntimeData* runtime = god->GetRuntimeData(god->GetPlayerAtPosition(i));
            runtime->SetAttemptsLeft(attempts);
            runtimes.push_back(runtime);
        }
        return runtimes;
    }

    // Records the levels the level flow hands to the task screen.
    void recordTaskScenes() {
        SceneRouter::Instance()->Register(SceneRouter::SceneKey::Task, [this](const SceneRequest& r) -> engine::Scene* {
            m_taskOpened.push_back(r.level);
            return nullptr;
        });
    }

    static void reportTrigger(const char* notification, bool occupied) {
        engine::NotificationCenter::getInstance().postNotification(notification,
                                                                   engine::BoolValue::create(occupied));
    }

    static std::string L(const char* key) { return Localization::Instance()->Localize(key); }

    StoryData& story() { return *m_story; }

    std::vector<LevelData*> m_taskOpened;

private:
    std::unique_ptr<StoryData> m_story;
};
