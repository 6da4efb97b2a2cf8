/*
 * Runs the game's launch up to the first frame, then its way into the background and back. The
 * fixture prepares process-wide singletons (file lookup, link, scene router), the tests call the
 * app's lifecycle methods in order, and the results are read back from the same singletons.
 * Because that state outlives a test, TearDown closes the link and drops the observers.
 */
#include "app/AppDelegate.h"

#include "content/StoryDataProvider.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "link/Network.h"

#include "tests/support/GameStateTest.h"

#include <vector>

namespace {

// Launches the game on the packaged fixtures against a station on loopback that never answers.
class LifecycleTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        engine::FileUtils::getInstance().setAssetRoot(std::string(RAILPLAY_TEST_DATA) + "/packaged");
        LinkSettings settings;
        settings.moduleAddress = "127.0.0.1";
        settings.stationAddress = "127.0.0.1";
        settings.stationPort = 9;
        settings.localPort = 0;
        Network& link = Network::Instance();
        // An earlier user of the singleton may have left the link open, so it is closed before the
        // new settings go in.
        link.terminateNetworkConnection();
        ASSERT_TRUE(link.Configure(settings));
        // Waits return at once, so the silent station costs the tests no real time.
        link.SetWaitFunction([](std::chrono::milliseconds) {});
        // Records the request and builds no scene.
        SceneRouter::Instance()->Register(SceneRouter::SceneKey::Intro, [this](const SceneRequest&) -> engine::Scene* {
            m_startScenes.push_back(SceneRouter::SceneKey::Intro);
            return nullptr;
        });
    }

    void TearDown() override {
        Network::Instance().terminateNetworkConnection();
        // The background test's observer refers to a local variable of that test, so it must not
        // stay registered for later notifications.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        GameStateTest::TearDown();
    }

    std::vector<SceneRouter::SceneKey> m_startScenes;
};

TEST_F(LifecycleTest, LaunchSetsUpTheGameAndAsksForTheFirstScene) {
    PlayerProfileData* player = SignInNewPlayer("Ada");
    player->SetAsLastSignedInPlayer();
    // Signed out again, so only the last-signed-in mark is left and launch itself has to bring the
    // player back.
    GOD::Instance()->SignInPlayer(nullptr);
    engine::UserDefault::getInstance().setIntegerForKey("LastSelectedStoryPackage", 1);
    engine::Director* director = engine::Director::getInstance();
    // A height of 1200 is above 768, which selects the tablet set and a content scale of 2.
    director->setFrameSize(1600.0f, 1200.0f);

    AppDelegate app;
    app.SetRandomSeed(42);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    testing::internal::GetCapturedStderr();

    GOD* god = GOD::Instance();
    EXPECT_EQ(god->currentResource.directory, "resources-tablethd");
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(god->displayScaleFactor, 1.0f);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths().size(), 45u);
    EXPECT_EQ(god->GetSignedInPlayer(), player);
    ASSERT_TRUE(god->HasGameSetup());
    EXPECT_EQ(god->GetGameSetup()->story->storyname, "Case");
    EXPECT_FALSE(Network::Instance().IsOpen()) << "the link opens once the first frame is up";
    app.applicationDidShowFirstFrame();
    EXPECT_TRUE(Network::Instance().IsOpen());
    // Exactly one entry: a second request for the intro would fail here too.
    EXPECT_EQ(m_startScenes, std::vector<SceneRouter::SceneKey>{SceneRouter::SceneKey::Intro});

    // The fixtures draw nothing at launch, so the next draw is the seed's first.
    const long drawn = lrand48();
    srand48(42);
    EXPECT_EQ(drawn, lrand48());
}

TEST_F(LifecycleTest, BackgroundStopsTheLinkAfterTellingTheScenesAndForegroundReopensIt) {
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1024.0f, 768.0f);
    AppDelegate app;
    testing::internal::CaptureStderr();
    app.applicationDidFinishLaunching();
    app.applicationDidShowFirstFrame();
    testing::internal::GetCapturedStderr();
    director->startAnimation();

    // Starts false, so the test also fails if the notification never comes.
    bool linkOpenWhenTold = false;
    engine::NotificationCenter::getInstance().addObserver(
        this, "NOTIFICATION_APPLICATION_WILL_ENTER_BACKGROUND",
        [&linkOpenWhenTold](engine::Ref*) { linkOpenWhenTold = Network::Instance().IsOpen(); });
    app.applicationDidEnterBackground();
    EXPECT_TRUE(linkOpenWhenTold);
    EXPECT_FALSE(Network::Instance().IsOpen());
    EXPECT_FALSE(director->isAnimating());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_TRUE(Network::Instance().IsOpen());
}

} // namespace
