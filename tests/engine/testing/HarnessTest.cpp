/*
 * Checks the harness that runs an application frame by frame, sends it touches, finds nodes by
 * name and saves screenshots. The scene is built through the application's buildScene function, so
 * a test that wants another scene replaces it before constructing the Harness. A Ticker in the
 * scene notes the time step of its updates and an InputRecorder notes the touches it hears. The
 * tests compare these records with the calls they made.
 */
#include "engine/testing/Harness.h"

#include "engine/render/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/MainThreadQueue.h"

#include "tests/engine/PlatformTestSupport.h"
#include "tests/engine/TemporaryFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <thread>

using engine::Harness;
using engine::Vec2;
using platformtest::InputRecorder;
using platformtest::TestApplication;
using platformtest::Ticker;

namespace {

class HarnessTest : public testing::Test {
protected:
    void SetUp() override {
        // Only stores the function. ticker and recorder stay null until a Harness has started the
        // application and the scene is built.
        app.buildScene = [this](engine::Scene* scene) {
            ticker = engine::createAutoreleased<Ticker>();
            scene->addChild(ticker);
            recorder = engine::createAutoreleased<InputRecorder>();
            scene->addChild(recorder);
        };
    }

    TestApplication app;
    // Both pointers are plain observers: the nodes belong to the scene, so they may be used only
    // while it lives.
    Ticker* ticker = nullptr;
    InputRecorder* recorder = nullptr;
};

TEST_F(HarnessTest, StepsFramesInVirtualTime) {
    Harness harness(app);
    ASSERT_TRUE(harness.isStarted());
    EXPECT_EQ(app.launches, 1);
    ASSERT_TRUE(harness.stepFrames(3));
    ASSERT_TRUE(harness.stepSeconds(1.0f));
    // One second is 60 frames of 1/60 s, which with the 3 before makes 63.
    EXPECT_EQ(harness.getFramesStepped(), 63);
    ASSERT_FALSE(ticker->steps.empty());
    float total = 0.0f;
    for (float dt : ticker->steps) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
        total += dt;
    }
    // Adding many floats gathers rounding errors, so the sum gets a tolerance while the single
    // steps are compared closely.
    EXPECT_NEAR(total, ticker->steps.size() / 60.0f, 1e-4);
}

TEST_F(HarnessTest, WorkPostedFromAnotherThreadRunsInTheNextFrame) {
    Harness harness(app);
    harness.stepFrames(1);
    std::size_t frameSeen = 0;
    std::thread worker(
        [&] { engine::MainThreadQueue::getInstance().post([&] { frameSeen = ticker->steps.size(); }); });
    // Joining first makes sure the work has been queued, and lets this thread read frameSeen
    // without a race.
    worker.join();
    // Still zero, because posting must not run the work at once on the other thread.
    EXPECT_EQ(frameSeen, 0u);
    const std::size_t before = ticker->steps.size();
    harness.stepFrames(1);
    // Queued work runs before the frame's updates.
    EXPECT_EQ(frameSeen, before);
}

TEST_F(HarnessTest, TouchesReachTheSceneAtDesignPoints) {
    Harness harness(app);
    harness.stepFrames(1);
    harness.touchDown(1, Vec2(10, 20));
    harness.touchDown(2, Vec2(500, 400));
    harness.touchMove(1, Vec2(15, 25));
    harness.touchUp(2, Vec2(510, 410));
    harness.tap(Vec2(1000, 700));
    // Four single calls and a tap, which is a press and a release, make six events. No frame is
    // stepped before the check, so the touches must arrive during the calls themselves.
    const auto& heard = recorder->heard;
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[0].phase, "began");
    EXPECT_EQ(heard[0].id, 1);
    EXPECT_EQ(heard[2].phase, "moved");
    EXPECT_FLOAT_EQ(heard[2].location.x, 15.0f);
    EXPECT_EQ(heard[3].phase, "ended");
    EXPECT_EQ(heard[3].id, 2);
    EXPECT_EQ(heard[4].phase, "began");
    // A tap uses id 0, which keeps it apart from touch 1, still held down at this point.
    EXPECT_EQ(heard[4].id, 0);
    EXPECT_EQ(heard[5].phase, "ended");
    EXPECT_FLOAT_EQ(heard[5].location.y, 700.0f);
}

