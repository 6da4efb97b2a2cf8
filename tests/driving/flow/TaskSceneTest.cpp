/*
 * Tests the screen that presents a task before the drive: its arrows, its time and precision
 * badges, the computer's drive to the start, the start button and the question after a wrong
 * action point. The fixture writes the pictures, and showTask builds the scene for a level, runs
 * it and steps once. Level state has to be filled in before showTask, since the scene is created
 * from it there. After that the tests act through taps, posted notifications and steps, and read
 * child names and getters. The last test compares the task screen with OpenDrive for the
 * registered state types.
 */
#include "tests/driving/FlowSceneTest.h"

#include "app/launch/DriveLauncher.h"
#include "content/StateTypeRegistry.h"
#include "driving/cab/DrivingBaseScene.h"
#include "tests/support/RouterStubs.h"

#include "driving/conditions/AIDriveToPositionCondition.h"
#include "driving/flow/TaskScene.h"
#include "driving/practice/DrivingScene.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/PopupController.h"

#include <string>
#include <vector>

namespace {

class TaskSceneTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        writeImage("btn_turbo.png", 120, 60);
        writeImage("btn_turbo_selected.png", 120, 60);
        writeImage(TaskScene::kTimeImage, 200, 80);
        writeImage(TaskScene::kPrecisionImage, 200, 80);
    }

    // The pointer kept in m_task does not own the scene, the director's scene tree holds it. A
    // test that replaces the running scene and still wants to look at the task has to retain it
    // first.
    TaskScene* showTask(LevelData* level) {
        m_task = TaskScene::create(&story(), level);
        EXPECT_NE(m_task, nullptr);
        director()->runWithScene(Menu_BaseScene::createSceneWithLayer(m_task));
        step();
        return m_task;
    }

    // A practice level from A to B with the start drive of the computer.
    LevelData* levelFromA() {
        LevelData* level = addLevel(1);
        level->state->startPosition = RailroadTriggerPositionA;
        addTarget(level, RailroadTriggerPositionB);
        return level;
    }

    TaskScene* m_task = nullptr;
};

// One walk: package and reverse decide the suffix of the pictures, start and targets give the
// stations in order, and shown lists the expected file names in the order of the scene's children.
struct ArrowCase {
    const char* name;
    StoryPackage package;
    bool reverse;
    RailroadTriggerPosition start;
    std::vector<RailroadTriggerPosition> targets;
    std::vector<std::string> shown;
};

class TaskArrows : public TaskSceneTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(TaskArrows, ShowTheDriveAheadByWorldAndDirection) {
    const ArrowCase& c = GetParam();
    play(0);
    story().package = c.package;
    // The layout number is the prefix of the arrow pictures, which is why their names start with 4
    // here.
    story().storyRailroalLayoutID = 4;
    LevelData* level = addLevel(1);
    level->state->directionReverse = c.reverse;
    level->state->startPosition = c.start;
    for (RailroadTriggerPosition target : c.targets) {
        addTarget(level, target);
    }
    // Every arrow a walk could name exists, in both directions, except 3 to 4.
    for (int from = 0; from < 5; ++from) {
        for (int to = 0; to < 5; ++to) {
            for (const char* suffix : {"_f.png", "_r.png"}) {
                // The gap from 3 to 4 is needed by the missingPictureSkipped row, whose walk
                // passes from D to E.
                if (from != to && !(from == 3 && to == 4)) {
                    writeImage("4_arrow_" + std::to_string(from) + "_" + std::to_string(to) + suffix, 50, 50);
                }
            }
        }
    }
    showTask(level);
    std::vector<std::string> shown;
    // Arrows are told from the other children by their node names, which equal the picture's file
    // name.
    for (engine::Node* child : m_task->getChildren()) {
        if (child->getName().find("_arrow_") != std::string::npos) {
            shown.push_back(child->getName());
        }
    }
    // Comparing whole vectors checks the order too, and an empty list demands that no arrow is
    // there.
    EXPECT_EQ(shown, c.shown);
}

const RailroadTriggerPosition A = RailroadTriggerPositionA;
const RailroadTriggerPosition B = RailroadTriggerPositionB;
const RailroadTriggerPosition C = RailroadTriggerPositionC;
const RailroadTriggerPosition D = RailroadTriggerPositionD;
const RailroadTriggerPosition E = RailroadTriggerPositionE;
// Lies outside A to E, which are 0 to 4 in the picture names, so no arrow leads to it or from it.
const RailroadTriggerPosition Far = static_cast<RailroadTriggerPosition>(91);

