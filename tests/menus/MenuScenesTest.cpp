/*
 * Checks that menus can be created through SceneRouter and shown by the director. One group works
 * on a catalogue with a single line and the menu factories registered: it asks the router for
 * scenes by key and inspects the scene stack after the router's jumps. The other group leaves the
 * catalogue empty and runs each listed menu straight from its createScene. Where a jump is tested,
 * enough frames for a fade pass before the checks, because Running returns null while a transition
 * is in progress.
 */
#include "tests/menus/MainFlowMenuTest.h"

#include "menus/MenuScenes.h"
#include "menus/Menu_AboutScene.h"
#include "menus/Menu_ChooseDifficultyScene.h"
#include "menus/Menu_ChooseLengthScene.h"
#include "menus/Menu_CraftSelectionScene.h"
#include "menus/Menu_FreePlayingScene.h"
#include "menus/Menu_GameModeSelectionScene.h"
#include "menus/Menu_GameSelectionScene.h"
#include "menus/Menu_InstructionRailScene.h"
#include "menus/Menu_LevelDetailSelectionScene.h"
#include "menus/Menu_LevelSelectionScene.h"
#include "menus/Menu_LocoSelectionScene.h"
#include "menus/Menu_StoryHomeScene.h"
#include "menus/Menu_StorySelectionScene.h"

namespace {

class MenuScenesTest : public MainFlowMenuTest {
protected:
    void SetUp() override {
        MainFlowMenuTest::SetUp();
        // The base SetUp must have run by now: it swaps the catalogue's lists for empty ones, so
        // this line is the only story and leaves the catalogue again when TearDown swaps the lists
        // back.
        ChooseWorld(AddLine(catalogue().storyLines, 0, 0, 1));
        RegisterMenuScenes();
    }

