/*
 * Plays picture actions and checks the sprites they create: size and place, fades, moves, reuse by
 * id, parents, removal and preloading. A picture with an id is registered in the scene, and the
 * tests fetch it with GetRegisteredSprite to follow it over time. Running effects are recognised
 * by their action tag: 0 is the fade in, 1 the fade out and 3 the move. Time advances through Step
 * and StepSeconds, so the checks depend on where the clock stands against an action's atTime and
 * duration.
 */
#include "AnimationTest.h"

#include "app/state/GOD.h"
#include "engine/actions/Action.h"
#include "engine/render/Sprite.h"

namespace {

// Screen settings and one picture action, with the scale, position and z order expected from them.
// The action must carry id="1", because the test looks the sprite up by that number.
struct PlacementCase {
    const char* name;
    const char* action;
    float frameWidth;
    float displayScale;
    float contentScale;
    float scaleX;
    float scaleY;
    float x;
    float y;
    int zOrder;
};

class ImagePlacement : public AnimationTest, public testing::WithParamInterface<PlacementCase> {};

// bg.png is 200 x 100, figure.png 40 x 20; the frame is 768 high.
TEST_P(ImagePlacement, ScalesAndPlacesThePicture) {
    const PlacementCase& c = GetParam();
    // The screen size and both scale factors enter into the placement, so they are set before the
    // scene is built and played.
    engine::Director::getInstance()->setFrameSize(c.frameWidth, 768.0f);
    engine::Director::getInstance()->setContentScaleFactor(c.contentScale);
    GOD::Instance()->displayScaleFactor = c.displayScale;
    AnimationScene* scene = Play(std::string("<animation>") + c.action + "</animation>");
    Step(2);
    engine::Sprite* sprite = scene->GetRegisteredSprite(1);
    ASSERT_NE(sprite, nullptr);
    // Mirroring shows as a negative scale. With scale="0.5" and a display scale of 2 the size is
    // 0.5 * 2 = 1, and mirrorX turns scaleX into -1.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scaleY);
    EXPECT_NEAR(sprite->getPositionX(), c.x, 0.01f);
    EXPECT_NEAR(sprite->getPositionY(), c.y, 0.01f);
    EXPECT_EQ(sprite->getLocalZOrder(), c.zOrder);
    EXPECT_EQ(sprite->getParent(), scene);
}

// Backgrounds and foregrounds fill the width: 1024 / 200 = 5.12 and 1536 / 200 = 7.68. On the 1536
// wide screen they are also lifted by 50 times the display scale, from 384 to 434 or 484. In the
// last case the content scale of 2 halves the picture to 100 wide, so the scale is 1536 / 100 =
// 15.36, x is 50, and y is 100 * 2 = 200 without a lift. A yOffset counts here only together with
// a start position.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImagePlacement,
    testing::Values(
        PlacementCase{"backgroundFillsTheWidthBehindAll", R"(<background id="1" path="bg.png"/>)", 1024, 1, 1,
                      5.12f, 5.12f, 512, 384, -9999},
        PlacementCase{"wideScreenLiftsTheBackground", R"(<background id="1" path="bg.png"/>)", 1536, 1, 1,
                      7.68f, 7.68f, 768, 434, -9999},
        PlacementCase{"liftFollowsTheDisplayScale", R"(<foreground id="1" path="bg.png" zIndex="5"/>)", 1536,
                      2, 1, 7.68f, 7.68f, 768, 484, 5},
        PlacementCase{"foregroundInFront", R"(<foreground id="1" path="bg.png"/>)", 1024, 1, 1, 5.12f, 5.12f,
                      512, 384, 30000},
        PlacementCase{"imageKeepsItsSizeAndIsNotLifted",
                      R"(<image id="1" path="figure.png" contentScaleY="false" startPosition="21"/>)", 1536,
                      1, 1, 1, 1, 20, 10, 0},
        PlacementCase{"extraScaleAndMirrors",
                      R"(<image id="1" path="figure.png" scale="0.5" mirrorX="true" zIndex="3"/>)", 1024, 2,
                      1, -1, 1, 512, 384, 3},
        PlacementCase{"mirroredAtTheBottomHangsBelow",
                      R"(<image id="1" path="figure.png" mirrorY="true" startPosition="22"/>)", 1024, 1, 1, 1,
                      -1, 361, -10, 0},
        PlacementCase{"yOffsetIsAdded",
                      R"(<image id="1" path="figure.png" startPosition="21" yOffset="15"/>)", 1024, 1, 1, 1,
                      1, 20, 25, 0},
        PlacementCase{"yOffsetIgnoredWithoutPosition", R"(<image id="1" path="figure.png" yOffset="15"/>)",
                      1024, 1, 1, 1, 1, 512, 384, 0},
        PlacementCase{"yPositionTimesTheContentScale",
                      R"(<background id="1" path="bg.png" startPosition="21" yPosition="100"/>)", 1536, 1, 2,
                      15.36f, 15.36f, 50, 200, -9999}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, FadeInStartsTransparentAndEndsOpaque) {
    AnimationScene* scene = Play(
        R"(<animation><image id="1" path="figure.png" animationMode="FadeIn" duration="1"/></animation>)");
    Step(2);
    engine::Sprite* sprite = scene->GetRegisteredSprite(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->getActionByTag(0), nullptr);
    // A little of the fade has already run by now. The limit of 20 out of 255 allows for about
    // 0.08 of its 1 second.
    EXPECT_LT(sprite->getOpacity(), 20);
    StepSeconds(1.1f);
    EXPECT_EQ(sprite->getOpacity(), 255);
}

TEST_F(AnimationTest, FadeOutStopsARunningFadeIn) {
    AnimationScene* scene = Play(R"(<animation>
        <image id="1" path="figure.png" animationMode="FadeIn" duration="2"/>
        <image id="1" path="figure.png" animationMode="FadeOut" atTime="0.5" duration="1"/></animation>)");
    Step();
    StepSeconds(0.6f);
    engine::Sprite* sprite = scene->GetRegisteredSprite(1);
    ASSERT_NE(sprite, nullptr);
    // At 0.6 seconds the fade in would have run until 2. It has to be stopped when the fade out
    // begins, or both would keep setting the opacity of the same sprite.
    EXPECT_EQ(sprite->getActionByTag(0), nullptr);
    EXPECT_NE(sprite->getActionByTag(1), nullptr);
    StepSeconds(1.0f);
    EXPECT_EQ(sprite->getOpacity(), 0);
}

TEST_F(AnimationTest, FadeInStopsARunningFadeOut) {
    AnimationScene* scene = Play(R"(<animation>
        <image id="1" path="figure.png" animationMode="FadeOut" duration="2"/>
        <image id="1" path="figure.png" animationMode="FadeIn" atTime="0.5" duration="1"/></animation>)");
    Step();
    // By now the fade in, due from 0.5 to 1.5 seconds, is complete, while the fade out would still
    // have time left. Full opacity therefore shows that the fade out was stopped.
    StepSeconds(1.7f);
    engine::Sprite* sprite = scene->GetRegisteredSprite(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getActionByTag(1), nullptr);
    EXPECT_EQ(sprite->getOpacity(), 255);
}

// A picture action with a start and an end position, and the points expected for the two. The z
// index must be 7 in each case, as the test checks it.
struct MoveCase {
    const char* name;
    const char* action;
    engine::Vec2 start;
    engine::Vec2 end;
};

class ImageMove : public AnimationTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(ImageMove, SlidesFromStartToEnd) {
    const MoveCase& c = GetParam();
    AnimationScene* scene = Play(std::string("<animation>") + c.action + "</animation>");
    Step(2);
    engine::Sprite* sprite = scene->GetRegisteredSprite(1);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getActionByTag(3), nullptr);
    // The move is already under way after two steps. Over a distance of 1023 in 1 second, the
    // tolerance of 25 allows for about 0.024 seconds of travel.
    EXPECT_NEAR(sprite->getPositionX(), c.start.x, 25.0f);
    EXPECT_NEAR(sprite->getPositionY(), c.start.y, 25.0f);
    StepSeconds(1.1f);
    EXPECT_NEAR(sprite->getPositionX(), c.end.x, 0.01f);
    EXPECT_NEAR(sprite->getPositionY(), c.end.y, 0.01f);
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
}