TEST_F(HarnessTest, FindsVisibleNodesDepthFirstAndTapsTheirWorldCentre) {
    engine::Node* hiddenTwin = nullptr;
    // Replaces the fixture's scene before the harness starts. No Ticker is created here, so ticker
    // stays null in this test.
    app.buildScene = [&](engine::Scene* scene) {
        recorder = engine::createAutoreleased<InputRecorder>();
        scene->addChild(recorder);
        // A hidden branch first: its "button" must not be found.
        engine::Node* hidden = engine::Node::create();
        hidden->setVisible(false);
        hiddenTwin = engine::Node::create();
        hiddenTwin->setName("button");
        hidden->addChild(hiddenTwin);
        scene->addChild(hidden);
        engine::Node* panel = engine::Node::create();
        panel->setPosition(100, 50);
        panel->setScale(2.0f);
        engine::Node* button = engine::Node::create();
        button->setName("button");
        button->setContentSize(engine::Size(40, 20));
        button->setAnchorPoint(Vec2(0, 0));
        button->setPosition(10, 10);
        panel->addChild(button);
        scene->addChild(panel);
    };
    Harness harness(app);
    harness.stepFrames(1);
    engine::Node* found = harness.findNodeByName("button");
    ASSERT_NE(found, nullptr);
    // The hidden twin comes first in the tree, so a search that ignored visibility would return
    // it.
    EXPECT_NE(found, hiddenTwin);
    EXPECT_EQ(harness.findNodeByName("nothing"), nullptr);
    // Must also send no touch: the recorder below holds only the two events of the tap that
    // succeeds.
    EXPECT_FALSE(harness.tapNode("nothing"));

    ASSERT_TRUE(harness.tapNode("button"));
    ASSERT_EQ(recorder->heard.size(), 2u);
    // Panel at (100, 50) scaled 2: the button spans (120, 70) to (200, 110).
    EXPECT_FLOAT_EQ(recorder->heard[0].location.x, 160.0f);
    // The centre is ((120 + 200) / 2, (70 + 110) / 2) = (160, 90). Ignoring the panel's scale or
    // position would give another point.
    EXPECT_FLOAT_EQ(recorder->heard[0].location.y, 90.0f);
}

TEST_F(HarnessTest, StepsUntilAConditionHoldsOrTheLimitIsReached) {
    Harness harness(app);
    EXPECT_TRUE(harness.stepUntil([&] { return ticker->steps.size() >= 10; }, 100));
    // Exactly ten shows that the condition is tested after each frame and that stepping stops as
    // soon as it holds.
    EXPECT_EQ(ticker->steps.size(), 10u);
    EXPECT_TRUE(harness.stepUntil([] { return true; }, 0)) << "a condition that holds needs no frame";
    const long before = harness.getFramesStepped();
    EXPECT_FALSE(harness.stepUntil([] { return false; }, 5));
    // A condition that never holds uses up the whole limit and no more.
    EXPECT_EQ(harness.getFramesStepped(), before + 5);
}

TEST_F(HarnessTest, StopsWhenTheDirectorEnds) {
    Harness harness(app);
    harness.stepFrames(2);
    // The end comes in the middle of the third frame. That frame still counts, so the total is 2 +
    // 1 = 3 although ten more were asked for.
    ticker->onUpdate = [](std::size_t) { engine::Director::getInstance()->end(); };
    EXPECT_FALSE(harness.stepFrames(10));
    EXPECT_EQ(harness.getFramesStepped(), 3);
}

TEST_F(HarnessTest, ScreenshotIsAPngOfTheFrameSizeShowingTheScene) {
    app.buildScene = [](engine::Scene* scene) {
        // Red over the left half of the design area.
        engine::DrawNode* half = engine::DrawNode::create();
        half->drawSolidRect(Vec2(0, 0), Vec2(512, 768), engine::Color4F(1, 0, 0, 1));
        scene->addChild(half);
    };
    engine::PlatformOptions options;
    options.windowWidth = 480;
    options.windowHeight = 320;
    Harness harness(app, options);
    ASSERT_TRUE(harness.isStarted());
    harness.stepFrames(2);
    TemporaryFolder folder;
    // The space in the name is part of the test, since the path must be used as it is.
    const std::string path = folder.path() + "shot one.png";
    ASSERT_TRUE(harness.saveScreenshot(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded layout depends on the PNG. RGBA32 fixes the byte order in memory to red, green,
    // blue, alpha, which the pixel reads rely on.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 480);
    EXPECT_EQ(image->h, 320);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width *
        // 4.
        const auto* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        return std::vector<int>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    };
    // 320 px high shows the 768 design height: the red half ends at 512 * 320 / 768 px (~213).
    EXPECT_EQ(pixel(100, 160), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(400, 160), (std::vector<int>{0, 0, 0}));
    SDL_FreeSurface(image);
}

TEST_F(HarnessTest, ScreenshotShowsChangesMadeSinceTheLastFrameWithoutAFramePassing) {
    Harness harness(app);
    ASSERT_TRUE(harness.isStarted());
    harness.stepFrames(2);
    const std::size_t updates = ticker->steps.size();
    // A scenario command (a typed letter) changes the scene between frames.
    engine::DrawNode* blue = engine::DrawNode::create();
    blue->drawSolidRect(Vec2(0, 0), Vec2(1024, 768), engine::Color4F(0, 0, 1, 1));
    // Added straight to the running scene with no frame stepped afterwards, so the picture is blue
    // only if saveScreenshot() draws the scene anew.
    engine::Director::getInstance()->getRunningScene()->addChild(blue);
    TemporaryFolder folder;
    const std::string path = folder.path() + "after.png";
    ASSERT_TRUE(harness.saveScreenshot(path));

    EXPECT_EQ(harness.getFramesStepped(), 2);
    EXPECT_EQ(ticker->steps.size(), updates) << "no schedule ran for the screenshot";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    const auto* centre =
        static_cast<const Uint8*>(image->pixels) + (image->h / 2) * image->pitch + (image->w / 2) * 4;
    // Checks the pixel in the middle of the picture, which the blue rectangle covers.
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{0, 0, 255}));
    SDL_FreeSurface(image);
}

} // namespace
