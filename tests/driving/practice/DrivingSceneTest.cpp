/*
 * Tests the driving scenes: track and landscape, the queue of conditions from the countdown over
 * the targets to a win, the clock, pauses, controls, gauges and drawing. The fixture fills a
 * story, a level and a state; open() builds a scene from them, makes it the running one and steps
 * once. Targets, driving time and start position therefore have to be set before open(). Time
 * passes through step(), while detector reports and link events arrive as notifications. Many
 * tests first step 30 + 185 times, which takes a plain drive through its set-up and countdown
 * until the lever works.
 */
#include "tests/driving/DrivingFixture.h"

#include "content/ActionPoint.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/PropObjectData.h"
#include "content/SceneRouter.h"
#include "content/StateTypeRegistry.h"
#include "content/StoryData.h"
#include "driving/cab/CabDashboard.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "driving/conditions/CountdownCondition.h"
#include "driving/conditions/ReachPositionCondition.h"
#include "driving/controls/ReverseController.h"
#include "driving/controls/SpeedController.h"
#include "driving/free/DrivingFreeScene.h"
#include "driving/practice/DrivingPracticeStateData.h"
#include "driving/practice/DrivingScene.h"
#include "driving/widgets/DashboardDial.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/NextGoalViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Menu.h"
#include "link/LocoDataProcessor.h"
#include "menus/frame/CustomCallback.h"
#include "menus/frame/TriggerButton.h"
#include "tests/engine/TemporaryFolder.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A step that counts what the scene does with it.
class CountingCondition : public BaseCondition {
public:
    CountingCondition(engine::Node* scene, DrivingConditionHost* host, std::vector<std::string>* log,
                      std::string name)
        : BaseCondition(scene, host), m_log(log), m_name(std::move(name)) {}
    // Logging the destruction apart from the exit lets a test see when the last reference goes,
    // not just when the step is over.
    ~CountingCondition() override { m_log->push_back(m_name + ":destroyed"); }
    void OnEnterCondition() override { m_log->push_back(m_name + ":enter"); }
    void OnExitCondition() override { m_log->push_back(m_name + ":exit"); }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class DrivingSceneTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        // Points the settings to a file in the temporary folder before the flag below is set, so
        // the flag does not end up in a settings file outside the test.
        engine::UserDefault::getInstance().setFilePath(m_folder.path() + "UserDefault.xml");
        // No station answers here; as on a desk with the test buttons, silence is not a lost loco.
        engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS", true);
        SceneRouter::Instance()->Clear();
        m_story = std::make_unique<StoryData>("");
        m_story->drivingBackground = "background.png";
        m_story->railMainPart = "rail_main.png";
        m_story->railTrackBackground = "rail_track.png";
        m_story->railTrackOverlay = "rail_overlay.png";
        m_story->drivingAmbienceSound = "";
        m_story->locos[0].driverCabin = "cabin.png";
        m_story->locos[0].slowSound = "slow.mp3";
        m_story->locos[0].fastSound = "fast.mp3";
        m_story->props.clear();
        for (const char* image : {"prop_tree.png", "prop_stall.png"}) {
            auto prop = std::make_unique<PropObjectData>();
            prop->image = image;
            m_story->props.push_back(std::move(prop));
        }
        // Comes after the two props are in the list, so that the calculation sees the list the
        // scene will use.
        m_story->CalculatePropSpawnPropabilities();
        GOD::Instance()->InitStoryData(m_story.get());
        GOD::Instance()->GetGameSetup()->mode = 0;
        m_level.story = m_story.get();
        m_state.selectedLocoType = static_cast<LocoType>(0);
        m_state.precision = 3.0f;
        m_state.drivingTime = 60.0f;
        // A fixed seed makes the draws from drand48 and its relatives the same in each run.
        srand48(7);
    }

    void TearDown() override {
        SceneRouter::Instance()->Clear();
        DrivingFixture::TearDown();
    }

    void addTarget(RailroadTriggerPosition position) {
        auto target = std::make_shared<RailroadTrigger>();
        target->position = position;
        m_state.targets.push_back(target);
    }

    // The scene tree holds the new scene and the returned pointer does not own it, so it is good
    // only until another scene takes over, which the next open() brings about. The step at the end
    // lets the director make the switch. Tests for free driving pass DrivingFreeScene as the type.
    template <typename SceneType = DrivingScene> SceneType* open() {
        SceneType* driving = SceneType::create(&m_state, &m_level);
        EXPECT_NE(driving, nullptr);
        engine::Scene* holder = engine::Scene::create();
        holder->addChild(driving);
        engine::Director::getInstance()->replaceScene(holder);
        step();
        return driving;
    }

    // The position is the letter within the notification's name: report("B", true) posts
    // NotificationRailroadTriggerBChanged with a true BoolValue.
    static void report(const char* position, bool occupied) {
        engine::NotificationCenter::getInstance().postNotification(
            std::string("NotificationRailroadTrigger") + position + "Changed",
            engine::BoolValue::create(occupied));
    }

    TemporaryFolder m_folder;
    // Outlives the scene, whose steps write to it until the director lets the scene go.
    std::vector<std::string> log;
    // Owned here and declared before the level, so it is destroyed after it; the level is given
    // just the bare pointer.
    std::unique_ptr<StoryData> m_story;
    LevelData m_level;
    DrivingPracticeStateData m_state;
};