// A third of the width is cut to the whole number 341, so code 34 ends at 3 * 341 + 20 = 1043 and
// not at 1044. Code 31 lies at 256 + 10 = 266. Code 102 takes its column from the end code 22,
// hence x = 341 + 20 = 361 at both ends and a straight path. A yOffset of 30 turns the bottom
// row's 10 into 40, while yPosition replaces that 10 altogether.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageMove,
    testing::Values(
        MoveCase{"acrossAtOneThirdOfTheHeight",
                 R"(<image id="1" path="figure.png" startPosition="31" endPosition="34" animationMode="MoveTo"
                        duration="1" zIndex="7"/>)",
                 {20, 266},
                 {1043, 266}},
        MoveCase{
            "straightDownFromTheTop",
            R"(<image id="1" path="figure.png" startPosition="102" endPosition="22" animationMode="MoveTo"
                        duration="1" zIndex="7"/>)",
            {361, 768},
            {361, 10}},
        MoveCase{"offsetsApplyToBothEnds",
                 R"(<image id="1" path="figure.png" startPosition="21" endPosition="24" animationMode="MoveTo"
                        duration="1" zIndex="7" yOffset="30"/>)",
                 {20, 40},
                 {1043, 40}},
        MoveCase{"yPositionUnscaledOnBothEnds",
                 R"(<image id="1" path="figure.png" startPosition="21" endPosition="24" animationMode="MoveTo"
                        duration="1" zIndex="7" yPosition="300"/>)",
                 {20, 300},
                 {1043, 300}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, MoveOfAWideScreenBackgroundStartsLiftedAndEndsUnlifted) {
    engine::Director::getInstance()->setFrameSize(1536.0f, 768.0f);
    AnimationScene* scene = Play(R"(<animation><background id="1" path="bg.png" startPosition="105"
        endPosition="102" animationMode="MoveTo" duration="1"/></animation>)");
    Step(2);
    engine::Sprite* sprite = scene->GetRegisteredSprite(1);
    ASSERT_NE(sprite, nullptr);
    // Code 105 is the bottom edge at y = 0, and the wide screen lift adds 50. The end point, code
    // 102, stays at exactly 768 without a lift, so the picture travels 718.
    EXPECT_NEAR(sprite->getPositionY(), 50.0f, 15.0f);
    StepSeconds(1.1f);
    EXPECT_NEAR(sprite->getPositionY(), 768.0f, 0.01f);
}