// In package 0 a forward drive takes the _r pictures and a reversed one the _f pictures; package 1
// swaps them. A far target ends the walk: from A over B, 91 and C just 0 to 1 remains. A far start
// or none gives no arrow at all. A missing picture does not end the walk: C, D, E, A shows 2 to 3,
// leaves out 3 to 4 and still shows 4 to 0.
INSTANTIATE_TEST_SUITE_P(
    Walks, TaskArrows,
    testing::Values(
        ArrowCase{"parkForward", 0, false, A, {B, C}, {"4_arrow_0_1_r.png", "4_arrow_1_2_r.png"}},
        ArrowCase{"parkReversed", 0, true, A, {B, C}, {"4_arrow_0_1_f.png", "4_arrow_1_2_f.png"}},
        ArrowCase{"detectiveForward", 1, false, C, {A}, {"4_arrow_2_0_f.png"}},
        ArrowCase{"detectiveReversed", 1, true, C, {A}, {"4_arrow_2_0_r.png"}},
        ArrowCase{"stopsBeforeAFarTarget", 0, false, A, {B, Far, C}, {"4_arrow_0_1_r.png"}},
        ArrowCase{"farStartShowsNone", 0, false, Far, {B, C}, {}},
        ArrowCase{"noStartShowsNone", 0, false, RailroadTriggerPositionNone, {B, C}, {}},
        ArrowCase{
            "missingPictureSkipped", 0, false, C, {D, E, A}, {"4_arrow_2_3_r.png", "4_arrow_4_0_r.png"}}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return info.param.name; });

// The time is the number with its trailing space, to which the localized word for seconds is
// added. The text inf asks for the infinity sign instead, and the field is not read when shown is
// false.
struct ButtonCase {
    const char* name;
    const char* stateType;
    GameMode mode;
    bool shown;
    std::string time;
};

