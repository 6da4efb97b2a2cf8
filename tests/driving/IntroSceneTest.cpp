/*
 * Tests the start screen that waits for the train station, without any hardware. Answers are
 * handed to Network as received bytes, and silence is made by stepping frames without them or by
 * advancing Network alone. The scenes behind OK are marked stubs, so a test can see where the
 * screen leads. showIntro() has to come before popup(), title() or any use of m_intro, and the
 * pointer then refers to the newest screen.
 */
#include "tests/support/RouterStubs.h"
#include "tests/support/SceneTest.h"

#include "content/Localization.h"
#include "driving/IntroScene.h"
#include "driving/ScaffoldingScenes.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "link/Network.h"
#include "menus/frame/PopupController.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Network accepts this datagram as an answer, so a single one is enough to make the screen count
// as connected.
const Datagram kHardwareInformation = {0x06, 0x00, 0x1A, 0x00, 0x01, 0x02};

class IntroSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        using Key = SceneRouter::SceneKey;
        // Each stub is marked with the router's own name for its scene, which is the name the
        // tests later search for.
        RegisterEach(
            std::initializer_list<Key>{Key::Download, Key::StoryHome, Key::StorySelection},
            [](Key scene, const SceneRequest&) { return MarkedScene(SceneRouter::SceneName(scene)); });
    }

    IntroScene* showIntro() {
        m_intro = IntroScene::create();
        EXPECT_NE(m_intro, nullptr);
        engine::Scene* scene = Menu_BaseScene::createSceneWithLayer(m_intro);
        // A test may show the screen more than once, as the port test does; from the second time
        // on, the running scene is replaced.
        if (director()->getRunningScene() != nullptr) {
            director()->replaceScene(scene);
        } else {
            director()->runWithScene(scene);
        }
        step();
        return m_intro;
    }

    // Frames in which the station answers every time.
    static void stepAnswered(int frames) {
        // The answer comes before each step, so no frame passes in which the station seems silent.
        for (int i = 0; i < frames; ++i) {
            Network::Instance().HandleReceiveData(kHardwareInformation.data(), kHardwareInformation.size());
            step();
        }
    }

    PopupController* popup() const { return m_intro->GetPopupController(); }
    std::string title() const { return popup()->GetTitleLabel()->getString(); }
    static std::string text(const char* key) { return Localization::Instance()->Localize(key); }

    IntroScene* m_intro = nullptr;
};

TEST_F(IntroSceneTest, WaitsForTheLocoWithoutOk) {
    showIntro();
    step(60);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(title(), text("connect_to_loco"));
    EXPECT_EQ(popup()->GetDescriptionLabel()->getString(),
              text("connect_to_loco_text") + "\n\n" + text("connect_to_loco_help"))
        << "what to do, and how to play without a train set";
    EXPECT_FLOAT_EQ(popup()->GetDescriptionLabel()->getFontSize(), 25.0f);
    EXPECT_EQ(popup()->GetOKMenu(), nullptr);
    EXPECT_FALSE(m_intro->IsConnected());
    EXPECT_EQ(m_intro->GetLeftMenu(), nullptr) << "no navigation buttons";
}

