/*
 * Drives the Director frame by frame and compares the life-cycle entries that logging scenes write
 * with the expected order. A stack edit shows in the scene stack at once, but scenes enter, exit
 * and get cleaned up only in the next step. The fixture keeps the shared log and a map from scene
 * pointer to name, so that stacks can be compared as lists of names. Fades, pausing, window sizes
 * and reset are tested on the same footing.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace engine;
using enginetest::LoggingScene;

namespace {

class DirectorTest : public enginetest::EngineFixture {
public:
    // Public because the lambdas in the stack table call it through a DirectorTest reference,
    // which protected access from a derived test class does not allow. The name is assigned, not
    // inserted, since a new scene may get the address of a destroyed one.
    Scene* scene(const std::string& name) {
        LoggingScene* s = LoggingScene::create(&m_log, name);
        m_names[s] = name;
        return s;
    }

protected:
    // Shows the named scenes pushed one after another, then clears the log.
    void build(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // One step per push lets each scene enter before the next covers it. Without the step,
            // the pushes would merge into a single switch and the lower scenes would never have
            // run.
            director()->pushScene(scene(name));
            step();
        }
        m_log.clear();
    }
    std::vector<std::string> stackNames() {
        std::vector<std::string> names;
        for (Scene* s : director()->getSceneStack()) {
            names.push_back(m_names[s]);
        }
        return names;
    }
    std::string runningName() {
        Scene* running = director()->getRunningScene();
        return running == nullptr ? "" : m_names[running];
    }
    bool logged(const std::string& entry) const {
        return std::find(m_log.begin(), m_log.end(), entry) != m_log.end();
    }
    // The log without draw entries (plain scene names).
    std::vector<std::string> events() const {
        // Life-cycle entries such as "A:enter" contain a colon, so the colon separates them from
        // draws.
        std::vector<std::string> out;
        std::copy_if(m_log.begin(), m_log.end(), std::back_inserter(out),
                     [](const std::string& e) { return e.find(':') != std::string::npos; });
        return out;
    }

    // Scenes keep a pointer to this log and write to it even when destroyed, so they must be gone
    // before it is.
    std::vector<std::string> m_log;
    std::map<Scene*, std::string> m_names;
};

// One row of the stack table. The change runs after the initial scenes have been shown, and the
// events are those of the single step after it. The expected stack must not be empty, because its
// last name is taken as the running scene.
struct StackCase {
    const char* name;
    std::vector<std::string> initial;
    std::function<void(DirectorTest&)> change;
    std::vector<std::string> expectedStack;
    std::vector<std::string> expectedEvents;
};

TEST_F(DirectorTest, StackOperationsSwitchOnceInTheNextFrame) {
    // A covered scene has already exited, so when it is dropped it logs only cleanup and
    // destroyed. The scene that was running logs exiting and exit before those two.
    const StackCase cases[] = {
        {"push covers the running scene",
         {"A"},
         [](DirectorTest& t) { director()->pushScene(t.scene("B")); },
         {"A", "B"},
         {"A:exiting", "A:exit", "B:enter", "B:entered"}},
        {"pop releases the popped scene before the revealed one enters",
         {"A", "B"},
         [](DirectorTest&) { director()->popScene(); },
         {"A"},
         {"B:exiting", "B:exit", "B:cleanup", "B:destroyed", "A:enter", "A:entered"}},
        {"replace swaps the top",
         {"A", "B"},
         [](DirectorTest& t) { director()->replaceScene(t.scene("C")); },
         {"A", "C"},
         {"B:exiting", "B:exit", "B:cleanup", "B:destroyed", "C:enter", "C:entered"}},
        {"pop to root keeps the bottom scene",
         {"A", "B", "C"},
         [](DirectorTest&) { director()->popToRootScene(); },
         {"A"},
         {"B:cleanup", "B:destroyed", "C:exiting", "C:exit", "C:cleanup", "C:destroyed", "A:enter",
          "A:entered"}},
        {"pop to level two keeps two scenes",
         {"A", "B", "C", "D"},
         [](DirectorTest&) { director()->popToSceneStackLevel(2); },
         {"A", "B"},
         {"C:cleanup", "C:destroyed", "D:exiting", "D:exit", "D:cleanup", "D:destroyed", "B:enter",
          "B:entered"}},
        {"pop to a level above the stack does nothing",
         {"A", "B"},
         [](DirectorTest&) { director()->popToSceneStackLevel(3); },
         {"A", "B"},
         {}},
        {"level zero counts as the root",
         {"A", "B"},
         [](DirectorTest&) { director()->popToSceneStackLevel(0); },
         {"A"},
         {"B:exiting", "B:exit", "B:cleanup", "B:destroyed", "A:enter", "A:entered"}},
        {"popping the last scene is ignored",
         {"A"},
         [](DirectorTest&) { director()->popScene(); },
         {"A"},
         {}},
        {"pop to root, replace root and push is one switch; the new root is made but not shown",
         {"A", "B", "C"},
         [](DirectorTest& t) {
             // The stack goes from A, B, C to A, then R, then R, P. R ends up beneath P without
             // ever entering, so it logs nothing, and C exits only once although three edits were
             // made.
             director()->popToRootScene();
             director()->replaceScene(t.scene("R"));
             director()->pushScene(t.scene("P"));
         },
         {"R", "P"},
         {"B:cleanup", "B:destroyed", "A:cleanup", "A:destroyed", "C:exiting", "C:exit", "C:cleanup",
          "C:destroyed", "P:enter", "P:entered"}},
        {"two replaces in one frame: the first new scene never shows",
         {"A"},
         [](DirectorTest& t) {
             // X leaves the stack before any frame shows it, so it gets a cleanup but no enter or
             // exit. Its destruction comes last because the reference from its creation is held
             // until the end of the step.
             director()->replaceScene(t.scene("X"));
             director()->replaceScene(t.scene("Y"));
         },
         {"Y"},
         {"X:cleanup", "A:exiting", "A:exit", "A:cleanup", "A:destroyed", "Y:enter", "Y:entered",
          "X:destroyed"}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.initial);
        c.change(*this);
        EXPECT_EQ(stackNames(), c.expectedStack) << "stack edits apply at once";
        EXPECT_TRUE(events().empty()) << "no scene changes before the next frame";
        step();
        EXPECT_EQ(events(), c.expectedEvents);
        EXPECT_EQ(runningName(), c.expectedStack.back());
        // All rows share one fixture object, so the next build would otherwise push on top of this
        // stack. The reset logs exits of its own, hence the log is cleared after it, and the names
        // belong to scenes that are gone.
        Director::reset();
        m_log.clear();
        m_names.clear();
    }
}

TEST_F(DirectorTest, ACoveredSceneStopsTickingAndResumesWhereItWas) {
    build({"A"});
    Scene* a = director()->getRunningScene();
    int ticks = 0;
    int onceCalls = 0;
    a->schedule([&ticks](float) { ++ticks; }, 0.0f, "tick");
    a->scheduleOnce([&onceCalls](float) { ++onceCalls; }, 0.5f, "reenable");
    a->runAction(MoveBy::create(1.0f, {100, 0}));
    step(15); // a quarter of the move and half of the wait
    const int ticksBefore = ticks;
    const float x = a->getPositionX();
    director()->pushScene(scene("B"));
    step(60);
    EXPECT_EQ(ticks, ticksBefore) << "the switch comes first in the frame";
    EXPECT_EQ(a->getPositionX(), x);
    EXPECT_EQ(onceCalls, 0);
    director()->popScene();
    // Frames last 1/60 s. The 15 before the push and these 14 make 29, just short of the 30 that
    // the half second needs. Two more frames pass it with room for rounding.
    step(14);
    EXPECT_EQ(onceCalls, 0);
    step(2);
    EXPECT_EQ(onceCalls, 1) << "the pending call survives the push and pop";
    EXPECT_GT(a->getPositionX(), x);
}

TEST_F(DirectorTest, AFadeEntersTheNewSceneAtItsStartAndRetiresTheOldAtItsEnd) {
    build({"A"});
    Scene* b = scene("B");
    int delayedCalls = 0;
    // The action is started before B enters and must wait for it. Its 0.25 s are 15 frames, half
    // the fade.
    b->runAction(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&delayedCalls] { ++delayedCalls; })));
    director()->replaceScene(TransitionFade::create(0.5f, b, Color3B::BLACK));
    step();
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), b) << "the running scene is the real one, not the wrapper";
    // B has entered, but its "entered" is held back until the fade is over. A has exited but is
    // not cleaned up, since the fade still draws it.
    EXPECT_EQ(events(), (std::vector<std::string>{"A:exiting", "A:exit", "B:enter"}));
    m_log.clear();
    step(16);
    EXPECT_EQ(delayedCalls, 1) << "delays count from the start of the transition";
    // The fade takes 30 frames, and the frame that starts it adds no time. After 1 + 16 + 13 steps
    // only 29 have counted, so the next step ends it.
    step(13);
    EXPECT_TRUE(director()->isInTransition());
    step();
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(events(), (std::vector<std::string>{"A:cleanup", "A:destroyed", "B:entered"}));
}

TEST_F(DirectorTest, AChangeDuringATransitionFinishesItFirst) {
    build({"A"});
    director()->replaceScene(TransitionFade::create(0.5f, scene("B")));
    // Five frames are well inside the 30 of this fade.
    step(5);
    director()->replaceScene(scene("C"));
    step();
    EXPECT_FALSE(director()->isInTransition());
    // B still gets its "entered" before it exits, so enter and exit hooks stay paired even for a
    // scene whose fade was cut short. Everything from "A:cleanup" on happens in one step.
    EXPECT_EQ(events(), (std::vector<std::string>{"A:exiting", "A:exit", "B:enter", "A:cleanup",
                                                  "A:destroyed", "B:entered", "B:exiting", "B:exit",
                                                  "B:cleanup", "B:destroyed", "C:enter", "C:entered"}));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"C"}));
}

TEST_F(DirectorTest, APushWithAFadeKeepsTheCoveredSceneForThePop) {
    build({"A"});
    director()->pushScene(TransitionFade::create(0.2f, scene("B")));
    // The fade lasts 12 frames, so it is over by now. A has no cleanup entry because it stays on
    // the stack beneath B.
    step(20);
    EXPECT_EQ(events(), (std::vector<std::string>{"A:exiting", "A:exit", "B:enter", "B:entered"}));
    m_log.clear();
    director()->popScene();
    step();
    EXPECT_EQ(events(), (std::vector<std::string>{"B:exiting", "B:exit", "B:cleanup", "B:destroyed",
                                                  "A:enter", "A:entered"}));
}

TEST_F(DirectorTest, AZeroLengthFadeSwitchesAtOnce) {
    build({"A"});
    director()->replaceScene(TransitionFade::create(0.0f, scene("B")));
    // The fade begins and ends within this one step, so no frame is left in transition.
    step();
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(runningName(), "B");
}

TEST_F(DirectorTest, TheRendererDrawsTheOldSceneThenTheNewOneDuringAFade) {
    // Without an SDL renderer nothing reaches a screen, but scenes are still visited and log their
    // plain names.
    Renderer renderer(nullptr);
    director()->setRenderer(&renderer);
    build({"A"});
    director()->replaceScene(TransitionFade::create(1.0f, scene("B")));
    step();
    EXPECT_TRUE(logged("A")) << "first half shows the old scene";
    // 40 of the 60 frames have passed, beyond the half-way point where the scenes change over.
    step(40);
    m_log.clear();
    step();
    EXPECT_TRUE(logged("B"));
    EXPECT_FALSE(logged("A"));
}

TEST_F(DirectorTest, NothingDrawsWithoutARenderer) {
    build({"A"});
    step(3);
    EXPECT_FALSE(logged("A"));
}

struct WindowCase {
    const char* name;
    float frameWidth;
    float frameHeight;
    float visibleWidth;
};

TEST_F(DirectorTest, TheDesignHeightAlwaysFitsTheWindow) {
    // Only the height sets the scale, and the width follows the window's shape: 1920 x 768 / 1080
    // = 1365.333, and 480 x 768 / 320 = 1152.
    const WindowCase cases[] = {
        {"same size", 1024, 768, 1024},
        {"retina 4:3", 2048, 1536, 1024},
        {"wide 16:9", 1920, 1080, 1365.333f},
        {"small phone", 480, 320, 1152},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        director()->setFrameSize(c.frameWidth, c.frameHeight);
        director()->setDesignResolutionSize(1024, 768);
        EXPECT_NEAR(director()->getVisibleSize().width, c.visibleWidth, 0.01f);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().height, 768);
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    }
}

TEST_F(DirectorTest, AStoppedLoopRunsNothingAndResumesWithOneFrameOfTime) {
    build({"A"});
    Node* node = Node::create();
    director()->getRunningScene()->addChild(node);
    // 60 units in one second make 1 unit per frame, so the position counts the frames that ran.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    step();
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    step(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
    director()->startAnimation();
    // A step of 30 s would finish the move if taken at face value. The first frame after a restart
    // counts as an ordinary one, which brings the node to 2.
    step(1, 30.0f); // the time spent in the background does not count
    EXPECT_FLOAT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(DirectorTest, EndIsRecordedForThePlatform) {
    EXPECT_FALSE(director()->isEnding());
    director()->end();
    EXPECT_TRUE(director()->isEnding());
}

TEST_F(DirectorTest, ResetExitsAndReleasesTheScenes) {
    build({"A", "B"});
    Director::reset();
    // Only the running B exits. The cleanups then go from the bottom of the stack up, and both
    // come before the first scene is destroyed, unlike a pop, which finishes one scene before the
    // next.
    EXPECT_EQ(events(), (std::vector<std::string>{"B:exiting", "B:exit", "A:cleanup", "B:cleanup",
                                                  "A:destroyed", "B:destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getSceneCount(), 0u);
}

} // namespace