TEST_F(DrivingSceneTest, SetUpPrefillsTheTrackAndLandscapeAndHidesTheControls) {
    DrivingScene* driving = open();
    // The sum is 529, a little right of 512.
    EXPECT_FLOAT_EQ(driving->GetVanishingPoint().x, 20.0f + 512.0f - 3.0f);
    EXPECT_FLOAT_EQ(driving->GetVanishingPoint().y, 420.0f);
    EXPECT_FALSE(driving->GetActiveRails().empty());
    EXPECT_FALSE(driving->GetActiveProps().empty());
    EXPECT_GT(driving->GetRailPoolSize(), 0u) << "rails that left the screen wait for reuse";
    for (const auto& rail : driving->GetActiveRails()) {
        // Active rails stay between -240 and the far line; one that has gone lower should already
        // be in the pool.
        EXPECT_LE(rail->mainSprite->getPositionY(), driving->GetFarLine());
        EXPECT_GE(rail->mainSprite->getPositionY(), -200.0f - 40.0f);
    }
    EXPECT_FALSE(driving->GetSpeedController()->isVisible());
    EXPECT_FALSE(driving->IsSpeedControlActive());
    // One step after opening, no condition has started yet and the timer still holds the full 60
    // of the state.
    EXPECT_EQ(driving->GetCurrentCondition(), nullptr);
    EXPECT_FLOAT_EQ(driving->GetTimer(), 60.0f);
    EXPECT_EQ(driving->GetSpeedController()->getName(), "SpeedController");
}

TEST_F(DrivingSceneTest, RailPoolIsReusedBeforeNewPartsAreMade) {
    DrivingScene* driving = open();
    // Parts wander between the active list and the pool, so their sum is what has to stay the
    // same. A part made although one was waiting would raise it, a part lost on the way would
    // lower it.
    const std::size_t total = driving->GetActiveRails().size() + driving->GetRailPoolSize();
    for (int i = 0; i < 600; ++i) {
        driving->UpdateRailRoad(0.2f, 50);
    }
    EXPECT_EQ(driving->GetActiveRails().size() + driving->GetRailPoolSize(), total);
}

TEST_F(DrivingSceneTest, ReversingMovesTheRailSpawnLine) {
    DrivingScene* driving = open();
    LocoDataProcessor* loco = driving->GetLocoDataProcessor();
    // The fourth argument is the direction: false drives backward here, and true drives forward
    // again further down.
    loco->speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, false, false);
    ASSERT_FALSE(loco->getDirection());
    // The search starts at 0 and cuts each height to a whole number, so a rail at -210.6 counts as
    // -210. The spawn line is compared with this whole number.
    int lowest = 0;
    for (const auto& rail : driving->GetActiveRails()) {
        lowest = std::min(lowest, static_cast<int>(rail->mainSprite->getPositionY()));
    }
    const std::size_t before = driving->GetActiveRails().size();
    driving->SpawnRailRoadPart();
    EXPECT_EQ(driving->GetRailSpawnLine(), lowest);
    EXPECT_EQ(driving->GetActiveRails().size(), before + 1) << "backward: a new part at the lowest rail";
    // The part just added is the last in the list; its height is kept so that the next update can
    // be seen to raise it.
    const float placed = driving->GetActiveRails().back()->mainSprite->getPositionY();
    driving->UpdateRailRoad(0.1f, 100);
    EXPECT_GT(driving->GetActiveRails().back()->mainSprite->getPositionY(), placed) << "rails move up";

    loco->StopLoco();
    loco->speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, true, false);
    const std::size_t reversed = driving->GetActiveRails().size();
    driving->SpawnRailRoadPart();
    EXPECT_EQ(driving->GetActiveRails().size(), reversed) << "forward again: only the spawn line moves";
    EXPECT_GE(driving->GetRailSpawnLine(), 0);
}

