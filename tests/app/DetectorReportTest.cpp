/*
 * Checks how detector reports change the game state, and which scene the game state and the router
 * choose. A report is posted through the notification centre; the game state keeps the last report
 * and the last occupied one, and a report without a known position raises a further notification
 * that the fixture counts. The scene tests vary the install, the download folder, the signed-in
 * player and the story, and read back the scene key. The router tests then show what happens when
 * a key has a factory, has none or gets a second one.
 */
#include "app/state/AssetSource.h"
#include "app/state/GOD.h"
#include "content/StoryData.h"
#include "engine/services/NotificationCenter.h"

#include "tests/support/GameStateTest.h"

#include <filesystem>

namespace {

class DetectorReportTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // The callback captures this fixture, so it has to be removed in TearDown, before the
        // fixture is gone.
        engine::NotificationCenter::getInstance().addObserver(this,
                                                              "NOTIFICATION_WRONG_RAILROAD_TRIGGER_DETECTED",
                                                              [this](engine::Ref*) { ++m_wrongTriggers; });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        GameStateTest::TearDown();
    }

    // Delivered the way the link delivers it: as the last notification of a report.
    static void Report(int tag, RailroadTriggerPosition position, bool occupied) {
        DetectorData::Owned report = DetectorData::createWithTag(tag);
        // Tag and position are both set by hand, so no station has to match here. The look-up from
        // tag to position is tested separately with ApplyPositionAccordingToRFIDTag.
        report->SetPosition(position);
        report->SetOccupied(occupied);
        engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_CHANGE_LAST_DETECTOR_DATA",
                                                                   report.get());
    }

    int m_wrongTriggers = 0;
};

TEST_F(DetectorReportTest, StartsWithNoPosition) {
    GOD* god = GOD::Instance();
    EXPECT_EQ(god->GetLastDetectorData()->GetPosition(), RailroadTriggerPositionNone);
    EXPECT_FALSE(god->GetLastDetectorData()->IsOccupied());
    EXPECT_EQ(god->GetLastOccupiedDetectorData()->GetPosition(), RailroadTriggerPositionNone);
    // Unlike the last report, this record counts as occupied from the start, although it has no
    // position yet.
    EXPECT_TRUE(god->GetLastOccupiedDetectorData()->IsOccupied());
}

TEST_F(DetectorReportTest, UnknownTagIsReportedOnceUntilTheLastReportIsCleared) {
    Report(40, RailroadTriggerPositionNone, true);
    // The same tag again stays silent, even though its occupied state has changed: what counts is
    // the tag of the last report.
    Report(40, RailroadTriggerPositionNone, false);
    EXPECT_EQ(m_wrongTriggers, 1);
    Report(41, RailroadTriggerPositionNone, true);
    EXPECT_EQ(m_wrongTriggers, 2);
    // With the last report cleared, tag 41 counts as new and raises the third notification. The
    // report with position B that follows adds none.
    GOD::Instance()->ClearLastDetectorData();
    Report(41, RailroadTriggerPositionNone, true);
    EXPECT_EQ(m_wrongTriggers, 3);
    Report(2, RailroadTriggerPositionB, true);
    EXPECT_EQ(m_wrongTriggers, 3);
}

TEST_F(DetectorReportTest, OccupiedKnownStationUpdatesBothReports) {
    GOD* god = GOD::Instance();
    Report(3, RailroadTriggerPositionC, true);
    EXPECT_EQ(god->GetLastDetectorData()->GetPosition(), RailroadTriggerPositionC);
    EXPECT_EQ(god->GetLastDetectorData()->GetRawRFIDTAG(), 3);
    // Positions count from zero, so C is 2.
    EXPECT_EQ(god->GetLastOccupiedPosition(), 2);
    // The tag is not carried over to the occupied record: it stays 0 while the last report holds
    // 3.
    EXPECT_EQ(god->GetLastOccupiedDetectorData()->GetRawRFIDTAG(), 0);

    // A report of a free track replaces the last report but leaves the occupied position where it
    // was, at C.
    Report(1, RailroadTriggerPositionA, false);
    EXPECT_EQ(god->GetLastDetectorData()->GetPosition(), RailroadTriggerPositionA);
    EXPECT_FALSE(god->GetLastDetectorData()->IsOccupied());
    EXPECT_EQ(god->GetLastOccupiedPosition(), 2);
}

TEST_F(DetectorReportTest, TagsAreMatchedAgainstTheStationsOfTheChosenStory) {
    StoryData detective("no_such_line.xml");
    detective.package = 1;
    // Removes whatever stations the story starts with, so tag 20 at position D is the only match
    // possible.
    detective.actionPoints.clear();
    auto point = std::make_unique<ActionPoint>();
    point->position = RailroadTriggerPositionD;
    point->rfidTag = 20;
    detective.actionPoints.push_back(std::move(point));

    DetectorData::Owned report = DetectorData::createWithTag(20);
    report->ApplyPositionAccordingToRFIDTag();
    EXPECT_EQ(report->GetPosition(), RailroadTriggerPositionNone);

    GOD::Instance()->InitStoryData(&detective);
    // The same report is asked a second time. Only the chosen story has changed, so the look-up
    // must use the stations of that moment.
    report->ApplyPositionAccordingToRFIDTag();
    EXPECT_EQ(report->GetPosition(), RailroadTriggerPositionD);
}

