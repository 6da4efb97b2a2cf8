/*
 * Runs a whole test application, headless or on SDL's dummy drivers, and checks its start, frame
 * loop, window handling and shutdown. A test either calls run, which goes through the full life of
 * the application, or calls start, steps frames by hand and ends with shutdown. SDL events are
 * pushed into SDL's queue and take effect in the next stepped frame. The director, audio engine,
 * main thread queue and notification centre are process-wide, so shutdown matters to the tests
 * that follow.
 */
#include "engine/platform/Application.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Renderer.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include "tests/engine/LoopbackPort.h"
#include "tests/engine/PlatformTestSupport.h"
#include "tests/engine/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::Director;
using engine::PlatformOptions;
using platformtest::TestApplication;
using platformtest::Ticker;

namespace {

// A limit of 0 sets no end to the run, so such a run needs something else to stop it, such as the
// director ending.
PlatformOptions headless(long frames = 0) {
    PlatformOptions options;
    options.headless = true;
    options.frameLimit = frames;
    return options;
}

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        // The application calls this during its launch. The scene owns the ticker, so the pointer
        // kept here is usable until shutdown and must not be followed afterwards.
        app.buildScene = [this](engine::Scene* scene) {
            ticker = engine::createAutoreleased<Ticker>();
            scene->addChild(ticker);
        };
    }

    TestApplication app;
    Ticker* ticker = nullptr;
};

TEST_F(ApplicationTest, HeadlessRunStepsExactFramesUpToTheLimit) {
    std::vector<float> steps;
    app.buildScene = [&](engine::Scene* scene) {
        ticker = engine::createAutoreleased<Ticker>();
        // The step list is copied out on each update because the ticker is gone with its scene by
        // the time run returns. The copy made in the last frame is complete.
        ticker->onUpdate = [&](std::size_t) { steps = ticker->steps; };
        scene->addChild(ticker);
    };
    EXPECT_EQ(app.run(headless(30)), 0);
    EXPECT_EQ(app.launches, 1);
    // Every frame, the first included, advances exactly 1/60 s.
    ASSERT_EQ(steps.size(), 30u);
    for (float dt : steps) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    }
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr) << "shutdown releases the scenes";
    EXPECT_FALSE(engine::AudioEngine::getInstance().isRecording())
        << "a later windowed run plays sounds again";
}

// Work that would hold the first frame back runs right after it: once per start, before the second
// frame, and not before a frame was drawn at all (a start in the background draws none).
TEST_F(ApplicationTest, FirstFrameIsAnnouncedOnceBeforeTheSecondFrame) {
    ASSERT_TRUE(app.start(headless()));
    EXPECT_EQ(app.firstFrameCalls, 0) << "not during the launch";
    // Going to the background before any frame was drawn imitates a start in the background: the
    // two steps that follow draw nothing and so must not count as a first frame.
    app.enterBackground();
    app.stepFrame(1.0f / 60.0f);
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(app.firstFrameCalls, 0) << "no frame was drawn yet";
    app.enterForeground();
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(app.firstFrameCalls, 0) << "the first frame itself shows first";
    // Read after the first frame and before the second. If the announcement saw the same total, it
    // came before the second frame was counted.
    const unsigned long long firstFrame = Director::getInstance()->getTotalFrames();
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(app.firstFrameCalls, 1);
    EXPECT_EQ(app.framesAtFirstFrameCall, firstFrame) << "before the second frame's update";
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(app.firstFrameCalls, 1);
    app.shutdown();

    ASSERT_TRUE(app.start(headless()));
    app.stepFrame(1.0f / 60.0f);
    app.stepFrame(1.0f / 60.0f);
    // The counter belongs to the test object and carries on over the restart, so 2 means one call
    // for each start.
    EXPECT_EQ(app.firstFrameCalls, 2) << "a new start shows a new first frame";
    app.shutdown();
}

TEST_F(ApplicationTest, WindowedRunPacesMeasuredFramesThroughTheSameFrameCode) {
    // SDL's dummy drivers stand in for a display: a window with a software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<float> steps;
    bool windowed = false;
    app.buildScene = [&](engine::Scene* scene) {
        // Sampled during the launch, because the run has already shut down by the time its result
        // can be checked.
        windowed = app.getView() && !app.getView()->isHeadless();
        ticker = engine::createAutoreleased<Ticker>();
        ticker->onUpdate = [&](std::size_t) { steps = ticker->steps; };
        scene->addChild(ticker);
    };
    PlatformOptions options;
    options.frameLimit = 4;
    // Captured and dropped, so that messages from the dummy drivers do not clutter the test
    // output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(options), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(windowed);
    ASSERT_EQ(steps.size(), 4u);
    for (float dt : steps) {
        // These steps are measured on a real clock, so no exact length can be expected: each must
        // be above zero and at most 0.25 s.
        EXPECT_GT(dt, 0.0f);
        EXPECT_LE(dt, 0.25f);
    }
}