// Another program holds the game's port: the waiting screen says so, with the port used instead,
// whether the link opened before the screen came up or while it shows (as at launch).
TEST_F(IntroSceneTest, SaysWhenTheGamesPortIsTaken) {
    // The address is zeroed and so asks for port 0, which lets the system pick a free port.
    // getsockname() then reads back which one it was, and the link is told to use exactly that
    // port while this socket still holds it.
    const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    ASSERT_EQ(bind(holder, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    getsockname(holder, reinterpret_cast<sockaddr*>(&local), &length);
    Network& link = Network::Instance();
    // Network is shared by the whole process, so its settings are kept here and put back at the
    // end.
    const LinkSettings before = link.GetSettings();
    LinkSettings settings = before;
    settings.moduleAddress = settings.stationAddress = "127.0.0.1";
    settings.localPort = ntohs(local.sin_port);
    ASSERT_TRUE(link.Configure(settings));
    // An empty wait function keeps the link's pauses from slowing the test.
    link.SetWaitFunction([](std::chrono::milliseconds) {});
    // Swallows what the link prints to stderr while opening. GoogleTest allows one capture at a
    // time, so each start needs its matching read.
    const auto openLink = [&link] {
        testing::internal::CaptureStderr();
        link.initialiseNetworkConnection();
        testing::internal::GetCapturedStderr();
    };

    for (const bool linkFirst : {true, false}) {
        SCOPED_TRACE(linkFirst ? "link opened first" : "link opened under the screen");
        if (linkFirst) {
            openLink();
            showIntro();
        } else {
            showIntro();
            EXPECT_EQ(popup()->GetDescriptionLabel()->getString(),
                      text("connect_to_loco_text") + "\n\n" + text("connect_to_loco_help"));
            openLink();
            // The screen is already up in this order, so it needs a frame to notice the link and
            // change its text.
            step();
        }
        const std::string description = popup()->GetDescriptionLabel()->getString();
        const std::string pattern = text("connect_port_taken");
        const std::string wanted = std::to_string(settings.localPort);
        const std::string bound = std::to_string(link.GetBoundPort());
        // The pattern's two numbers: the port asked for, then the one bound.
        std::string expected = pattern;
        // Each number replaces the first placeholder still left, so the order matters: a pattern
        // like "%s taken, using %s" with 5000 and 5001 becomes "5000 taken, using 5001". A pattern
        // with fewer placeholders is left as it is once they run out.
        for (const std::string& number : {wanted, bound}) {
            if (const std::string::size_type at = expected.find("%s"); at != std::string::npos) {
                expected.replace(at, 2, number);
            }
        }
        EXPECT_EQ(description,
                  text("connect_to_loco_text") + "\n\n" + expected + "\n\n" + text("connect_to_loco_help"));
        EXPECT_FLOAT_EQ(popup()->GetDescriptionLabel()->getFontSize(), 25.0f);
        // Makes sure the port was really refused; otherwise the text above would have been
        // compared for a case that never happened.
        EXPECT_NE(link.GetBoundPort(), settings.localPort);
        // Closes the link in each round, because the second round first expects the plain waiting
        // text, with no port message.
        link.terminateNetworkConnection();
    }

    link.Configure(before);
    close(holder);
}

TEST_F(IntroSceneTest, OffersOkOnceTheLocoAnswersAndTakesItBackWhenItIsLost) {
    showIntro();
    stepAnswered(1);
    EXPECT_TRUE(m_intro->IsConnected());
    EXPECT_EQ(title(), text("connect_successfull"));
    EXPECT_EQ(popup()->GetDescriptionLabel()->getString(), text("connect_successfull_text"));
    EXPECT_FLOAT_EQ(popup()->GetDescriptionLabel()->getFontSize(), 30.0f);
    EXPECT_NE(popup()->GetOKMenu(), nullptr);

    // A second of further answers must leave the message alone; the list of clips at the end would
    // show a repeat.
    stepAnswered(60);
    EXPECT_EQ(title(), text("connect_successfull"));

    // Forty frames without an answer are enough for the connection to count as lost.
    step(40);
    EXPECT_FALSE(m_intro->IsConnected());
    EXPECT_EQ(title(), text("connect_to_loco"));
    // The waiting message returns in smaller type than the 25 it has when the screen first shows.
    EXPECT_FLOAT_EQ(popup()->GetDescriptionLabel()->getFontSize(), 20.0f);
    EXPECT_EQ(popup()->GetOKMenu(), nullptr);

    stepAnswered(1);
    EXPECT_EQ(title(), text("connect_successfull"));
    // Each message is spoken as it shows, once; a child who cannot read hears what to do.
    EXPECT_EQ(spokenClips(), (std::vector<std::string>{"connect_to_loco.mp3", "connect_successfull.mp3",
                                                       "connect_to_loco.mp3", "connect_successfull.mp3"}));
}

TEST_F(IntroSceneTest, OkLeadsToTheSceneForTheSignedInPlayer) {
    showIntro();
    stepAnswered(1);
    ASSERT_TRUE(tap(PopupController::kOkImage));
    // The station keeps answering through this frame, because OK does nothing once the connection
    // is lost.
    stepAnswered(1);
    EXPECT_NE(find("Menu_StorySelectionScene"), nullptr);
    // A count of one shows that the intro was replaced and does not wait underneath the new scene.
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

struct SettingCase {
    const char* name;
    const char* key;
};

// Either setting alone has to bring up OK. It is stored before the screen is created, and no
// answer is ever fed in, so the title stays at the waiting message.
class WithoutLoco : public IntroSceneTest, public testing::WithParamInterface<SettingCase> {};

TEST_P(WithoutLoco, TheSettingOffersOkWithoutAStation) {
    engine::UserDefault::getInstance().setBoolForKey(GetParam().key, true);
    showIntro();
    step(40);
    EXPECT_EQ(title(), text("connect_to_loco"));
    ASSERT_NE(popup()->GetOKMenu(), nullptr);
    ASSERT_TRUE(tap(PopupController::kOkImage));
    step();
    EXPECT_NE(find("Menu_StorySelectionScene"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Settings, WithoutLoco,
                         testing::Values(SettingCase{"debugButtons", "USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS"},
                                         SettingCase{"tradeFair", "USER_DEFAULTS_IS_MESSE_VERSION"}),
                         [](const testing::TestParamInfo<SettingCase>& info) { return info.param.name; });

TEST_F(IntroSceneTest, OkOfALostConnectionDoesNothing) {
    showIntro();
    stepAnswered(1);
    ASSERT_NE(popup()->GetOKMenu(), nullptr);
    // The station goes silent in the same frame the child taps.
    Network::Instance().update(1.0f);
    // Called directly in place of a tap, so that no frame runs in between and takes the button
    // away.
    m_intro->CustomCallbackCall();
    step();
    EXPECT_EQ(find("Menu_StorySelectionScene"), nullptr);
    EXPECT_EQ(director()->getRunningScene()->getChildren().front(), m_intro);
}

TEST_F(IntroSceneTest, RegistrationInstallsTheIntroAndKeepsTheOtherStartScenes) {
    RegisterScaffoldingScenes();
    engine::Scene* intro = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::Intro);
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<IntroScene*>(intro->getChildren().front()), nullptr);
    // SetUp() registered a stub for this key, and registering the start scenes must leave the key
    // with a scene of that name.
    engine::Scene* home = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::StoryHome);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(findBelow(home, "Menu_StoryHomeScene"), nullptr);

    // With the stubs cleared, only the entries made by RegisterScaffoldingScenes() remain.
    // Download is not among them, and the router answers null for a key without an entry.
    SceneRouter::Instance()->Clear();
    RegisterScaffoldingScenes();
    EXPECT_EQ(SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::Download), nullptr);
}

TEST_F(IntroSceneTest, TheFirstStartOfferStandsInTheMessageBelowItsText) {
    // The button pictures are written with a real size, since the checks below compare the
    // buttons' corners.
    writeImage("btn_empty_rectangle_normal.png", 200, 60);
    writeImage("btn_empty_rectangle_selected.png", 200, 60);
    showIntro();
    // Turns the wait into frames at 60 a second and adds 10 to be past the limit; a wait of 5
    // seconds would give 310.
    step(static_cast<int>(IntroScene::kFirstStartWaitSeconds * 60.0f) + 10);
    ASSERT_TRUE(m_intro->IsOfferingTrainSets());
    EXPECT_EQ(title(), text("connect_no_answer"));
    ASSERT_TRUE(popup()->IsFittedToMessage());
    const engine::Rect box = popup()->getBoundingBox();
    const engine::Label* description = popup()->GetDescriptionLabel();
    // The label's box can be taller than its text, which starts at the top. The lower edge of the
    // text is therefore the difference of the heights above the label's origin: a box of 200 with
    // 150 of text gives 50, then turned into world space.
    const float textBottom =
        description
            ->convertToWorldSpace(
                engine::Vec2(0.0f, description->getContentSize().height - description->getTextSize().height))
            .y;
    for (const char* name : {"connect_play_builtin", "connect_set_up"}) {
        const engine::Node* button = find(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Vec2 low = button->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 high = button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width, button->getContentSize().height));
        // With the lower left and upper right corners both inside, the whole button lies inside
        // the message box.
        EXPECT_TRUE(box.containsPoint(low) && box.containsPoint(high)) << name;
        // Heights grow upwards, so the button's top edge may reach the bottom of the text but not
        // pass it.
        EXPECT_LE(high.y, textBottom) << name;
    }
}

} // namespace