TEST_F(DrivingSceneTest, PropSpawnedBackwardStartsWhereItsPathCrossesTheBottom) {
    DrivingScene* driving = open();
    LocoDataProcessor* loco = driving->GetLocoDataProcessor();
    loco->speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, nullptr, false, false);
    driving->SpawnRandomProp();
    const RailRoadVisualObject& prop = *driving->GetActiveProps().back();
    const engine::Vec2 p = prop.mainSprite->getPosition();
    EXPECT_FLOAT_EQ(p.y, -100.0f);
    // The path is a straight line through (512, 380) along the prop's direction, solved here for
    // the height -100. For a direction of (0.5, -1) the factor is -480 / -1 = 480, so x is 512 +
    // 0.5 * 480 = 752.
    EXPECT_NEAR(p.x, 512.0f + prop.direction.x * (-100.0f - 380.0f) / prop.direction.y, 1e-3);
}

TEST_F(DrivingSceneTest, PlainDriveRunsCountdownThenTargetsThenWins) {
    addTarget(RailroadTriggerPositionB);
    DrivingScene* driving = open();
    // Without a start position the computer has nowhere to drive, so the countdown is the first
    // step after the set-up.
    step(30);
    EXPECT_NE(dynamic_cast<CountdownCondition*>(driving->GetCurrentCondition()), nullptr);
    EXPECT_EQ(GOD::Instance()->GetLastDetectorData(), nullptr)
        << "no start position: the last report is cleared";
    EXPECT_TRUE(driving->GetSpeedController()->isVisible());
    step(60);
    EXPECT_FLOAT_EQ(driving->GetTimer(), 60.0f) << "the timer waits for the countdown";
    // With the 90 steps before, this goes past the end of the countdown: the wait for B becomes
    // current, the lever works and the timer starts to fall.
    step(130);
    EXPECT_NE(dynamic_cast<ReachPositionCondition*>(driving->GetCurrentCondition()), nullptr);
    EXPECT_TRUE(driving->IsSpeedControlActive());
    EXPECT_LT(driving->GetTimer(), 60.0f);

    report("B", true);
    step(2);
    EXPECT_TRUE(DrivingBaseScene::GetLastResult().won);
    EXPECT_EQ(driving->GetCurrentCondition(), nullptr);
    // D is not a target and the drive is already won, yet the scene still listens to the
    // detectors.
    report("D", true);
    EXPECT_TRUE(driving->IsTriggerOccupied(RailroadTriggerPositionD)) << "occupancy is kept after the win";
}

TEST_F(DrivingSceneTest, NoTargetsWinsRightAfterTheCountdown) {
    int wins = 0;
    // The route yields no scene, so the drive stays the running one and a repeated request for the
    // win would be counted.
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::DrivingWin,
                                      [&wins](const SceneRequest&) -> engine::Scene* {
                                          ++wins;
                                          return nullptr;
                                      });
    open();
    // The list of targets is empty, so nothing stands between the end of the countdown and the
    // win.
    step(30 + 185);
    EXPECT_EQ(wins, 1);
}

TEST_F(DrivingSceneTest, TimeRunsOutOnlyWhileTheChildDrives) {
    std::vector<std::string> reasons;
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::DrivingLost,
                                      [&reasons](const SceneRequest& r) -> engine::Scene* {
                                          reasons.push_back(r.reason);
                                          return nullptr;
                                      });
    // The limit is short enough that the 180 paused steps would use it up if the pause did not
    // hold the timer.
    m_state.drivingTime = 2.0f;
    addTarget(RailroadTriggerPositionB);
    DrivingScene* driving = open();
    step(30 + 185);
    ASSERT_TRUE(driving->IsSpeedControlActive());
    driving->PauseGame(true);
    step(180);
    EXPECT_TRUE(reasons.empty()) << "paused";
    driving->PauseGame(false);
    // At sixty steps a second the 2 seconds last 120 steps, so 125 go just past the end. The steps
    // after the loss also show that it is not reported again.
    step(125);
    ASSERT_EQ(reasons.size(), 1u) << "lost once, not every frame after";
    EXPECT_EQ(reasons[0], Localization::Instance()->Localize("lost_due_driving_time"));
    EXPECT_EQ(driving->GetSpeedViewController()->GetTimeLabel()->getString(), "00:00");
}

