/*
 * Drives the download scene with no server behind it: the asset address is a closed port, so what
 * the scene asks for by itself fails, and the tests call its finish, failure and progress
 * callbacks directly. ShowScene may first store a pack list on disk, then creates and shows the
 * scene and lets Settle carry the background reports to the main thread. The singletons that hold
 * the address, the folder and the routes are set in SetUp, before a scene is created. The scene
 * has handed over once the running scene is the placeholder registered for the start scenes.
 */
#include "download/DownloadCommonScene.h"
#include "app/state/AssetSource.h"
#include "download/DownloadListDataProvider.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/render/Label.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/ui/Menu.h"

#include "tests/support/SceneTest.h"

#include <vector>

namespace {

// One pack of 1 MB, whose folder is "Common".
const char* const kOnePackList = R"(<downloadList>
  <data><version>1</version><url>data.zip</url><info>download_info_pictures</info>
    <documentsRootPath>Common</documentsRootPath><size>1</size></data>
</downloadList>)";

// Base for the scene tests below; the parameterised ones add their case struct to it.
class DownloadCommonSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (const char* picture :
             {"HalvorOrbaBackground.png", "halvorlogo.png", "precisionProgressBar.png",
              "precisionProgressBar_foreground.png", "btn_Replay_normal.png", "btn_Replay_selected.png"}) {
            writeImage(picture, 200, 40);
        }
        // A closed loopback port: every question and transfer fails at once, and stays on this machine.
        AssetSource::Instance().SetBaseURLForThisRun("http://127.0.0.1:1/");
        // ShowScene and the presence tests write their files below this same folder, so what they
        // store is what the scene finds.
        AssetSource::Instance().SetDownloadFolderForThisRun(folder().path() + "downloaded");
        m_startScene = engine::Scene::create();
        // Balanced by the release in TearDown; it keeps the pointer valid for the router callback
        // and for the comparison in Replaced.
        m_startScene->retain();
        using Key = SceneRouter::SceneKey;
        // All three keys lead to one placeholder, so the tests do not depend on which of them the
        // scene asks for.
        for (Key key : {Key::Intro, Key::StoryHome, Key::StorySelection}) {
            SceneRouter::Instance()->Register(key, [this](const SceneRequest&) { return m_startScene; });
        }
    }

    void TearDown() override {
        // The director goes first, while the fixture still holds its own reference to the start
        // scene.
        engine::Director::reset();
        m_startScene->release();
        // The asset source is one shared instance, so the address and folder of this test must not
        // reach the next one.
        AssetSource::Instance().Reset();
        SceneTest::TearDown();
    }

    // The list has to be on disk before the scene is created, as it stands for one kept from an
    // earlier run. An empty string writes no file at all.
    DownloadCommonScene* ShowScene(const std::string& list = "") {
        if (!list.empty()) {
            folder().write("downloaded/1.5.xml", list);
        }
        m_scene = DownloadCommonScene::create();
        show(m_scene);
        Settle();
        return m_scene;
    }

    // Lets the background work of the scene end and delivers its reports, and that of the work
    // they start (a reachability answer starting a transfer).
    void Settle() {
        // Joining comes before draining, so that the reports are already queued when they are
        // delivered. A delivered report may start new work, which the next round joins: the first
        // round can deliver the reachability answer and the second the result of the transfer it
        // started.
        for (int round = 0; round < 3; ++round) {
            m_scene->GetInternetHelper().Join();
            m_scene->GetDownloadManager().Join();
            engine::MainThreadQueue::getInstance().drain();
            step();
        }
    }

    std::string Hint() const { return m_scene->GetHintLabel()->getString(); }
    // Steps the director before it looks, so that a scene change can take place. The call
    // therefore moves the scene on, and the tests make it their last check.
    bool Replaced() {
        step(60);
        return director()->getRunningScene() == m_startScene;
    }

    // A plain pointer without a reference of its own; the tests read it before Replaced may let
    // the scene go.
    DownloadCommonScene* m_scene = nullptr;
    engine::Scene* m_startScene = nullptr;
};