TEST_F(DetectorReportTest, StartSceneFollowsPackageLinkAndPlayer) {
    GOD* god = GOD::Instance();
    engine::FileUtils::getInstance().setAssetRoot(std::string(RAILPLAY_TEST_DATA) + "/web");
    EXPECT_EQ(god->GetStartSceneKind(true), SceneRouter::SceneKey::Intro) << "no asset server named";
    engine::UserDefault::getInstance().setStringForKey(AssetSource::kBaseURLKey, "https://assets.example/");
    // The download scene needs all three: an install without packaged files, a named asset server
    // and true as the argument. The checks around this one take away one of them at a time.
    EXPECT_EQ(god->GetStartSceneKind(true), SceneRouter::SceneKey::Download);
    EXPECT_EQ(god->GetStartSceneKind(false), SceneRouter::SceneKey::Intro);
    engine::FileUtils::getInstance().setAssetRoot(std::string(RAILPLAY_TEST_DATA) + "/packaged");
    EXPECT_EQ(god->GetStartSceneKind(true), SceneRouter::SceneKey::Intro);
    // A run that keeps its own download folder ignores the packaged pictures and sounds.
    AssetSource::Instance().SetDownloadFolderForThisRun(folder().path() + "fresh");
    EXPECT_EQ(god->GetStartSceneKind(true), SceneRouter::SceneKey::Download);
    // The folder is returned with a closing slash although it was set without one.
    EXPECT_EQ(AssetSource::Instance().GetDownloadFolder(), folder().path() + "fresh/");
    // A relative folder is resolved against the current directory.
    AssetSource::Instance().SetDownloadFolderForThisRun("relative");
    EXPECT_EQ(AssetSource::Instance().GetDownloadFolder(), (std::filesystem::current_path() / "relative/").string());
    // The download folder belongs to a shared object, so it is put back before the remaining
    // checks.
    AssetSource::Instance().Reset();

    SignInNewPlayer("Ada");
    EXPECT_EQ(god->GetSceneKindAccordingToPlayerSignedIn(), SceneRouter::SceneKey::StorySelection);
    // InitStoryData is enough to move a signed-in player on to the story home, even with a null
    // story; without a player the answer falls back to the selection.
    god->InitStoryData(nullptr);
    EXPECT_EQ(god->GetSceneKindAccordingToPlayerSignedIn(), SceneRouter::SceneKey::StoryHome);
    god->SignInPlayer(nullptr);
    EXPECT_EQ(god->GetSceneKindAccordingToPlayerSignedIn(), SceneRouter::SceneKey::StorySelection);
}

TEST_F(DetectorReportTest, UninstalledSceneIsNamedOnStandardOutput) {
    testing::internal::CaptureStdout();
    // There is no scene to build for this key, so the result is null and the name of the scene is
    // printed instead.
    EXPECT_EQ(GOD::Instance()->GetSceneAccordingToPlayerSignedIn(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "scene: Menu_StorySelectionScene\n");
}

} // namespace

namespace {

TEST_F(DetectorReportTest, StartSceneComesFromItsOwnFactoryAndAMissingOneIsNamed) {
    SceneRouter* router = SceneRouter::Instance();
    int introBuilt = 0;
    router->Register(SceneRouter::SceneKey::Intro, [&introBuilt](const SceneRequest&) -> engine::Scene* {
        ++introBuilt;
        return nullptr;
    });
    testing::internal::CaptureStdout();
    router->CreateScene(SceneRouter::SceneKey::Intro);
    router->CreateScene(SceneRouter::SceneKey::Download);
    // Only the key without a factory is named. The intro factory returns null as well, but it was
    // found and called, so nothing is printed for it.
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(introBuilt, 1);
    EXPECT_EQ(trace, "scene: DownloadCommonScene\n");
}

TEST(SceneRouterDeathTest, ASecondFactoryForAKeyStopsTheStart) {
    SceneRouter* router = SceneRouter::Instance();
    // The block runs in a child process, so its registrations do not reach the other tests. Clear
    // comes first because a factory already present for the key would make the first Register stop
    // the program instead of the second.
    EXPECT_DEATH(
        {
            router->Clear();
            router->Register(SceneRouter::SceneKey::Task, [](const SceneRequest&) { return nullptr; });
            router->Register(SceneRouter::SceneKey::Task, [](const SceneRequest&) { return nullptr; });
        },
        "TaskScene is registered twice");
}

} // namespace