TEST_F(ApplicationTest, RunEndsWhenTheDirectorEnds) {
    std::size_t frames = 0;
    app.buildScene = [&](engine::Scene* scene) {
        ticker = engine::createAutoreleased<Ticker>();
        ticker->onUpdate = [&](std::size_t frame) {
            frames = frame;
            // No frame limit is set, so this call is what ends the run. The count staying at 5
            // shows that no further update follows the frame in which the director ended.
            if (frame == 5) {
                Director::getInstance()->end();
            }
        };
        scene->addChild(ticker);
    };
    EXPECT_EQ(app.run(headless()), 0);
    EXPECT_EQ(frames, 5u);
}

TEST_F(ApplicationTest, FailedLaunchEndsTheRunWithAnError) {
    app.failLaunch = true;
    testing::internal::CaptureStderr();
    // The limit of 10 frames would end a normal run with 0, so the result 1 can come just from the
    // failed launch.
    EXPECT_EQ(app.run(headless(10)), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(app.launches, 1);
    EXPECT_FALSE(engine::AudioEngine::getInstance().isRecording()) << "a failed start is undone too";
}

TEST_F(ApplicationTest, ViewHasTheOptionSizeAndTheDirectorItsFrame) {
    PlatformOptions options = headless();
    ASSERT_TRUE(options.setWindowSize("2048x1536"));
    ASSERT_TRUE(app.start(options));
    ASSERT_NE(app.getView(), nullptr);
    EXPECT_EQ(app.getView()->getTitle(), "Railplay test");
    EXPECT_TRUE(app.getView()->isHeadless());
    EXPECT_EQ(app.getView()->getFrameWidth(), 2048);
    EXPECT_EQ(app.getView()->getFrameHeight(), 1536);
    EXPECT_FLOAT_EQ(Director::getInstance()->getFrameSize().height, 1536.0f);
    // Asking again returns the existing view, whatever title is passed, so pointers obtained
    // earlier stay good.
    EXPECT_EQ(app.createView("another"), app.getView());
    // Virtual time cannot drive a sound card: headless sounds are recorded, not played.
    EXPECT_TRUE(engine::AudioEngine::getInstance().isRecording());
    EXPECT_FALSE(engine::AudioEngine::getInstance().hasDevice());
    app.shutdown();
}

// A frame of another shape than the design gets the design area whole, with bars: the director lays
// out for the design size, the renderer draws into the middle, the screenshot holds the whole frame.
TEST_F(ApplicationTest, AWideFrameShowsTheWholeDesignAreaBetweenBars) {
    PlatformOptions options = headless();
    ASSERT_TRUE(options.setWindowSize("1280x800"));
    ASSERT_TRUE(app.start(options));
    const engine::ViewportFit& fit = app.getViewportFit();
    EXPECT_TRUE(fit.hasBars());
    // The scale is the smaller of 1280/1024 = 1.25 and 800/768 = 1.0417. The picture is then
    // 1066.67 pixels wide and runs from 106.67 to 1173.33. Rounding both edges gives 107 and 1173,
    // hence a width of 1066 and not 1067.
    EXPECT_EQ(fit.getPixelViewport(), (engine::ViewportFit::PixelRect{107, 0, 1066, 800}));
    // The director keeps the unrounded width, and that is what makes the visible size below come
    // out at the design's 1024.
    EXPECT_NEAR(Director::getInstance()->getFrameSize().width, 1066.667f, 0.01f);
    EXPECT_FLOAT_EQ(Director::getInstance()->getFrameSize().height, 800.0f);
    EXPECT_NEAR(Director::getInstance()->getVisibleSize().width, 1024.0f, 0.01f);
    EXPECT_FLOAT_EQ(Director::getInstance()->getVisibleSize().height, 768.0f);
    app.stepFrame(1.0f / 60.0f);
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    // The director is told just the picture's size, but the pixels read back cover the full frame,
    // bars included.
    ASSERT_TRUE(app.getRenderer()->readPixels(pixels, width, height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 800);
    app.shutdown();
}

// SDL's dummy video driver stands in for a screen (of 1024 x 768): a window asked larger than the
// screen opens shrunk to it in its own shape, follows a new size at once, and F11 switches it to
// fullscreen and back without the game's key listeners hearing the key.
class WindowedApplicationTest : public ApplicationTest {
protected:
    // Replaces the base setup, so ticker stays null in these tests and the scene holds an input
    // recorder instead.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app.buildScene = [this](engine::Scene* scene) {
            recorder = engine::createAutoreleased<platformtest::InputRecorder>();
            scene->addChild(recorder);
        };
    }
    // Runs even when an assertion leaves a test early, so the window is closed before the next
    // test opens its own.
    void TearDown() override { app.shutdown(); }

    // Returns true just when the start succeeded and gave a real window, since a headless view
    // would make the window checks below meaningless.
    bool startWindowed(const std::string& size, bool fullscreen = false) {
        PlatformOptions options;
        options.setWindowSize(size);
        options.fullscreen = fullscreen;
        testing::internal::CaptureStderr();
        const bool started = app.start(options);
        testing::internal::GetCapturedStderr();
        return started && app.getView() != nullptr && !app.getView()->isHeadless();
    }
    // Queues a press and its release without handling them; the next stepFrame picks up both.
    // Several calls before one step arrive in that same frame, in order.
    static void press(SDL_Keycode code) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = code;
            SDL_PushEvent(&event);
        }
    }

    platformtest::InputRecorder* recorder = nullptr;
};