// The drive's clock has one writer, fed by one countdown: through the countdown, a text, a lost and
// found loco and a pause it never shows more than it showed before, from the full time to 00:00.
TEST_F(DrivingSceneTest, TheDriveClockOnlyCountsDown) {
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::DrivingLost,
                                      [](const SceneRequest&) -> engine::Scene* { return nullptr; });
    m_state.drivingTime = 90.0f;
    addTarget(RailroadTriggerPositionB);
    DrivingScene* driving = open();
    const engine::Label* clock = driving->GetSpeedViewController()->GetTimeLabel();
    EXPECT_EQ(clock->getString(), "01:30");
    std::string last = clock->getString();
    // Goes one step at a time, so a clock that jumps up for a single frame is caught as well. Two
    // digits on each side make the comparison of texts work: "00:59" sorts before "01:00".
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            EXPECT_LE(clock->getString(), last) << "the MM:SS text compares as the time does";
            last = clock->getString();
        }
    };
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    run(30 + 185 + 600);
    EXPECT_LT(last, "01:30") << "the clock runs once the countdown is over";
    driving->GetDisplayTextImageViewController()->pushBackText("Look!", nullptr);
    run(120);
    // Dismissing the only text ends its pause, so the clock may run on during the next steps.
    driving->GetDisplayTextImageViewController()->displayNext();
    run(60);
    centre.postNotification("NotificationNoKeepAliveEchoReceived");
    run(120);
    centre.postNotification("NotificationLocoBackOnTrack");
    run(60);
    driving->PauseGame(true);
    run(60);
    driving->PauseGame(false);
    // Together with the 600 steps after the countdown this makes 5400, which is the 90 seconds at
    // sixty steps a second. Steps spent in a pause need not be counted for the clock to arrive at
    // 00:00.
    run(80 * 60);
    EXPECT_EQ(last, "00:00");
    EXPECT_TRUE(DrivingBaseScene::GetLastResult().ended);
}

TEST_F(DrivingSceneTest, NoDrivingTimeMeansNoLimit) {
    // Zero means that there is no limit, not that the time is already used up: the timer stays at
    // 0 and the clock shows the infinity sign.
    m_state.drivingTime = 0.0f;
    addTarget(RailroadTriggerPositionB);
    DrivingScene* driving = open();
    step(30 + 185 + 600);
    // Only a loss fails here; a drive still running or a won one passes.
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().ended && !DrivingBaseScene::GetLastResult().won);
    EXPECT_FLOAT_EQ(driving->GetTimer(), 0.0f);
    EXPECT_EQ(driving->GetSpeedViewController()->GetTimeLabel()->getString(), "\xE2\x88\x9E");
}

TEST_F(DrivingSceneTest, LostLocoPausesAndShowsTheNoticeUntilTheStationAnswers) {
    // With a start position the computer's drive is the current step after the set-up, where a
    // drive without one begins with the countdown. This gives the test a label that the notice has
    // to hide and bring back.
    m_state.startPosition = RailroadTriggerPositionA;
    DrivingScene* driving = open();
    step(31);
    auto* computer = dynamic_cast<AIDriveToPositionCondition*>(driving->GetCurrentCondition());
    ASSERT_NE(computer, nullptr);
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.postNotification("NotificationNoKeepAliveEchoReceived");
    centre.postNotification("NotificationNoKeepAliveEchoReceived");
    step();
    ASSERT_NE(driving->GetLostLocoLabel(), nullptr);
    EXPECT_EQ(driving->GetLostLocoLabel()->getString(), Localization::Instance()->Localize("loco_lost"));
    EXPECT_EQ(spokenClips(), std::vector<std::string>{"loco_lost.mp3"}) << "once, though the link asks twice";
    EXPECT_TRUE(driving->isGamePaused());
    EXPECT_FALSE(computer->GetLabel()->isVisible());
    EXPECT_FLOAT_EQ(driving->GetLocoDataProcessor()->getSpeed(), 0.0f) << "the loco stops with the pause";
    step(30);
    EXPECT_FLOAT_EQ(driving->GetLocoDataProcessor()->getSpeed(), 0.0f) << "no drive while paused";

    // No step follows before the checks, so the notice, its voice and the pause have to end within
    // the notification itself.
    centre.postNotification("NotificationLocoBackOnTrack");
    EXPECT_EQ(driving->GetLostLocoLabel(), nullptr);
    EXPECT_EQ(driving->GetSpokenText(), "");
    EXPECT_FALSE(driving->isGamePaused());
    EXPECT_TRUE(computer->GetLabel()->isVisible());
}

TEST_F(DrivingSceneTest, LeavingExitsAndDestroysEveryQueuedStep) {
    DrivingScene* driving = open();
    step(31);
    // Waits behind the steps that the scene queued for itself, so it never becomes current in this
    // test.
    driving->QueueCondition(engine::createAutoreleased<CountingCondition>(driving, driving, &log, "queued"));
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    step(2);
    // The log has no enter, since the step was still waiting. It is nevertheless told to exit, and
    // that before it is destroyed, so an exit must cope with a step that was never entered.
    EXPECT_EQ(log, (std::vector<std::string>{"queued:exit", "queued:destroyed"}));
}