TEST_F(DownloadCommonSceneTest, WithoutInternetOrListTheSceneOffersARetry) {
    ShowScene();
    EXPECT_EQ(Hint(), "No internet connection.");
    ASSERT_NE(m_scene->GetRetryMenu(), nullptr);
    EXPECT_FALSE(m_scene->GetProgressBar()->isVisible());
    EXPECT_FALSE(m_scene->GetMegabyteLabel()->isVisible());

    // The checks before Settle see the retry under way: menu gone, bar back, hint empty. Settle
    // then delivers the new failure and the hint returns.
    ASSERT_TRUE(tap("DownloadRetryButton"));
    EXPECT_EQ(m_scene->GetRetryMenu(), nullptr);
    EXPECT_TRUE(m_scene->GetProgressBar()->isVisible());
    EXPECT_EQ(Hint(), "");
    Settle();
    EXPECT_EQ(Hint(), "No internet connection.") << "the retry asks again";
}

// A failure is a member function called straight on the scene, so no real transfer has to break in
// that way. The field what becomes part of the test name, which allows letters, digits and
// underscores.
struct HintCase {
    const char* what;
    engine::LanguageType language;
    void (DownloadCommonScene::*failure)();
    const char* hint;
};

class DownloadHintTest : public DownloadCommonSceneTest, public testing::WithParamInterface<HintCase> {};

TEST_P(DownloadHintTest, EachFailureNamesWhatFailed) {
    // The language is chosen before the scene exists, so its texts are made in that language from
    // the start.
    UseLanguage(GetParam().language);
    // Without a list the scene already ends in its no-internet state with a retry menu; the
    // failure called next has to replace that hint by its own.
    ShowScene();
    (m_scene->*GetParam().failure)();
    EXPECT_EQ(Hint(), GetParam().hint);
    EXPECT_NE(m_scene->GetRetryMenu(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DownloadHintTest,
    testing::Values(HintCase{"list_de", engine::LanguageType::German,
                             &DownloadCommonScene::onDownloadXMLFailed,
                             "Fehler beim Download der Konfigurationsdatei"},
                    HintCase{"pack_de", engine::LanguageType::German, &DownloadCommonScene::onDownloadFailed,
                             "Fehler beim herunterladen der Daten"},
                    HintCase{"list_en", engine::LanguageType::English,
                             &DownloadCommonScene::onDownloadXMLFailed,
                             "The download list could not be fetched"},
                    HintCase{"pack_en", engine::LanguageType::English, &DownloadCommonScene::onDownloadFailed,
                             "The data could not be downloaded"}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.what); });

// The first two fields are what an earlier run left behind, the last is whether the scene must
// request the pack.
struct PresenceCase {
    bool folderExists;
    bool keySet;
    bool fetched;
};

class PackPresenceTest : public DownloadCommonSceneTest, public testing::WithParamInterface<PresenceCase> {};

// A list from an earlier run without internet: present packs are passed over, the others requested.
TEST_P(PackPresenceTest, OnlyAPackWithItsFolderAndKeyIsPassedOver) {
    // Writing the file also creates Common, the folder that the list names as the root of the
    // pack.
    if (GetParam().folderExists) {
        folder().write("downloaded/Common/resources-phonehd/a.png", "a");
    }
    // The key is made of the address and version in the list: data.zip and 1 give
    // data.zip:version1.
    engine::UserDefault::getInstance().setBoolForKey("data.zip:version1", GetParam().keySet);
    ShowScene(kOnePackList);
    // The closed port makes a requested pack fail, so the failure hint proves that it was
    // requested. The failed pack stays in the queue, which keeps the scene from handing over.
    if (GetParam().fetched) {
        EXPECT_EQ(Hint(), "The data could not be downloaded");
        ASSERT_EQ(m_scene->GetQueue().size(), 1u);
        EXPECT_EQ(m_scene->GetInfoLabel()->getString(), "Pictures");
        EXPECT_FALSE(Replaced());
    } else {
        EXPECT_TRUE(m_scene->GetQueue().empty());
        EXPECT_TRUE(Replaced());
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, PackPresenceTest,
                         testing::Values(PresenceCase{true, true, false}, PresenceCase{true, false, true},
                                         PresenceCase{false, true, true}, PresenceCase{false, false, true}),
                         [](const testing::TestParamInfo<PresenceCase>& info) {
                             // Folder and key give names such as folder_no_key, so a failing
                             // combination can be told from the test name.
                             return std::string(info.param.folderExists ? "folder" : "no_folder") +
                                    (info.param.keySet ? "_key" : "_no_key");
                         });

// The real transfer has failed by the time ShowScene returns, which leaves the pack at the head of
// the queue. The test then plays the part of a successful transfer by creating the folder and
// calling the finish callback.
TEST_F(DownloadCommonSceneTest, AFinishedPackIsRememberedAndTheSceneHandsOver) {
    ShowScene(kOnePackList);
    ASSERT_EQ(m_scene->GetQueue().size(), 1u);
    EXPECT_FLOAT_EQ(m_scene->GetTotalSize(), 1.0f);
    folder().write("downloaded/Common/a.png", "a");
    m_scene->onDownloadFinished();
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("data.zip:version1"));
    EXPECT_TRUE(m_scene->GetQueue().empty());
    EXPECT_TRUE(Replaced());
}

// The reports are byte counts in the order they arrive; the other fields are what the scene must
// show after the last one.
struct ProgressCase {
    const char* list;
    std::vector<int> reports;
    float receivedBytes;
    const char* label;
    float barPercent;
};

class DownloadProgressTest : public DownloadCommonSceneTest,
                             public testing::WithParamInterface<ProgressCase> {};

// A report counts the bytes of the current file so far, and a lower number than before means a new
// file. So 100000, 600000, 50000 adds 100000, 500000 and 50000, which is 650000 bytes or 0.65 MB.
// Against 1 MB the bar stands at 65 percent; against 0.5 MB label and bar stop at the total, while
// the received count keeps the full 650000.
TEST_P(DownloadProgressTest, CountsEveryFileAndNeverShowsMoreThanTheTotal) {
    ShowScene(GetParam().list);
    for (int bytes : GetParam().reports) {
        m_scene->onDownloadProgressChanged(0.0f, bytes, 0);
    }
    EXPECT_FLOAT_EQ(m_scene->GetReceived(), GetParam().receivedBytes);
    EXPECT_EQ(m_scene->GetMegabyteLabel()->getString(), GetParam().label);
    EXPECT_NEAR(m_scene->GetProgressBar()->getPercentage(), GetParam().barPercent, 0.01f);
}

// Its total is smaller than the 650000 bytes reported against it, which brings out the upper
// limit.
const char* const kHalfMegabyteList = R"(<downloadList>
  <data><version>1</version><url>data.zip</url><documentsRootPath>Common</documentsRootPath><size>0.5</size></data>
</downloadList>)";

