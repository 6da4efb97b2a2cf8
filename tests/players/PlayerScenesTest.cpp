/*
 * Checks that after RegisterPlayerScenes the router builds the right layer for each player menu,
 * and that an entry registered earlier by the fixture stays in force. Each case pairs a scene key
 * with the type expected as the scene's only child.
 */
#include "players/PlayerScenes.h"

#include "PlayerSceneTest.h"

#include "players/Menu_CreateNewProfile.h"
#include "players/Menu_MultiplayerPlayerSelectionScene.h"
#include "players/Menu_SelectProfile.h"

#include <typeinfo>

namespace {

struct RouteCase {
    SceneRouter::SceneKey menu;
    const std::type_info* layer;
};

// GoogleTest finds this function by its name and argument type and uses it to show the menu's name
// in place of raw bytes.
void PrintTo(const RouteCase& value, std::ostream* out) {
    *out << SceneRouter::SceneName(value.menu);
}

class PlayerScenesTest : public PlayerSceneTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(PlayerScenesTest, RouterBuildsThePlayerMenusAndLeavesTheOthersToEarlierEntries) {
    RegisterPlayerScenes();
    engine::Scene* scene = SceneRouter::Instance()->CreateScene(GetParam().menu);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    engine::Node* layer = scene->getChildren().front();
    // Compares the exact type of the object, so a class derived from the expected one would not
    // pass.
    EXPECT_EQ(typeid(*layer), *GetParam().layer);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, PlayerScenesTest,
    testing::Values(RouteCase{SceneRouter::SceneKey::SelectProfile, &typeid(Menu_SelectProfile)},
                    RouteCase{SceneRouter::SceneKey::NewProfile, &typeid(Menu_CreateNewProfile)},
                    RouteCase{SceneRouter::SceneKey::MultiplayerPlayerSelection,
                              &typeid(Menu_MultiplayerPlayerSelectionScene)},
                    // The fixture's own entry answers the loco choice; registering keeps it.
                    RouteCase{SceneRouter::SceneKey::LocoSelection, &typeid(engine::Node)}));

} // namespace