TEST_F(DrivingSceneTest, PopEntersTheNextBeforeItBecomesCurrent) {
    DrivingScene* driving = open();
    step(31);
    driving->QueueCondition(engine::createAutoreleased<CountingCondition>(driving, driving, &log, "first"));
    driving->QueueCondition(engine::createAutoreleased<CountingCondition>(driving, driving, &log, "second"));
    step();
    // Drops the scene's own steps until the first counting one is current. The loop ends because
    // that one is already in the queue.
    while (dynamic_cast<CountingCondition*>(driving->GetCurrentCondition()) == nullptr) {
        driving->PopFromConditionQueue();
    }
    driving->PopFromConditionQueue();
    step();
    // The old step is exited and gone before the next one is entered, so the two are never active
    // together.
    EXPECT_EQ(log,
              (std::vector<std::string>{"first:enter", "first:exit", "first:destroyed", "second:enter"}));
}

TEST_F(DrivingSceneTest, LoopSoundFollowsTheSpeed) {
    addTarget(RailroadTriggerPositionB);
    // No time limit, so the drive cannot be lost while the loco gathers speed.
    m_state.drivingTime = 0.0f;
    DrivingScene* driving = open();
    step(30 + 185);
    EXPECT_EQ(driving->GetCurrentLoopSound(), "slow.mp3");
    driving->GetSpeedController()->SetLeverValue(1.0f);
    step(60);
    EXPECT_GT(driving->GetLocoDataProcessor()->getKmh(false), 80);
    EXPECT_EQ(driving->GetCurrentLoopSound(), "fast.mp3");
    // One play for each file, although many steps passed: a loop is started when the sound
    // changes, not again at each step.
    EXPECT_EQ(playCount("slow.mp3"), 1);
    EXPECT_EQ(playCount("fast.mp3"), 1);
}

TEST_F(DrivingSceneTest, LeverOnlyDrivesWhileSpeedControlIsActive) {
    addTarget(RailroadTriggerPositionB);
    DrivingScene* driving = open();
    driving->GetSpeedController()->SetLeverValue(1.0f);
    step(60);
    EXPECT_FLOAT_EQ(driving->GetLocoDataProcessor()->getSpeed(), 0.0f) << "the countdown runs";
    // The lever is not touched again. The pull set during the countdown takes effect as soon as
    // speed control becomes active.
    step(160);
    EXPECT_GT(driving->GetLocoDataProcessor()->getSpeed(), 0.0f);
}

// A listener for the text view's confirmations.
struct Confirmations : CustomCallback {
    void CustomCallbackCall() override { ++calls; }
    int calls = 0;
};

TEST_F(DrivingSceneTest, TextViewPausesBlocksTheControlsAndCallsBackAfterTheLastText) {
    DrivingScene* driving = open();
    DisplayTextImageViewController* texts = driving->GetDisplayTextImageViewController();
    // The view is handed the addresses of these two, so they have to live until the last text has
    // been dismissed.
    Confirmations first;
    Confirmations second;
    // The first text shows at once and the second waits behind it. Both confirmations are held
    // back until the last text is gone and then come together, so one displayNext calls neither
    // and two call each once.
    texts->pushBackText("one", &first);
    texts->pushBackText("two", &second);
    EXPECT_TRUE(driving->isGamePaused());
    EXPECT_TRUE(GOD::Instance()->inputBlocked);
    EXPECT_EQ(texts->GetTextLabel()->getString(), "one");
    texts->displayNext();
    EXPECT_EQ(texts->GetTextLabel()->getString(), "two");
    EXPECT_EQ(first.calls + second.calls, 0);
    texts->displayNext();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(driving->isGamePaused());
    EXPECT_FALSE(GOD::Instance()->inputBlocked);
}

TEST_F(DrivingSceneTest, DirectionSwitchShowsOnlyWhenTheStateAsks) {
    // The scene reads showReverse from the state, so each value gets a freshly opened scene.
    for (bool showReverse : {false, true}) {
        m_state.showReverse = showReverse;
        DrivingScene* driving = open();
        driving->SetSpeedControlsVisibile(true);
        EXPECT_EQ(driving->GetReverseController()->isVisible(), showReverse);
        // Read without a step in between, this is the place where the slide begins; thirty steps
        // later the control has come in past 1024.
        EXPECT_GT(driving->GetSpeedController()->getPositionX(), 1024.0f) << "slides in from the right";
        step(30);
        EXPECT_LT(driving->GetSpeedController()->getPositionX(), 1024.0f);
    }
}