TEST_F(WindowedApplicationTest, AWindowLargerThanTheScreenOpensShrunkInItsShape) {
    ASSERT_TRUE(startWindowed("2048x1536"));
    SDL_Rect usable{};
    // The bounds are asked from SDL instead of being written as numbers, because the usable area
    // can be smaller than the screen.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(app.getView()->getWindow(), &x, &y);
    const int width = app.getView()->getWindowWidth();
    const int height = app.getView()->getWindowHeight();
    EXPECT_GE(x, usable.x);
    EXPECT_GE(y, usable.y);
    EXPECT_LE(x + width, usable.x + usable.w);
    EXPECT_LE(y + height, usable.y + usable.h);
    // The requested 2048x1536 has the shape 4:3. The tolerance leaves room for whole-pixel
    // rounding when the window is shrunk.
    EXPECT_NEAR(static_cast<float>(width) / static_cast<float>(height), 4.0f / 3.0f, 0.01f);
    EXPECT_EQ(app.getView()->getTitle(), "Railplay test");
    EXPECT_FALSE(app.getView()->isFullscreen());
}

TEST_F(WindowedApplicationTest, ANewWindowSizeIsFittedAtOnce) {
    ASSERT_TRUE(startWindowed("1024x768"));
    EXPECT_FALSE(app.getViewportFit().hasBars());
    // At 640x400 the height is the tighter side: 400/768 = 0.5208 against 640/1024 = 0.625. The
    // picture is about 533 pixels wide, which leaves bars left and right.
    SDL_SetWindowSize(app.getView()->getWindow(), 640, 400);
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(app.getView()->getFrameWidth(), 640);
    EXPECT_TRUE(app.getViewportFit().hasBars());
    EXPECT_FLOAT_EQ(Director::getInstance()->getFrameSize().height, 400.0f);
    EXPECT_NEAR(Director::getInstance()->getVisibleSize().width, 1024.0f, 0.01f);
    EXPECT_FLOAT_EQ(app.getRenderer()->getPixelsPerDesignUnit(), 400.0f / 768.0f);
}

TEST_F(WindowedApplicationTest, F11SwitchesFullscreenAndIsNoGameKey) {
    ASSERT_TRUE(startWindowed("1024x768"));
    press(SDLK_F11);
    app.stepFrame(1.0f / 60.0f);
    EXPECT_TRUE(app.getView()->isFullscreen());
    // The second F11 and the space key are handled in one frame, which shows that swallowing one
    // key does not swallow its neighbour in the queue.
    press(SDLK_F11);
    press(SDLK_SPACE);
    app.stepFrame(1.0f / 60.0f);
    EXPECT_FALSE(app.getView()->isFullscreen());
    // The recorder writes a release as the negative key code, so this is one press and one release
    // of space.
    EXPECT_EQ(recorder->keys, (std::vector<int>{SDLK_SPACE, -SDLK_SPACE})) << "F11 never reaches the game";
}

TEST_F(WindowedApplicationTest, TheFullscreenOptionStartsInFullscreen) {
    ASSERT_TRUE(startWindowed("1024x768", true));
    EXPECT_TRUE(app.getView()->isFullscreen());
}