// A mode without an effect of its own must not fail: the picture stands at its start position,
// fully opaque, and the end position has no effect.
TEST_F(AnimationTest, OtherModesLeaveThePictureStill) {
    AnimationScene* scene = Play(R"(<animation><image id="1" path="figure.png" startPosition="21"
        endPosition="24" animationMode="Blink" duration="1"/></animation>)");
    Step(2);
    engine::Sprite* sprite = scene->GetRegisteredSprite(1);
    ASSERT_NE(sprite, nullptr);
    StepSeconds(1.0f);
    EXPECT_NEAR(sprite->getPositionX(), 20.0f, 0.01f);
    EXPECT_EQ(sprite->getOpacity(), 255);
}

TEST_F(AnimationTest, SameIdAnimatesOneSprite) {
    AnimationScene* scene = Play(R"(<animation>
        <image id="1" path="figure.png" animationMode="FadeIn" duration="0.5"/>
        <image id="1" path="figure.png" atTime="1" startPosition="21" endPosition="24" animationMode="MoveTo"
               duration="0.5"/></animation>)");
    // Counted before the first Step, so it covers what the scene holds from the start, such as the
    // button bar. The tests then compare the growth and not a fixed number.
    const size_t children = scene->getChildrenCount();
    Step();
    StepSeconds(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), children + 1);
    StepSeconds(1.5f);
    // The second action has found the sprite by its id and moved it; a new sprite would have made
    // this children + 2.
    EXPECT_EQ(scene->getChildrenCount(), children + 1);
    engine::Sprite* sprite = scene->GetRegisteredSprite(1);
    EXPECT_NEAR(sprite->getPositionX(), 1043.0f, 0.01f);
    EXPECT_EQ(sprite->getOpacity(), 255);
}