TEST_F(DrivingSceneTest, LightKeyAndButtonToggleTheLightButtonsLook) {
    DrivingScene* driving = open();
    // The plain scene gets its light button through this call, whereas DrivingFreeScene already
    // has one after opening.
    driving->addLightButton();
    ASSERT_NE(driving->GetLightButton(), nullptr);
    EXPECT_EQ(driving->GetLightButton()->getName(), "light");
    EXPECT_FALSE(driving->GetLightButton()->isActive());
    // The button starts inactive, so three presses of the key must leave it on, off and on again.
    const std::vector<bool> looks = {true, false, true};
    for (bool active : looks) {
        dispatcher().dispatchKey(SDLK_l, true);
        EXPECT_EQ(driving->GetLightButton()->isActive(), active);
    }
}

TEST_F(DrivingSceneTest, DisablingTheInterfaceHidesAndStopsEverythingUntilEnabled) {
    addTarget(RailroadTriggerPositionB);
    DrivingScene* driving = open();
    // The countdown has to be over first, so that speed control is active and enabling has
    // something to restore.
    step(30 + 185);
    driving->disableAllUIElements();
    EXPECT_FALSE(driving->GetSpeedController()->isVisible());
    EXPECT_FALSE(driving->IsSpeedControlActive());
    EXPECT_TRUE(driving->isGamePaused());
    // The menu is taken away, not just hidden, so a pointer to it from before must not be used
    // after this call.
    EXPECT_EQ(driving->GetLeftMenu(), nullptr);
    driving->enableAllUIElements();
    EXPECT_TRUE(driving->GetSpeedController()->isVisible());
    EXPECT_TRUE(driving->IsSpeedControlActive());
    EXPECT_FALSE(driving->isGamePaused());
    ASSERT_NE(driving->GetLeftMenu(), nullptr);
    EXPECT_NE(driving->GetLeftMenu()->getChildByName("menu"), nullptr);
}

// Free driving: the lever at once, no countdown, no time, the light button, and it never ends by itself.
TEST_F(DrivingSceneTest, FreeDrivingHasTheLeverAtOnceAndNoTimeOrEnd) {
    // Start position, time limit and target are all set on purpose: free driving has to ignore
    // each of them.
    m_state.startPosition = RailroadTriggerPositionA;
    m_state.drivingTime = 5.0f;
    addTarget(RailroadTriggerPositionB);
    DrivingFreeScene* driving = open<DrivingFreeScene>();
    step(32);
    EXPECT_TRUE(driving->IsSpeedControlActive()) << "no computer drive and no countdown after the set-up";
    EXPECT_NE(driving->GetLightButton(), nullptr);
    EXPECT_FALSE(driving->GetLifeViewController()->isVisible());
    report("B", true);
    step(600);
    EXPECT_FALSE(DrivingBaseScene::GetLastResult().ended) << "no target and no time limit";
    EXPECT_EQ(driving->GetSpeedViewController()->GetTimeLabel()->getString(), "\xE2\x88\x9E");
    EXPECT_FALSE(driving->GetSpeedViewController()->GetPrecisionLabel()->isVisible())
        << "no stop, so no allowed stopping time";
    EXPECT_EQ(driving->GetNextGoalViewController()->GetShownSlotCount(), 0) << "and no goal";
}

