/*
 * Checks how an animation layer gets on screen and who receives the touches made on it. The
 * parameterised cases start from an empty running scene, hand an animation to the router either to
 * open or to push, and step once before they look the layer up in the running scene. The touch
 * test sends touches through the dispatcher, first to the picture and then to the skip button,
 * while a listener behind the layer counts what gets through.
 */
#include "AnimationTest.h"

#include "animation/AnimationScenes.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

struct RouteCase {
    const char* name;
    bool push;
    // Scenes on the director's stack afterwards: opening replaces the starting scene and leaves 1,
    // pushing keeps it underneath and gives 2.
    size_t sceneCount;
    // Decides about skip and replay; the menu button is expected in both cases.
    bool allButtons;
};

class RouterEntry : public AnimationTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(RouterEntry, ShowsTheSequence) {
    const RouteCase& c = GetParam();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    Step();
    RegisterAnimationScenes();
    // The router gets a raw pointer and the layer must hand the same one back, so the fixture's
    // member keeps the animation alive after the call.
    m_animation = ReadAnimation(R"(<animation transitionDuration="0"/>)");
    if (c.push) {
        SceneRouter::Instance()->PushAnimationScene(nullptr, m_animation.get());
    } else {
        SceneRouter::Instance()->OpenAnimationScene(nullptr, m_animation.get());
    }
    Step();
    AnimationScene* layer = AnimationScene::GetAnimationLayer(director->getRunningScene());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetAnimationData(), m_animation.get());
    EXPECT_EQ(director->getSceneCount(), c.sceneCount);
    EXPECT_TRUE(layer->HasMenuButton());
    EXPECT_EQ(layer->HasSkipButton(), c.allButtons);
    EXPECT_EQ(layer->HasReplayButton(), c.allButtons);
}

INSTANTIATE_TEST_SUITE_P(Cases, RouterEntry,
                         testing::Values(RouteCase{"levelFlowReplaces", false, 1, true},
                                         RouteCase{"ownSequenceIsPushedWithTheMenuOnly", true, 2, false}),
                         [](const testing::TestParamInfo<RouteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AnimationTest, ThePictureSwallowsTouchesButTheButtonsTakeThem) {
    AnimationScene* layer = Play(R"(<animation><background path="bg.png"/></animation>)");
    Step(2);
    // A listener behind the layer, on its scene.
    int behind = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
        ++behind;
        return true;
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, layer->getParent());
    dispatcher->dispatchTouchBegan(0, engine::Vec2(512.0f, 300.0f));
    dispatcher->dispatchTouchEnded(0, engine::Vec2(512.0f, 300.0f));
    EXPECT_EQ(behind, 0);

    // The skip button still works: with no level it only reports that nothing follows.
    engine::MenuItemSprite* skip = layer->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    // The dispatcher is given world positions, while the content size is in the button's own
    // space, so half the size is converted first.
    const engine::Vec2 centre = skip->convertToWorldSpace(
        engine::Vec2(skip->getContentSize().width / 2.0f, skip->getContentSize().height / 2.0f));
    testing::internal::CaptureStdout();
    dispatcher->dispatchTouchBegan(1, centre);
    dispatcher->dispatchTouchEnded(1, centre);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("skip"), std::string::npos);
    EXPECT_EQ(behind, 0);
}

} // namespace
