#pragma once

#include "AnimationTest.h"

#include "content/StoryData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A signed-in player on a small story line of two levels, every scene the level flow asks the
// router for written into a log.
class LevelFixture : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        SignInNewPlayer("Ada");
        m_line = std::make_unique<StoryData>("lines/animated.xml");
        m_line->storyname = "animated";
        m_line->storyid = 4;
        GOD::Instance()->InitStoryData(m_line.get());
        GOD::Instance()->GetGameSetup()->mode = 0;
        SceneRouter* router = SceneRouter::Instance();
        router->Register(SceneRouter::SceneKey::Animation, [this](const SceneRequest& r) -> engine::Scene* {
            Log(r.level, r.animation == r.level->startAnimation.get() ? "start animation" : "end animation");
            return nullptr;
        });
        router->SetRootReturn([this]() { m_log.push_back("root"); });
        for (SceneRouter::SceneKey menu : {SceneRouter::SceneKey::LevelSelection, SceneRouter::SceneKey::GameSelection}) {
            router->Register(menu, [this, menu](const SceneRequest&) -> engine::Scene* {
                m_log.push_back(SceneRouter::SceneName(menu));
                return nullptr;
            });
        }
    }

    // A level with the animations given as "animation" elements (empty: none) and no state.
    LevelData* AddLevel(int id, const std::string& start, const std::string& end) {
        auto level = std::make_unique<LevelData>();
        level->id = id;
        if (!start.empty()) {
            level->startAnimation = ReadAnimation(start);
        }
        if (!end.empty()) {
            level->endAnimation = ReadAnimation(end);
            level->endAnimation->type = "end";
        }
        return m_line->AppendLevel(std::move(level));
    }

    // Shows a plain root scene, then the level's animation as the level flow does.
    AnimationScene* PlayLevelAnimation(LevelData* level, AnimationData* animation, bool menu = true,
                                       bool skip = true, bool replay = true) {
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(engine::Scene::create());
        Step();
        engine::Scene* scene = AnimationScene::createScene();
        AnimationScene* layer = AnimationScene::GetAnimationLayer(scene);
        layer->CreateMenu(menu, skip, replay);
        layer->SetLevelData(level, animation);
        director->pushScene(scene);
        Step();
        return layer;
    }

    void Log(LevelData* level, const std::string& what) {
        m_log.push_back(what + " " + std::to_string(level->id));
    }

    std::unique_ptr<StoryData> m_line;
    std::vector<std::string> m_log;
};