// The last case lies just below the rounding step: 4999 bytes are 0.004999 MB, which the label
// rounds to 0, while the bar still moves by 0.4999 percent.
INSTANTIATE_TEST_SUITE_P(
    Reports, DownloadProgressTest,
    testing::Values(
        // 0.1 MB, then 0.5 MB more, then a new file of 0.05 MB.
        ProgressCase{kOnePackList, {100000, 600000, 50000}, 650000.0f, "0.65 MB/1 MB", 65.0f},
        ProgressCase{kHalfMegabyteList, {100000, 600000, 50000}, 650000.0f, "0.5 MB/0.5 MB", 100.0f},
        ProgressCase{kOnePackList, {4999}, 4999.0f, "0 MB/1 MB", 0.4999f}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return "case_" + std::to_string(info.index); });

// The received part is held between zero and the total before it is written: 3 of 0 becomes 0, and
// -1 of 2 becomes 0. Rounding to two places turns 12.3456 into 12.35, and 80.5 stays without a
// second decimal.
TEST(DownloadMegabyteText, RoundsToCentsWithoutTrailingZeros) {
    EXPECT_EQ(DownloadCommonScene::MegabyteText(12.3456f, 80.5f), "12.35 MB/80.5 MB");
    EXPECT_EQ(DownloadCommonScene::MegabyteText(100.0f, 100.0f), "100 MB/100 MB");
    EXPECT_EQ(DownloadCommonScene::MegabyteText(3.0f, 0.0f), "0 MB/0 MB");
    EXPECT_EQ(DownloadCommonScene::MegabyteText(-1.0f, 2.0f), "0 MB/2 MB");
}

} // namespace
