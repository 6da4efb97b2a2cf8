/*
 * Tests the scene that loads a story's pictures before a level opens. It waits about half a
 * second, builds a sorted list of asset names, then works through one name per frame and opens the
 * level after the last. The fixture empties the story's picture names so that a test controls the
 * list, and progress is read from the loading counter, the texture cache and the recorded task
 * scenes.
 */
#include "tests/driving/FlowSceneTest.h"

#include "content/AnimationActionData.h"
#include "content/AnimationData.h"
#include "driving/flow/LoadingScene.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/render/TextureCache.h"

#include <string>
#include <vector>

namespace {

class LoadingSceneTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        play(1);
        // No pictures but those a test names.
        story().props.clear();
        story().railMainPart.clear();
        story().railTrackBackground.clear();
        story().railTrackOverlay.clear();
        story().drivingBackground.clear();
        m_level = addLevel(1);
        recordTaskScenes();
    }

    LoadingScene* showLoading() {
        // Pictures cached by an earlier test would not raise the texture count when loaded again,
        // so the cache starts empty.
        engine::TextureCache::getInstance().removeAllTextures();
        director()->runWithScene(LoadingScene::createScene(m_level));
        step();
        return dynamic_cast<LoadingScene*>(find("LoadingScene"));
    }

    // Steps until the list of names is built (0.5 s after the scene shows).
    static void waitForTheList(LoadingScene* loading) {
        // The loop ends as soon as the list exists, before a name has been worked off; the limit
        // of 60 frames keeps a scene that never starts loading from hanging the test.
        for (int frame = 0; frame < 60 && !loading->IsLoading(); ++frame) {
            step();
        }
        ASSERT_TRUE(loading->IsLoading());
    }

    LevelData* m_level = nullptr;
};

TEST_F(LoadingSceneTest, AStoryWithoutAssetsStartsTheLevelAtTheFirstFrame) {
    LoadingScene* loading = showLoading();
    ASSERT_NE(loading, nullptr);
    // Twenty frames are still within the waiting time, so no level may have opened.
    step(20);
    EXPECT_TRUE(m_taskOpened.empty()) << "it waits before building the list";
    waitForTheList(loading);
    // The emptied names still leave one entry in the list, which is why one more frame is needed
    // before the level opens.
    EXPECT_EQ(loading->GetAssetNames(), std::vector<std::string>{""});
    EXPECT_TRUE(m_taskOpened.empty());
    step();
    EXPECT_FALSE(loading->IsLoading());
    ASSERT_EQ(m_taskOpened.size(), 1u);
    EXPECT_EQ(m_taskOpened.front(), m_level);
}

TEST_F(LoadingSceneTest, PreloadsOneExistingPictureAFrameInNameOrder) {
    story().railMainPart = "b.png";
    story().railTrackBackground = "a.png";
    story().railTrackOverlay = "missing.png";
    story().drivingBackground = "c.png";
    // a.png is also the track background, but the list names it once: the sources hold eight names
    // and the list seven.
    for (const char* prop : {"a.png", "d.png"}) {
        auto data = std::make_unique<PropObjectData>();
        data->image = prop;
        story().props.push_back(std::move(data));
    }
    // Animations of every level count, their sounds are skipped.
    LevelData* later = addLevel(2);
    later->endAnimation = std::make_unique<AnimationData>();
    for (const char* path : {"e.png", "voice.mp3"}) {
        auto action = std::make_unique<AnimationActionData>("image");
        action->path = path;
        later->endAnimation->actions.push_back(std::move(action));
    }
    for (const char* picture : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
        writeImage(picture, 10, 10);
    }
    LoadingScene* loading = showLoading();
    ASSERT_NE(loading, nullptr);
    waitForTheList(loading);
    const std::vector<std::string> names = {"a.png", "b.png",       "c.png",    "d.png",
                                            "e.png", "missing.png", "voice.mp3"};
    ASSERT_EQ(loading->GetAssetNames(), names);
    // Counted only now, because showing the scene may already have loaded pictures of its own.
    const size_t texturesBefore = engine::TextureCache::getInstance().getTextureCount();
    // Pictures loaded after each frame: a to e one by one, then the two skipped names.
    const std::vector<size_t> loaded = {1, 2, 3, 4, 5, 5, 5};
    for (size_t frame = 0; frame < names.size(); ++frame) {
        // Checked before each step, so the level cannot have opened until the seventh name is
        // done.
        EXPECT_TRUE(m_taskOpened.empty()) << "frame " << frame;
        step();
        EXPECT_EQ(loading->GetLoadingCounter(), static_cast<int>(frame + 1));
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount() - texturesBefore, loaded[frame])
            << "frame " << frame;
    }
    // The bar stands at 6 of 7, about 85.7 per cent, although the counter has reached 7 and the
    // level is already open.
    EXPECT_NEAR(loading->GetProgressBar()->getPercentage(), 600.0f / 7.0f, 1e-3f) << "in per cent";
    ASSERT_EQ(m_taskOpened.size(), 1u);
    EXPECT_FALSE(loading->IsLoading());
}

} // namespace
