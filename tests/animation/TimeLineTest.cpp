/*
 * Checks when the actions of an animation start, end and repeat. End times are worked out by the
 * time Play returns, so they are read before the first step; start times are seen by moving the
 * clock to just before and just past the expected moment and asking for the registered image.
 * Repeats are counted through the recorded music calls. The last two tests go through the router
 * instead of Play, because the transition between scenes is what matters there.
 */
#include "AnimationTest.h"

#include "animation/AnimationScenes.h"
#include "app/state/GOD.h"
#include "engine/scene/TransitionScene.h"

#include <map>

namespace {

struct TimeLineCase {
    const char* name;
    const char* actions;
    // Expected end in seconds by id. In these cases an image without a duration lasts 0.5 s, so
    // one that starts at 3.5 ends at 4.0.
    std::map<int, float> endTimes;
    // Id of an image and the second at which it first shows.
    int watchedId;
    float startTime;
};

class TimeLine : public AnimationTest, public testing::WithParamInterface<TimeLineCase> {};

TEST_P(TimeLine, EndTimesAndStart) {
    const TimeLineCase& c = GetParam();
    AnimationScene* scene = Play(std::string("<animation>") + c.actions + "</animation>");
    for (const auto& expected : c.endTimes) {
        // No case expects this value, so an end time that was reported as found but not written
        // shows up in the comparison.
        float end = -100.0f;
        EXPECT_TRUE(scene->FindEndTime(expected.first, end)) << "id " << expected.first;
        EXPECT_FLOAT_EQ(end, expected.second) << "id " << expected.first;
    }
    float unexpected = 0.0f;
    // No case uses id 99, so this checks the answer for an id that the time line does not know.
    EXPECT_FALSE(scene->FindEndTime(99, unexpected));
    // The first frame only shows the scene; the clock starts with it.
    Step();
    // Looks 0.05 s before the start and again 0.05 s after it: for a start at 0.5 the image must
    // be absent at 0.45 and present at 0.55. The guard keeps the first step from being negative
    // when an image starts right away.
    if (c.startTime > 0.05f) {
        StepSeconds(c.startTime - 0.05f);
        EXPECT_EQ(scene->GetRegisteredSprite(c.watchedId), nullptr) << "too early";
    }
    StepSeconds(0.1f);
    EXPECT_NE(scene->GetRegisteredSprite(c.watchedId), nullptr) << "not shown by its start";
}

// A start is atTime plus the end of the action named by afterID, provided that action was read
// earlier; otherwise it counts from zero. A sound adds the length of its file: 1 + 0.5 + 2 = 3.5.
// A negative atTime still enters the end, -2 + 3 = 1, so image 5 starts at 1.0 and ends at 1.5.
// With id 1 used twice the end of 4.5 counts, not 1.5. A missing file leaves no end behind, so
// image 7 runs from 0.5 to 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeLine,
    testing::Values(TimeLineCase{"afterAnImage",
                                 R"(<image id="1" atTime="1" duration="2" path="figure.png"/>
                        <image id="2" afterID="1" atTime="0.5" path="figure.png"/>)",
                                 {{1, 3.0f}, {2, 4.0f}},
                                 2,
                                 3.5f},
                    TimeLineCase{"afterASoundAddsItsLength",
                                 R"(<sound id="1" atTime="1" duration="0.5" path="hello.wav"/>
                        <image id="2" afterID="1" path="figure.png"/>)",
                                 {{1, 3.5f}, {2, 4.0f}},
                                 2,
                                 3.5f},
                    TimeLineCase{"afterALaterActionCountsFromZero",
                                 R"(<image id="2" afterID="1" atTime="1" path="figure.png"/>
                        <image id="1" atTime="5" path="figure.png"/>)",
                                 {{2, 1.5f}, {1, 5.5f}},
                                 2,
                                 1.0f},
                    TimeLineCase{"unknownAfterIdCountsFromZero",
                                 R"(<image id="3" afterID="42" atTime="0.5" path="figure.png"/>)",
                                 {{3, 1.0f}},
                                 3,
                                 0.5f},
                    TimeLineCase{"negativeAtTimeStartsAtOnceButEndsEarlier",
                                 R"(<image id="4" atTime="-2" duration="3" path="figure.png"/>
                        <image id="5" afterID="4" path="figure.png"/>)",
                                 {{4, 1.0f}, {5, 1.5f}},
                                 5,
                                 1.0f},
                    TimeLineCase{"anIdUsedTwiceKeepsTheLaterEnd",
                                 R"(<image id="1" atTime="1" path="figure.png"/>
                        <image id="1" atTime="4" path="figure.png"/>
                        <image id="6" afterID="1" path="figure.png"/>)",
                                 {{1, 4.5f}, {6, 5.0f}},
                                 6,
                                 4.5f},
                    TimeLineCase{"aMissingFileTakesNoPartInTheTimeLine",
                                 R"(<image id="1" atTime="3" path="missing.png"/>
                        <image id="7" afterID="1" atTime="0.5" path="figure.png"/>)",
                                 {{7, 1.0f}},
                                 7,
                                 0.5f}),
    [](const testing::TestParamInfo<TimeLineCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, MissingFilesAndUnknownElementsTakeNoPart) {
    AnimationScene* scene = Play(R"(<animation><image id="1" atTime="3" path="missing.png"/>
        <button id="2" path="missing.png"/><sound id="3" path="missing.wav"/><sparkle id="4"/>
        <Image id="5"/><text id="6" duration="2"/></animation>)");
    float end = 0.0f;
    // Ids 1 to 3 name files that do not exist, 4 is an unknown element and 5 differs from a known
    // one by its capital letter, as element names are case-sensitive. The text with id 6 needs no
    // file and therefore keeps its place.
    for (int id : {1, 2, 3, 4, 5}) {
        EXPECT_FALSE(scene->FindEndTime(id, end)) << "id " << id;
    }
    EXPECT_TRUE(scene->FindEndTime(6, end));
    EXPECT_TRUE(GOD::Instance()->loadedSoundEffects.empty());
}