// The top-left panels and the light button lie wholly on the screen at every window shape, the
// light's caption inside its button right of the bulb, and the goal panel only as wide as its goals.
TEST_F(DrivingSceneTest, ThePanelsAndTheLightButtonLieOnTheScreen) {
    struct FrameSize {
        float width;
        float height;
    };
    // Takes the node's own rectangle, from its origin to its content size, into world space, so
    // nodes with different parents and scales can be compared.
    const auto onScreen = [](const engine::Node* node) {
        return node->getNodeToWorldTransform().apply(
            engine::Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
    };
    const auto expectInside = [](const engine::Rect& inner, const engine::Rect& outer, const char* what) {
        EXPECT_GE(inner.getMinX(), outer.getMinX()) << what;
        EXPECT_LE(inner.getMaxX(), outer.getMaxX()) << what;
        EXPECT_GE(inner.getMinY(), outer.getMinY()) << what;
        EXPECT_LE(inner.getMaxY(), outer.getMaxY()) << what;
    };
    // The story gets action points for just the three targets, with the pictures thumb_a.png to
    // thumb_c.png, so the panel is expected to show three slots.
    m_story->actionPoints.clear();
    for (int p = 0; p < 3; ++p) {
        auto point = std::make_unique<ActionPoint>();
        point->position = static_cast<RailroadTriggerPosition>(p);
        point->buttonImage = std::string("thumb_") + static_cast<char>('a' + p) + ".png";
        m_story->actionPoints.push_back(std::move(point));
    }
    addTarget(RailroadTriggerPositionA);
    addTarget(RailroadTriggerPositionB);
    addTarget(RailroadTriggerPositionC);
    engine::Director* director = engine::Director::getInstance();
    for (const FrameSize size : {FrameSize{1024, 768}, FrameSize{1280, 800}, FrameSize{800, 600}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The size is set before the scenes are opened, so they are laid out for this window, and
        // the visible area is read after it for the same reason.
        director->setFrameSize(size.width, size.height);
        const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());

        DrivingScene* drive = open();
        step(40);
        const NextGoalViewController* goals = drive->GetNextGoalViewController();
        EXPECT_EQ(goals->GetShownSlotCount(), 3);
        expectInside(onScreen(goals), screen, "the goal panel");
        expectInside(onScreen(drive->GetSpeedViewController()), screen, "the speed view");
        // The stop window's bar takes the stopping time's place inside the same panel.
        drive->PrecisionViewControllerSetVisible(true);
        expectInside(onScreen(drive->GetPrecisionViewController()), onScreen(drive->GetSpeedViewController()),
                     "the stop window's bar");

        // Opening the free scene replaces the drive above, so neither that drive nor its panels
        // may be used from here on.
        DrivingFreeScene* free = open<DrivingFreeScene>();
        step(2);
        const TriggerButton* light = free->GetLightButton();
        const engine::Rect button = onScreen(light);
        expectInside(button, screen, "the light button");
        const engine::Rect caption = onScreen(light->GetLabel());
        expectInside(caption, button, "the light's caption");
        EXPECT_GE(caption.getMinX(), button.getMinX() + Menu_BaseScene::kIconButtonCaptionX)
            << "right of the bulb";
        EXPECT_GE(light->GetLabel()->getFontSize(), 14.0f);
    }
    // The director is shared, so the size goes back to 1024 by 768 for the tests that follow.
    director->setFrameSize(1024, 768);
}

// The dashboard's gauges follow the loco: the speedometer rests at 0 while it stands and reaches the
// top at its top speed, the lever gauge shows the lever's pull; both needles glide, never jump, and
// a loco stopped by a lost station reads 0 again.
TEST_F(DrivingSceneTest, TheDashboardsNeedlesFollowTheLocoAndTheLever) {
    DrivingFreeScene* driving = open<DrivingFreeScene>();
    step(32);
    const CabDashboard* dashboard = driving->GetCabDashboard();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_EQ(dashboard->getParent(), driving->GetDriverCabin()) << "in the cab's dashboard";
    const DashboardDial* speed = dashboard->GetSpeedDial();
    const DashboardDial* lever = dashboard->GetLeverDial();
    // Reads both needles at once, the speed needle first and the lever needle second, as
    // rotations.
    const auto needles = [&] {
        return std::pair{speed->GetNeedle()->getRotation(), lever->GetNeedle()->getRotation()};
    };
    const float sweep = DashboardDial::kSweepDegrees;
    // The dials turn by the sweep to either side. A speed of 0 lies at the left end, while a lever
    // in neutral points to the middle, at 0.
    EXPECT_EQ(needles(), std::pair(-sweep, 0.0f)) << "standing, lever in neutral";

    struct Case {
        float lever;
        int frames;
        float speedLowest;
        float speedHighest;
        float leverNeedle;
        const char* what;
    };
    // At full pull the speed needle has to reach its right end exactly. After 60 steps in neutral
    // it must be at least one degree away from both ends, which proves that the loco rolls on
    // without pull. Full braking then brings it back to the left end. Each row goes on from the
    // speed that the row before left.
    for (const Case& c : {Case{1.0f, 60 * 20, sweep, sweep, sweep, "full speed"},
                          Case{0.0f, 60, -sweep + 1.0f, sweep - 1.0f, 0.0f, "rolling out in neutral"},
                          Case{-1.0f, 60 * 20, -sweep, -sweep, -sweep, "braked to a stand"}}) {
        driving->GetSpeedController()->SetLeverValue(c.lever);
        const std::pair<float, float> before = needles();
        step();
        const std::pair<float, float> first = needles();
        // A single step separates a glide from both a jump and a standstill: the needle has to
        // have moved, yet still be more than one degree from its goal.
        EXPECT_NE(first.second, before.second) << c.what << ": the lever needle moves at once";
        EXPECT_GT(std::fabs(first.second - c.leverNeedle), 1.0f) << c.what << ": but glides there";
        // One step of the row was already taken for the check above.
        step(c.frames - 1);
        EXPECT_GE(needles().first, c.speedLowest) << c.what;
        EXPECT_LE(needles().first, c.speedHighest) << c.what;
        EXPECT_FLOAT_EQ(needles().second, c.leverNeedle) << c.what;
    }

    driving->GetSpeedController()->SetLeverValue(1.0f);
    step(60 * 5);
    // The needle has to be well up first, or a reading of 0 afterwards would prove nothing.
    ASSERT_GT(speed->GetShownValue(), 0.5f);
    engine::NotificationCenter::getInstance().postNotification("NotificationNoKeepAliveEchoReceived");
    step(60);
    // The lever gauge returns to neutral as well, although the test never moved the lever back.
    EXPECT_EQ(needles(), std::pair(-sweep, 0.0f)) << "the loco stopped with the lost station";
}

TEST_F(DrivingSceneTest, RegistryBuildsTheDrivingSceneOfEachPlainDrive) {
    struct Case {
        StateType type;
        const char* layer;
    };
    // Free and Practice lead to scenes of their own, told apart by the name of the child layer.
    // None has no driving scene, and the registry answers with null.
    for (const Case& c : {Case{StateType::Free, "DrivingFreeScene"},
                          Case{StateType::Practice, "DrivingScene"}, Case{StateType::None, nullptr}}) {
        m_state.type = c.type;
        engine::Scene* scene = StateTypeRegistry::Instance()->CreateDrivingScene(&m_state, &m_level);
        if (c.layer == nullptr) {
            EXPECT_EQ(scene, nullptr);
            continue;
        }
        ASSERT_NE(scene, nullptr) << c.layer;
        EXPECT_NE(scene->getChildByName(c.layer), nullptr) << c.layer;
    }
}

} // namespace

