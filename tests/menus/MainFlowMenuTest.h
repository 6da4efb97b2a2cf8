#pragma once

#include "tests/support/SceneTest.h"

#include "content/LevelData.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "content/StoryDataProvider.h"
#include "games/park/reaction/DrivingReactionStateData.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MessageBox.h"

#include <memory>
#include <string>
#include <vector>

// A catalogue of made-up lines in place of the packaged one, a signed-in player, and the pictures
// of the menus' buttons, so each test sets exactly the locks and save points it is about.
class MainFlowMenuTest : public SceneTest {
protected:
    static constexpr int kFadeFrames = 40;

    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        for (const char* button :
             {"btn_Sperre", "btn_empty_small", "btn_empty_rectangle", "btn_Geschichte", "btn_Spiel",
              "btn_Basteln", "btn_FreiSpielen", "btn_Einzelspieler", "btn_Mehrspieler", "btn_Ranking",
              "btn_Einfach", "btn_Mittel", "btn_Schwer", "btn_page_left", "btn_page_right", "world_0",
              "world_1", "line", "loco"}) {
            writeImage(std::string(button) + "_normal.png", 120, 120);
            writeImage(std::string(button) + "_selected.png", 120, 120);
        }
        StoryDataProvider* catalogue = StoryDataProvider::Instance();
        std::swap(catalogue->storyLines, m_storyLines);
        std::swap(catalogue->gameLines, m_gameLines);
        std::swap(catalogue->moreInfoLines, m_moreInfoLines);
        std::swap(catalogue->freeDrivingLines, m_freeDrivingLines);
        m_player = SignInNewPlayer("Mia");
    }

    void TearDown() override {
        StoryDataProvider* catalogue = StoryDataProvider::Instance();
        std::swap(catalogue->storyLines, m_storyLines);
        std::swap(catalogue->gameLines, m_gameLines);
        std::swap(catalogue->moreInfoLines, m_moreInfoLines);
        std::swap(catalogue->freeDrivingLines, m_freeDrivingLines);
        SceneTest::TearDown();
    }

    // A line of the world with levels 1..levels, each a practice drive unless stateType says otherwise.
    static StoryData* AddLine(std::vector<std::unique_ptr<StoryData>>& list, StoryPackage world, int storyId,
                              int levels, StateType stateType = StateType::Practice) {
        auto line = std::make_unique<StoryData>("no_such_line.xml");
        line->package = world;
        line->storyid = storyId;
        line->storyname = "line" + std::to_string(world) + "_" + std::to_string(storyId);
        line->storyButtonNameLoca = "button_" + line->storyname;
        line->storyButtonNormal = "line_normal.png";
        line->storyButtonSelected = "line_selected.png";
        line->buttonInactive = "world_" + std::to_string(world) + "_normal.png";
        line->buttonActive = "world_" + std::to_string(world) + "_selected.png";
        for (int id = 1; id <= levels; ++id) {
            auto level = std::make_unique<LevelData>();
            level->id = id;
            level->state = std::make_unique<DrivingReactionStateData>();
            level->state->type = stateType;
            line->AppendLevel(std::move(level));
        }
        list.push_back(std::move(line));
        return list.back().get();
    }

    static StoryDataProvider& catalogue() { return *StoryDataProvider::Instance(); }

    void SetSavePoint(const StoryData& line, int levelId) const {
        engine::UserDefault::getInstance().setIntegerForKey(line.GetLastSavePointKey(m_player->playerId),
                                                            levelId);
    }

    // The world's setup as the world choice leaves it.
    static void ChooseWorld(StoryData* line) { GOD::Instance()->InitStoryData(line); }

    // Runs the scene as the only one and shows it.
    static void Run(engine::Scene* scene) {
        director()->runWithScene(scene);
        step(2);
    }

    // The layer of the running scene of that class, none when another scene runs.
    template <typename T> static T* Running() {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr || director()->isInTransition()) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    static engine::MessageBox* ShownMessageBox() {
        return dynamic_cast<engine::MessageBox*>(find("MessageBox"));
    }

    // The items of a menu whose user data is the given record, in menu order.
    static std::vector<engine::MenuItem*> ItemsFor(engine::Node* menu, const void* record) {
        std::vector<engine::MenuItem*> found;
        for (engine::Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (item != nullptr && item->getUserData() == record) {
                found.push_back(item);
            }
        }
        return found;
    }

    // Touches the point at the centre of a node and lifts the finger there.
    static void TouchCentreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 centre =
            node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->dispatchTouchBegan(0, centre);
        events->dispatchTouchEnded(0, centre);
    }

    PlayerProfileData* m_player = nullptr;

private:
    std::vector<std::unique_ptr<StoryData>> m_storyLines;
    std::vector<std::unique_ptr<StoryData>> m_gameLines;
    std::vector<std::unique_ptr<StoryData>> m_moreInfoLines;
    std::vector<std::unique_ptr<StoryData>> m_freeDrivingLines;
};
