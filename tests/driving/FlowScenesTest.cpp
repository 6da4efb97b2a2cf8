/*
 * Checks that RegisterFlowScenes() gives the scene router entries that open the expected scenes.
 * Each case makes one router call on a prepared level, and the test then looks for the scene by
 * name. An empty scene runs beforehand, so the call changes scenes as it would during play. Modes
 * other than 0 also get a signed-in player whose runtime data points at the level.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/FlowScenes.h"

#include <functional>
#include <string>

namespace {

struct EntryCase {
    const char* name;
    GameMode mode;
    std::function<void(LevelData*)> open;
    std::string scene;
};

class FlowScenes : public FlowSceneTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(FlowScenes, EachRouterEntryOpensItsScene) {
    const EntryCase& c = GetParam();
    play(c.mode);
    if (c.mode != 0) {
        // The story has no level yet, so the runtime's level is cleared here and set below once
        // addLevel() has made one. playGame() also sets the mode itself, to 1 for a single player.
        playGame(1, 2).front()->level = nullptr;
    }
    LevelData* level = addLevel(1);
    level->state->selectedLocoType = static_cast<LocoType>(0);
    if (c.mode != 0) {
        GOD::Instance()->GetCurrentPlayersRuntimeData()->level = level;
    }
    director()->runWithScene(engine::Scene::create());
    step();
    RegisterFlowScenes();
    c.open(level);
    // Long enough for the task screen's fade, short of the loading screen's end.
    step(c.scene == "LoadingScene" ? 5 : 40);
    EXPECT_NE(find(c.scene), nullptr) << c.scene;
}

SceneRouter* Router() {
    return SceneRouter::Instance();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FlowScenes,
    testing::Values(
        EntryCase{"task", 0, [](LevelData* l) { Router()->OpenTaskScene(l); }, "TaskScene"},
        EntryCase{"locoSelection", 0, [](LevelData* l) { Router()->OpenLocoSelectionScene(nullptr, l); },
                  "LocoSelectionScene"},
        EntryCase{"loading", 0,
                  [](LevelData* l) {
                      engine::Director::getInstance()->replaceScene(Router()->CreateScene(SceneRouter::SceneKey::Loading, {l}));
                  },
                  "LoadingScene"},
        EntryCase{"won", 0, [](LevelData* l) { Router()->OpenDrivingWinScene(l); }, "DrivingWinScene"},
        EntryCase{"lost", 0, [](LevelData* l) { Router()->OpenDrivingLostScene(l, "why"); },
                  "DrivingLostScene"},
        EntryCase{"tryAgain", 1, [](LevelData* l) { Router()->OpenDrivingPracticeTryItAgain(l, "why"); },
                  "DrivingPractice_TryItAgain"},
        EntryCase{"end", 1, [](LevelData* l) { Router()->OpenDrivingPracticeEndValuationScreen(l); },
                  "DrivingPractice_EndValuationScreen"}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// A plain test on the parameterised fixture, so GetParam() must not be called in it.
TEST_F(FlowScenes, AMissingExplanationLetsTheLevelGoOn) {
    play(1);
    LevelData* level = addLevel(1);
    RegisterFlowScenes();
    director()->runWithScene(engine::Scene::create());
    // No explanation has been set up for this id, and the level is still expected to reach its
    // task screen.
    Router()->OpenExplanationScene(nullptr, level, 4711);
    step(60);
    EXPECT_NE(find("TaskScene"), nullptr) << "the level went on to its task";
}

} // namespace