TEST_F(ApplicationTest, F11IsSwallowedWithoutAWindowToSwitch) {
    app.buildScene = [](engine::Scene*) {};
    ASSERT_TRUE(app.start(headless()));
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&event);
    // True means that the loop goes on: the key is consumed without an error or an end to the run.
    EXPECT_TRUE(app.stepFrame(1.0f / 60.0f));
    EXPECT_FALSE(app.toggleFullscreen());
    EXPECT_FALSE(app.getViewportFit().hasBars());
    app.shutdown();
}

TEST_F(ApplicationTest, MinimiseAndRestoreDriveTheLifecycleAndStopTheFrameLoop) {
    ASSERT_TRUE(app.start(headless()));
    app.stepFrame(1.0f / 60.0f);
    app.stepFrame(1.0f / 60.0f);
    // Taken after two normal frames, so the later comparisons count just what happens from the
    // minimise event on.
    const std::size_t before = ticker->steps.size();

    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&minimise);
    bool ran = false;
    // Posted while the minimise event is still queued. The next frame must handle that event
    // before it would run queued work, or the flag would already be set.
    engine::MainThreadQueue::getInstance().post([&] { ran = true; });
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_TRUE(app.isInBackground());
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(ticker->steps.size(), before) << "no updates while the frame loop is stopped";
    EXPECT_FALSE(ran) << "queued work waits for the frame loop";

    SDL_Event restore{};
    restore.type = SDL_WINDOWEVENT;
    restore.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&restore);
    // A long pause must not arrive as one huge step.
    app.stepFrame(30.0f);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_TRUE(ran);
    // Exactly one update happens on return. Its step is a plain 1/60 s although 30 s were passed
    // in, so timers and movement do not leap ahead.
    ASSERT_EQ(ticker->steps.size(), before + 1);
    EXPECT_FLOAT_EQ(ticker->steps.back(), 1.0f / 60.0f);

    // A second restore (the window maximised later) is not a second foreground.
    SDL_PushEvent(&restore);
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(app.foregrounds, 1);
    app.shutdown();
}

TEST_F(ApplicationTest, WindowCloseEndsTheFrameLoop) {
    ASSERT_TRUE(app.start(headless()));
    EXPECT_TRUE(app.stepFrame(1.0f / 60.0f));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is handled within this frame, and the false result is the signal for the loop
    // to stop. Shutting down remains the caller's task.
    EXPECT_FALSE(app.stepFrame(1.0f / 60.0f));
    app.shutdown();
}

TEST_F(ApplicationTest, ScreenshotOptionSavesTheLastFrame) {
    TemporaryFolder folder;
    PlatformOptions options = headless(3);
    // The folder is temporary, so the file has to be read back before this test ends.
    options.screenshotPath = folder.path() + "last.png";
    EXPECT_EQ(app.run(options), 0);
    const std::string png = TemporaryFolder::read(options.screenshotPath);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes are the letters
    // "PNG". The size is checked first so that the comparison has those bytes to read.
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(ApplicationTest, ScreenshotThatCannotBeSavedFailsTheRun) {
    TemporaryFolder folder;
    PlatformOptions options = headless(1);
    // A plain file takes the place of a folder in this path, so the screenshot cannot be created
    // there.
    options.screenshotPath = folder.write("blocker", "x") + "/last.png";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(options), 1);
    // The message has to name the file, so that a failed run tells its user which path was at
    // fault.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("last.png"), std::string::npos);
}

TEST_F(ApplicationTest, HeadlessReachabilityAnswersOfflineWithAFrame) {
    ASSERT_TRUE(app.start(headless()));
    std::vector<bool> answers;
    auto& centre = engine::NotificationCenter::getInstance();
    // The handler writes into a local vector, so the observer must be removed before the test
    // returns.
    centre.addObserver(this, engine::Reachability::kNotification, [&](engine::Ref* object) {
        answers.push_back(static_cast<engine::BoolValue*>(object)->get());
    });
    // A port that would answer: only the headless probe says "offline" here.
    const LoopbackPort server(true);
    engine::Reachability::getInstance().checkInternetConnection("127.0.0.1", server.port());
    // Waiting for the probe rules out a race: the answer exists by now, yet the list is still
    // empty because it is delivered with a frame.
    engine::Reachability::getInstance().waitUntilDone();
    EXPECT_TRUE(answers.empty());
    app.stepFrame(1.0f / 60.0f);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    centre.removeAllObservers(this);
    app.shutdown();
}

TEST_F(ApplicationTest, InstanceIsTheLiveApplication) {
    EXPECT_EQ(engine::Application::getInstance(), &app);
    {
        // The newer application takes over the instance for as long as it lives.
        TestApplication other;
        EXPECT_EQ(engine::Application::getInstance(), &other);
    }
    // The end of the inner application leaves no instance at all; the outer one is not put back
    // although it still exists.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

} // namespace