TEST_F(AnimationTest, RepeatEveryRunsAgainEverySoManySeconds) {
    Play(R"(<animation><sound atTime="0.5" repeatEvery="1" path="hello.wav"/></animation>)");
    Step();
    StepSeconds(0.4f);
    EXPECT_TRUE(AudioCalls(engine::AudioCall::Kind::PlayMusic).empty());
    StepSeconds(0.2f);
    EXPECT_EQ(AudioCalls(engine::AudioCall::Kind::PlayMusic).size(), 1u);
    // Brings the clock to about 3.6 s, past the fourth run at 3.5 and well before the next one at
    // 4.5.
    StepSeconds(3.0f);
    // At 0.5, 1.5, 2.5 and 3.5 s.
    EXPECT_EQ(AudioCalls(engine::AudioCall::Kind::PlayMusic).size(), 4u);
}

TEST_F(AnimationTest, RepeatEveryZeroRunsOnEveryFrame) {
    Play(R"(<animation><sound repeatEvery="0" path="hello.wav"/></animation>)");
    Step(3);
    // The count so far serves as the base, so the test does not depend on which frame brings the
    // first run. From here ten frames must add exactly ten calls.
    const size_t before = AudioCalls(engine::AudioCall::Kind::PlayMusic).size();
    EXPECT_GE(before, 1u);
    Step(10);
    EXPECT_EQ(AudioCalls(engine::AudioCall::Kind::PlayMusic).size(), before + 10);
}

TEST_F(AnimationTest, RepeatStopsWhenTheSceneIsLeft) {
    Play(R"(<animation><sound repeatEvery="0" path="hello.wav"/></animation>)");
    Step(3);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    Step(2);
    // Taken after the scene has been replaced, so a higher count later could only come from a
    // repeat that outlived its scene.
    const size_t after = AudioCalls(engine::AudioCall::Kind::PlayMusic).size();
    Step(10);
    EXPECT_EQ(AudioCalls(engine::AudioCall::Kind::PlayMusic).size(), after);
}

TEST_F(AnimationTest, DelaysCountFromTheStartOfTheTransition) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    Step();
    RegisterAnimationScenes();
    m_animation = ReadAnimation(R"(<animation transitionDuration="2">
        <image id="1" atTime="0.5" path="figure.png"/></animation>)");
    SceneRouter::Instance()->OpenAnimationScene(nullptr, m_animation.get());
    Step();
    // The clock is now past the image's 0.5 s but well inside the 2 s transition. If delays began
    // after the transition, the image would not be due before 2.5 s.
    StepSeconds(0.7f);
    engine::Director* director = engine::Director::getInstance();
    ASSERT_TRUE(director->isInTransition());
    AnimationScene* layer = AnimationScene::GetAnimationLayer(director->getRunningScene());
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->GetRegisteredSprite(1), nullptr);
}

TEST_F(AnimationTest, NoTransitionReplacesAtOnce) {
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    Step();
    RegisterAnimationScenes();
    m_animation = ReadAnimation(R"(<animation transitionDuration="0"/>)");
    SceneRouter::Instance()->OpenAnimationScene(nullptr, m_animation.get());
    // A single step must be enough: with a duration of zero the layer is already in the running
    // scene and no transition is in progress.
    Step();
    EXPECT_FALSE(director->isInTransition());
    EXPECT_NE(AnimationScene::GetAnimationLayer(director->getRunningScene()), nullptr);
    EXPECT_EQ(director->getSceneCount(), 1u);
}

} // namespace