    // Looks only at the scene's first child, where the menu's layer is expected. A null scene or
    // one without children counts as not built.
    template <typename T> static bool Builds(engine::Scene* scene) {
        if (scene == nullptr || scene->getChildren().empty()) {
            return false;
        }
        // The scene is never run here, so this reference holds it during the cast. The result is
        // stored before the release because the scene may be gone afterwards.
        scene->retain();
        const bool built = dynamic_cast<T*>(scene->getChildren().front()) != nullptr;
        scene->release();
        return built;
    }
};

TEST_F(MenuScenesTest, TheRouterBuildsTheMenusAndLeavesOthersToTheirFolders) {
    SceneRouter* router = SceneRouter::Instance();
    EXPECT_TRUE(
        Builds<Menu_StorySelectionScene>(router->CreateScene(SceneRouter::SceneKey::StorySelection)));
    EXPECT_TRUE(Builds<Menu_StoryHomeScene>(router->CreateScene(SceneRouter::SceneKey::StoryHome)));
    EXPECT_TRUE(Builds<Menu_AboutScene>(router->CreateScene(SceneRouter::SceneKey::About)));
    EXPECT_TRUE(
        Builds<Menu_LocoSelectionScene>(router->CreateScene(SceneRouter::SceneKey::LocoSelection)));
    // An unregistered key yields null, not a blank scene. Registering NewProfile along with the
    // menus would fail both checks.
    EXPECT_FALSE(router->IsRegistered(SceneRouter::SceneKey::NewProfile)) << "the profiles build it";
    EXPECT_EQ(router->CreateScene(SceneRouter::SceneKey::NewProfile), nullptr);
}

// A line played to its end leaves every scene of its levels and shows the home it was started from.
TEST_F(MenuScenesTest, AFinishedLineLandsOnTheSceneAtTheBottom) {
    Run(Menu_StoryHomeScene::createScene());
    // The stack becomes three deep: the home, the level list and a blank scene standing in for a
    // level. PopToRootScene has to drop the upper two together.
    director()->pushScene(Menu_LevelSelectionScene::createScene());
    director()->pushScene(engine::Scene::create());
    step(kFadeFrames);
    SceneRouter::Instance()->PopToRootScene();
    step(kFadeFrames);
    ASSERT_EQ(director()->getSceneStack().size(), 1u);
    EXPECT_NE(Running<Menu_StoryHomeScene>(), nullptr);
}

// The menu to open and the list expected on top: true in levels means the level list, false the
// game list.
struct SelectionCase {
    const char* name;
    SceneRouter::SceneKey menu;
    bool levels;
};

class SelectionOverHome : public MenuScenesTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionOverHome, LeavesTheHomeAtTheBottomAndTheListOnTop) {
    // The story selection starts at the bottom with two blank scenes above it. Ending with two
    // scenes and the story home at the bottom shows that the old root is replaced, not just
    // uncovered.
    Run(Menu_StorySelectionScene::createScene());
    director()->pushScene(engine::Scene::create());
    director()->pushScene(engine::Scene::create());
    step();
    SceneRouter::Instance()->OpenSelectionMenuOverStoryHome(GetParam().menu);
    step(kFadeFrames);
    ASSERT_EQ(director()->getSceneStack().size(), 2u);
    engine::Node* bottom = director()->getSceneStack().front()->getChildren().front();
    EXPECT_NE(dynamic_cast<Menu_StoryHomeScene*>(bottom), nullptr);
    // Each case checks both classes, so for "games" the game list must run and the level list must
    // not.
    EXPECT_EQ(Running<Menu_LevelSelectionScene>() != nullptr, GetParam().levels);
    EXPECT_EQ(Running<Menu_GameSelectionScene>() != nullptr, !GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, SelectionOverHome,
    testing::Values(SelectionCase{"stories", SceneRouter::SceneKey::LevelSelection, true},
                    SelectionCase{"games", SceneRouter::SceneKey::GameSelection, false}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

} // namespace

namespace {

struct EmptyCase {
    const char* name;
    // Kept as a function pointer so that the scene is created inside the test, after SetUp and the
    // reset, and not when the case table is initialised.
    engine::Scene* (*create)();
};

// Derives from the base fixture, not from MenuScenesTest, whose SetUp would add a line and choose
// it.
class WithoutAStory : public MainFlowMenuTest, public testing::WithParamInterface<EmptyCase> {};

// Start-up or a damaged catalogue can leave no story chosen and no line at all: every menu still shows.
TEST_P(WithoutAStory, EveryMenuBuildsAndRuns) {
    // GOD is a shared instance, so a story chosen by an earlier test could otherwise still be set.
    GOD::Instance()->Reset();
    engine::Scene* scene = GetParam().create();
    ASSERT_NE(scene, nullptr);
    Run(scene);
    step(kFadeFrames);
    // The same scene must still run after the fade frames: a menu that moves on to another scene
    // for lack of data fails here.
    EXPECT_EQ(director()->getRunningScene(), scene);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, WithoutAStory,
    testing::Values(EmptyCase{"storySelection", &Menu_StorySelectionScene::createScene},
                    EmptyCase{"instructionRail", &Menu_InstructionRailScene::createScene},
                    EmptyCase{"storyHome", &Menu_StoryHomeScene::createScene},
                    EmptyCase{"levelSelection", &Menu_LevelSelectionScene::createScene},
                    EmptyCase{"levelDetail", &Menu_LevelDetailSelectionScene::createScene},
                    EmptyCase{"freePlaying", &Menu_FreePlayingScene::createScene},
                    EmptyCase{"gameSelection", &Menu_GameSelectionScene::createScene},
                    EmptyCase{"gameMode", &Menu_GameModeSelectionScene::createScene},
                    EmptyCase{"loco", &Menu_LocoSelectionScene::createScene},
                    EmptyCase{"difficulty", &Menu_ChooseDifficultyScene::createScene},
                    EmptyCase{"length", &Menu_ChooseLengthScene::createScene},
                    EmptyCase{"craft", &Menu_CraftSelectionScene::createScene},
                    EmptyCase{"about", &Menu_AboutScene::createScene}),
    [](const testing::TestParamInfo<EmptyCase>& info) { return info.param.name; });

} // namespace
