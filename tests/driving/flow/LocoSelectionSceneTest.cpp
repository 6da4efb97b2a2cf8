/*
 * Tests the scene in which a loco is picked before a task. The fixture adds one level and
 * registers a Task route that notes the requested level and yields no scene, so a press can be
 * checked without opening anything. Tests show the scene through showSelection, look up its items
 * by node name and read the choice back from the level's state.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/flow/LocoSelectionScene.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"

#include <cmath>

#include <string>
#include <vector>

namespace {

class LocoSelectionSceneTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        play(0);
        m_level = addLevel(1);
        SceneRouter::Instance()->Register(SceneRouter::SceneKey::Task,
                                          [this](const SceneRequest& r) -> engine::Scene* {
                                              m_taskOpened.push_back(r.level);
                                              return nullptr;
                                          });
    }

    void showSelection() {
        director()->runWithScene(LocoSelectionScene::createScene(nullptr, m_level));
        step();
    }

    LevelData* m_level = nullptr;
};

TEST_F(LocoSelectionSceneTest, OffersTheThreeLocosLocoTwoFirst) {
    showSelection();
    std::vector<std::pair<float, std::string>> items;
    for (const char* name : {"Loco 0", "Loco 1", "Loco 2"}) {
        engine::Node* item = find(name);
        ASSERT_NE(item, nullptr) << name;
        items.emplace_back(item->convertToWorldSpace(engine::Vec2::ZERO).x, name);
    }
    // Pairs sort by world x first, so the index after sorting is the place from left to right.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items[0].second, "Loco 2");
    EXPECT_EQ(items[1].second, "Loco 0");
    EXPECT_EQ(items[2].second, "Loco 1");
}

TEST_F(LocoSelectionSceneTest, NamesStandUnderThePicturesAsInTheSingleGames) {
    showSelection();
    for (const char* name : {"Loco 0", "Loco 1", "Loco 2"}) {
        auto* item = dynamic_cast<MenuItemImageFontSound*>(find(name));
        ASSERT_NE(item, nullptr) << name;
        // Half of an item's height may not be whole; trunc drops the fraction, so a whole
        // coordinate is expected.
        EXPECT_FLOAT_EQ(item->GetLabel()->getPositionY(),
                        std::trunc(LocoSelectionScene::kNameY + item->getContentSize().height / 2.0f))
            << name;
    }
}

TEST_F(LocoSelectionSceneTest, BuildingTheSceneForgetsTheLocoChosenBefore) {
    // Something other than 99 has to be chosen beforehand, or the check below would not show that
    // the scene resets it.
    m_level->state->selectedLocoType = static_cast<LocoType>(1);
    showSelection();
    EXPECT_EQ(static_cast<int>(m_level->state->GetSelectedLocoType()), 99);
}

class ChosenLoco : public LocoSelectionSceneTest, public testing::WithParamInterface<int> {};

TEST_P(ChosenLoco, PressingALocoChoosesItsTypeAndGoesOnToTheTask) {
    showSelection();
    ASSERT_TRUE(tap("Loco " + std::to_string(GetParam())));
    step();
    EXPECT_EQ(static_cast<int>(m_level->state->GetSelectedLocoType()), GetParam());
    // Exactly one request may arrive; a press routed twice fails here.
    ASSERT_EQ(m_taskOpened.size(), 1u);
    EXPECT_EQ(m_taskOpened.front(), m_level);
}

INSTANTIATE_TEST_SUITE_P(Locos, ChosenLoco, testing::Values(0, 1, 2));

} // namespace