// Keeping stretched copies from frame to frame is an optimisation only: frames of a drive at full
// speed, drawn from the kept copies (made in that frame or an earlier one), match the same frames
// drawn by stretching every scaled picture anew, pixel for pixel, at the native size and at sizes
// where every picture is scaled.
TEST_F(DrivingSceneTest, KeptStretchedCopiesDrawTheDriveExactlyAsStretchingAnew) {
    struct FrameSize {
        int width;
        int height;
    };
    engine::Director* director = engine::Director::getInstance();
    for (const FrameSize size : {FrameSize{1024, 768}, FrameSize{1280, 800}, FrameSize{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The software renderer draws into this surface in memory, so the test needs no window and
        // can read the pixels back.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        director->setFrameSize(static_cast<float>(size.width), static_cast<float>(size.height));
        auto renderer = std::make_unique<engine::Renderer>(sdl);
        director->setRenderer(renderer.get());
        // Draws the running scene without stepping it, so draws that follow one another show the
        // same moment and may differ only by how the scaled pictures were made.
        const auto draw = [&](bool kept) {
            renderer->setScaledCopiesKept(kept);
            renderer->beginFrame();
            director->getRunningScene()->visit(*renderer, engine::AffineTransform::IDENTITY);
            renderer->endFrame();
            std::vector<std::uint8_t> pixels;
            int width = 0;
            int height = 0;
            EXPECT_TRUE(renderer->readPixels(pixels, width, height));
            return pixels;
        };
        DrivingScene* driving = open();
        step(240);
        driving->GetSpeedController()->SetLeverValue(1.0f);
        for (int frame = 0; frame < 6; ++frame) {
            // The steps between two rounds move the scene on, so copies kept from an earlier round
            // are used in a changed picture.
            step(7);
            // The picture stretched anew is the reference. The second draw may have to make
            // copies, and the third can use those that the second left behind.
            const std::vector<std::uint8_t> anew = draw(false);
            const std::vector<std::uint8_t> made = draw(true);
            const std::vector<std::uint8_t> reused = draw(true);
            ASSERT_EQ(made.size(), anew.size());
            // Counts differing bytes, so a failure prints one number and not two whole pictures. A
            // byte that is wrong in both kept draws counts twice.
            std::size_t differing = 0;
            for (std::size_t i = 0; i < anew.size(); ++i) {
                differing += (made[i] != anew[i]) + (reused[i] != anew[i]);
            }
            EXPECT_EQ(differing, 0u) << "frame " << frame;
        }
        // The order matters: the director lets go of the renderer before it is destroyed, the
        // engine's renderer goes before the SDL one it draws with, and the surface goes last
        // because the SDL renderer draws into it.
        director->setRenderer(nullptr);
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}