class TaskButtons : public TaskSceneTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(TaskButtons, ShowTheTimeAndPrecisionOfTheTask) {
    const ButtonCase& c = GetParam();
    play(c.mode);
    LevelData* level = addLevel(1, c.stateType);
    // Each case gets the same 45 and 2.5, so differences on the screen come from the state type
    // and the mode alone. For driveBag and driveCluedo the 45 must not appear, the infinity sign
    // takes its place.
    level->state->drivingTime = 45.0f;
    level->state->precision = 2.5f;
    showTask(level);
    // Without badges the getter gives null, so the test has to return before the label checks
    // below.
    if (!c.shown) {
        EXPECT_EQ(m_task->GetTimeItem(), nullptr);
        EXPECT_EQ(find(TaskScene::kTimeImage), nullptr);
        return;
    }
    ASSERT_NE(m_task->GetTimeItem(), nullptr);
    EXPECT_EQ(m_task->GetTimeItem()->GetLabel()->getString(),
              c.time == "inf" ? "\xE2\x88\x9E" : c.time + L("seconds"));
    EXPECT_EQ(m_task->GetPrecisionItem()->GetLabel()->getString(), "2.5 " + L("seconds"));
    EXPECT_FALSE(m_task->GetTimeItem()->isEnabled()) << "the buttons only inform";
    EXPECT_FLOAT_EQ(m_task->GetTimeItem()->getScale(), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(States, TaskButtons,
                         testing::Values(ButtonCase{"practice", "driveState", 1, true, "45 "},
                                         ButtonCase{"story", "driveState", 0, true, "45 "},
                                         ButtonCase{"bag", "driveBag", 1, true, "inf"},
                                         ButtonCase{"deduction", "driveCluedo", 1, true, "inf"},
                                         ButtonCase{"memory", "driveMemory", 1, false, ""},
                                         ButtonCase{"freeDriving", "driveFree", 3, false, ""}),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(TaskSceneTest, BadgeCaptionsSitBesideTheirIconsAndTheBadgesOnTheScreen) {
    play(1);
    LevelData* level = levelFromA();
    level->state->drivingTime = 90.0f;
    level->state->precision = 3.0f;
    showTask(level);
    for (MenuItemImageFontSound* badge : {m_task->GetTimeItem(), m_task->GetPrecisionItem()}) {
        ASSERT_NE(badge, nullptr);
        const engine::Label* caption = badge->GetLabel();
        // The position refers to the anchor, so the anchor's share of the width is taken off to
        // get the left edge. A caption 80 wide, anchored at 0.5 and placed at 100, reaches from 60
        // to 140.
        const float left =
            caption->getPositionX() - caption->getAnchorPoint().x * caption->getContentSize().width;
        const float right = left + caption->getContentSize().width;
        const float width = badge->getContentSize().width;
        SCOPED_TRACE(caption->getString());
        // For a badge 200 wide the caption has to lie between 56 and 200.
        EXPECT_GE(left, 0.28f * width) << "the caption starts right of the icon";
        EXPECT_LE(right, width) << "the caption stays inside its badge";
        // The bounding box is given in the parent's space, so its corner goes through the parent's
        // transform. The badge's own transform would apply its position and scale a second time.
        const engine::Rect onScreen = badge->getBoundingBox();
        const engine::Vec2 corner = badge->getParent()->getNodeToWorldTransform().apply(
            engine::Vec2(onScreen.getMaxX(), onScreen.getMinY()));
        EXPECT_LE(corner.x, director()->getVisibleSize().width) << "the badge is whole on the screen";
        EXPECT_GE(corner.y, 0.0f);
    }
}

TEST_F(TaskSceneTest, ShowsWhatThisRoundChanged) {
    play(1);
    LevelData* level = levelFromA();
    level->state->changeText = "Stations +1";
    showTask(level);
    ASSERT_NE(m_task->GetDifficultyLabel(), nullptr);
    EXPECT_EQ(m_task->GetDifficultyLabel()->getString(), "Stations +1");
    EXPECT_TRUE(m_task->GetDifficultyLabel()->isVisible());
}

TEST_F(TaskSceneTest, TheComputerDrivesToTheStartUntilItsDetectorReports) {
    play(0);
    showTask(levelFromA());
    ASSERT_NE(m_task->GetComputerDrive(), nullptr);
    EXPECT_TRUE(m_task->GetLocoDrivesToStartLabel()->isVisible());
    step(30);
    // The start is A, so a report from B must leave the computer's drive running.
    reportTrigger("NotificationRailroadTriggerBChanged", true);
    step();
    ASSERT_NE(m_task->GetComputerDrive(), nullptr) << "another detector is not the start";
    reportTrigger("NotificationRailroadTriggerAChanged", true);
    step();
    EXPECT_EQ(m_task->GetComputerDrive(), nullptr);
    EXPECT_FALSE(m_task->GetLocoDrivesToStartLabel()->isVisible());
    EXPECT_TRUE(m_task->GetStartMenu()->isVisible());
    EXPECT_TRUE(m_task->GetStartMenu()->isEnabled());
}

TEST_F(TaskSceneTest, WithoutAStartPositionNoComputerDrive) {
    play(0);
    LevelData* level = addLevel(1);
    // The level has a target but no start position is set, which shows that the target alone does
    // not send the computer off.
    addTarget(level, RailroadTriggerPositionB);
    showTask(level);
    EXPECT_EQ(m_task->GetComputerDrive(), nullptr);
    EXPECT_FALSE(m_task->GetLocoDrivesToStartLabel()->isVisible());
}

TEST_F(TaskSceneTest, StartWhileTheComputerStillDrivesOpensTheDrivingScene) {
    play(0);
    LevelData* level = levelFromA();
    level->state->selectedLocoType = static_cast<LocoType>(0);
    showTask(level);
    step(10);
    ASSERT_NE(m_task->GetComputerDrive(), nullptr);
    ASSERT_TRUE(tap("start"));
    EXPECT_TRUE(m_task->IsStarting());
    // Ten steps after the tap the task must still be there; after seventy the drive has taken its
    // place.
    step(10);
    EXPECT_EQ(find("DrivingScene"), nullptr) << "the button slides away first";
    step(60);
    EXPECT_NE(find("DrivingScene"), nullptr);
    EXPECT_EQ(find("TaskScene"), nullptr);
}

TEST_F(TaskSceneTest, StartIsIgnoredWhileInputIsBlocked) {
    play(0);
    showTask(levelFromA());
    GOD::Instance()->inputBlocked = true;
    // The tap itself still finds the button and succeeds. The refusal comes after it, so
    // IsStarting stays false and the task remains, even after the wait that otherwise brings the
    // drive.
    ASSERT_TRUE(tap("start"));
    step(60);
    EXPECT_FALSE(m_task->IsStarting());
    EXPECT_NE(find("TaskScene"), nullptr);
}

// A state type of these tests alone whose row names no driving scene, however far the games are.
const char* const kTypeWithoutScene = "driveWithoutScene";
// The initializer runs for its side effect: the row is registered once, with the other static
// objects of the program, and the flag lets the test assert that this happened. Only the type, the
// name and the state data factory are filled in.
const bool kTypeWithoutSceneRegistered = [] {
    StateTypeRow row;
    row.type = static_cast<StateType>(100);
    row.xmlName = kTypeWithoutScene;
    row.createStateData = [] { return std::make_unique<StateData>(); };
    StateTypeRegistry::Instance()->Register(std::move(row));
    return true;
}();

TEST_F(TaskSceneTest, AGameStateWithoutItsDrivingSceneOpensNothing) {
    ASSERT_TRUE(kTypeWithoutSceneRegistered);
    play(1);
    showTask(addLevel(1, kTypeWithoutScene));
    // Called directly, without the button. Sixty steps are also the wait after which the last test
    // reads the opened drive.
    m_task->StartDrivingScene();
    step(60);
    EXPECT_NE(find("TaskScene"), nullptr);
}

TEST_F(TaskSceneTest, LeavingEndsTheComputerDrive) {
    play(0);
    showTask(levelFromA());
    // Replacing the scene drops the tree's hold on the task. The extra reference keeps the object
    // alive for the getter below, and release gives it back.
    m_task->retain();
    director()->replaceScene(engine::Scene::create());
    step(2);
    EXPECT_EQ(m_task->GetComputerDrive(), nullptr);
    m_task->release();
}

// The parameter is the answer: true taps yes, false taps no.
class WrongActionPoint : public TaskSceneTest, public testing::WithParamInterface<bool> {};

TEST_P(WrongActionPoint, AsksWhetherToChooseAnotherStory) {
    const bool yes = GetParam();
    SceneRouter* router = SceneRouter::Instance();
    int poppedToRoot = 0;
    // Both ways out are watched: the return to the root is merely counted, and the story selection
    // becomes a scene that can be found by its name.
    router->SetRootReturn([&poppedToRoot] { ++poppedToRoot; });
    router->Register(SceneRouter::SceneKey::StorySelection,
                     [](const SceneRequest&) { return MarkedScene("Menu_StorySelectionScene"); });
    play(0);
    showTask(levelFromA());
    engine::NotificationCenter::getInstance().postNotification(
        "NOTIFICATION_WRONG_RAILROAD_TRIGGER_DETECTED");
    step();
    PopupController* popup = m_task->GetPopupController();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->GetTitleLabel()->getString(), L("wrong_action_point_detected_caption"));
    EXPECT_EQ(popup->GetDescriptionLabel()->getString(), L("wrong_action_point_detected"));
    EXPECT_EQ(spokenClips(), std::vector<std::string>{"wrong_action_point_detected.mp3"});
    ASSERT_TRUE(tap(yes ? "yes" : "no"));
    step(2);
    // Yes returns to the root once and shows the story selection; no does neither and leaves the
    // task with its popup hidden.
    EXPECT_EQ(poppedToRoot, yes ? 1 : 0);
    EXPECT_EQ(find("Menu_StorySelectionScene") != nullptr, yes);
    EXPECT_EQ(director()->getSceneStack().size(), 1u) << "the world choice replaces the root, never above it";
    if (!yes) {
        EXPECT_FALSE(popup->isVisible());
        EXPECT_NE(find("TaskScene"), nullptr);
        EXPECT_EQ(m_task->GetSpokenText(), "") << "the question is gone, so is its voice";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, WrongActionPoint, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "yes" : "no"; });

} // namespace

namespace {

// The driving layer a scene shows, or "none".
std::string DrivingLayerOf(const engine::Scene* scene) {
    if (scene != nullptr) {
        // Only direct children are looked at, and the first one derived from DrivingBaseScene
        // gives its name. A null scene or one without such a child ends in "none", so the lack of
        // a drive can be compared like a name.
        for (const engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<const DrivingBaseScene*>(child) != nullptr) {
                return child->getName();
            }
        }
    }
    return "none";
}

TEST_F(TaskSceneTest, TaskScreenAndDriveCommandOpenTheSameSceneForEveryStateType) {
    for (const StateTypeRow* row : StateTypeRegistry::Instance()->Rows()) {
        // The type's name is part of the file name, so each type gets a story file of its own,
        // with one level and one target.
        const std::string file = "type_" + row->xmlName + ".xml";
        folder().write(file, "<storyline><storyname>" + row->xmlName +
                                 "</storyname><level id=\"1\"><state type=\"" + row->xmlName +
                                 "\"><targetPosition position=\"1\"/></state></level></storyline>");
        std::string error;
        LevelData* level = PrepareStoryLevel(file, 1, folder().path(), error);
        ASSERT_NE(level, nullptr) << error;
        level->state->selectedLocoType = LocoTypeNorma;

        showTask(level);
        m_task->StartDrivingScene();
        step(60);
        const std::string viaTask = DrivingLayerOf(director()->getRunningScene());

        // An empty scene goes in between. Otherwise the layer left by the task screen could be
        // mistaken for one opened by the command.
        director()->replaceScene(engine::Scene::create());
        step(2);
        // A type without a driving scene yet opens nothing either way, and the command says so.
        EXPECT_EQ(OpenDrive(file, 1, folder().path()).empty(), viaTask != "none") << row->xmlName;
        step(2);
        EXPECT_EQ(DrivingLayerOf(director()->getRunningScene()), viaTask) << row->xmlName;
    }
}

} // namespace