// Without an id there is nothing to find a sprite by, so two identical actions add two children.
TEST_F(AnimationTest, UnnumberedImagesAreNewSpritesEachTime) {
    AnimationScene* scene =
        Play(R"(<animation><image path="figure.png"/><image path="figure.png"/></animation>)");
    const size_t children = scene->getChildrenCount();
    Step(2);
    EXPECT_EQ(scene->getChildrenCount(), children + 2);
}

TEST_F(AnimationTest, ImageGoesIntoItsRegisteredParent) {
    // The images start at 0.1 seconds, when the background is already registered as 1. No sprite
    // has the id 9, so the third picture falls back to the scene as its parent.
    AnimationScene* scene = Play(R"(<animation><background id="1" path="bg.png"/>
        <image id="2" path="figure.png" parentInID="1" atTime="0.1"/>
        <image id="3" path="figure.png" parentInID="9" atTime="0.1"/></animation>)");
    Step();
    StepSeconds(0.2f);
    ASSERT_NE(scene->GetRegisteredSprite(2), nullptr);
    EXPECT_EQ(scene->GetRegisteredSprite(2)->getParent(), scene->GetRegisteredSprite(1));
    ASSERT_NE(scene->GetRegisteredSprite(3), nullptr);
    EXPECT_EQ(scene->GetRegisteredSprite(3)->getParent(), scene);
}

TEST_F(AnimationTest, SelfDestroyRemovesThePictureAfterItsDuration) {
    AnimationScene* scene = Play(R"(<animation>
        <image id="1" path="figure.png" selfDestroy="true" duration="1" atTime="0.5"/>
        <image id="1" path="figure.png" atTime="2"/></animation>)");
    Step();
    StepSeconds(0.6f);
    engine::Sprite* first = scene->GetRegisteredSprite(1);
    ASSERT_NE(first, nullptr);
    // The scene lets go of the sprite when it is removed. Holding a reference keeps it valid for
    // the getParent check below, and keeps its address from being reused by the new sprite it is
    // compared with.
    first->retain();
    EXPECT_EQ(first->getParent(), scene);
    // The clock is now at about 1.6 seconds, past the removal at 0.5 + 1 = 1.5 and before the
    // second action at 2.
    StepSeconds(1.0f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(scene->GetRegisteredSprite(1), nullptr);
    // The registry never hands out the removed picture: the later action starts a new one.
    StepSeconds(0.5f);
    ASSERT_NE(scene->GetRegisteredSprite(1), nullptr);
    EXPECT_NE(scene->GetRegisteredSprite(1), first);
    EXPECT_EQ(scene->GetRegisteredSprite(1)->getParent(), scene);
    // Gives back the reference taken above.
    first->release();
}

TEST_F(AnimationTest, PicturesArePreloadedWhenTheSequenceLoads) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // The button bar's pictures are loaded with the scene, before the sequence.
    Play(R"(<animation/>)");
    // Taken after a first empty sequence, so that the button bar's pictures are already in the
    // cache and do not count towards the difference.
    const size_t before = cache.getTextureCount();
    Play(R"(<animation><background path="bg.png" atTime="10"/><image path="missing.png"/></animation>)");
    // The background is in the cache although its action is due only at 10 seconds. The missing
    // file adds no entry, hence 1 and not 2.
    EXPECT_EQ(cache.getTextureCount(), before + 1);
}

} // namespace
