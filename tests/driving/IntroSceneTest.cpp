#include "tests/support/RouterStubs.h"
#include "tests/support/SceneTest.h"

#include "content/Localization.h"
#include "driving/IntroScene.h"
#include "driving/ScaffoldingScenes.h"
#include "menus/frame/PopupController.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"

#include <string>

namespace {

const Datagram kHardwareInformation = {0x06, 0x00, 0x1A, 0x00, 0x01, 0x02};

engine::Scene* MarkedScene(const std::string& mark) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* marker = engine::Node::create();
    marker->setName(mark);
    scene->addChild(marker);
    return scene;
}

class IntroSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        using Key = SceneRouter::SceneKey;
        RegisterEach(std::initializer_list<Key>{Key::Download, Key::StoryHome, Key::StorySelection},
                     [](Key scene, const SceneRequest&) { return MarkedScene(SceneRouter::SceneName(scene)); });
    }

    IntroScene* showIntro() {
        m_intro = IntroScene::create();
        EXPECT_NE(m_intro, nullptr);
        director()->runWithScene(Menu_BaseScene::createSceneWithLayer(m_intro));
        step();
        return m_intro;
    }

    // Frames in which the station answers every time.
    static void stepAnswered(int frames) {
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
    EXPECT_EQ(popup()->GetDescriptionLabel()->getString(), text("connect_to_loco_text"));
    EXPECT_FLOAT_EQ(popup()->GetDescriptionLabel()->getFontSize(), 25.0f);
    EXPECT_EQ(popup()->GetOKMenu(), nullptr);
    EXPECT_FALSE(m_intro->IsConnected());
    EXPECT_EQ(m_intro->GetLeftMenu(), nullptr) << "no navigation buttons";
}

TEST_F(IntroSceneTest, OffersOkOnceTheLocoAnswersAndTakesItBackWhenItIsLost) {
    showIntro();
    stepAnswered(1);
    EXPECT_TRUE(m_intro->IsConnected());
    EXPECT_EQ(title(), text("connect_successfull"));
    EXPECT_EQ(popup()->GetDescriptionLabel()->getString(), text("connect_successfull_text"));
    EXPECT_FLOAT_EQ(popup()->GetDescriptionLabel()->getFontSize(), 30.0f);
    EXPECT_NE(popup()->GetOKMenu(), nullptr);

    stepAnswered(60);
    EXPECT_EQ(title(), text("connect_successfull"));

    step(40);
    EXPECT_FALSE(m_intro->IsConnected());
    EXPECT_EQ(title(), text("connect_to_loco"));
    EXPECT_FLOAT_EQ(popup()->GetDescriptionLabel()->getFontSize(), 20.0f);
    EXPECT_EQ(popup()->GetOKMenu(), nullptr);

    stepAnswered(1);
    EXPECT_EQ(title(), text("connect_successfull"));
}

TEST_F(IntroSceneTest, OkLeadsToTheSceneForTheSignedInPlayer) {
    showIntro();
    stepAnswered(1);
    ASSERT_TRUE(tap(PopupController::kOkImage));
    stepAnswered(1);
    EXPECT_NE(find("Menu_StorySelectionScene"), nullptr);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

struct SettingCase {
    const char* name;
    const char* key;
};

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
    engine::Scene* home = SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::StoryHome);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(findBelow(home, "Menu_StoryHomeScene"), nullptr);

    SceneRouter::Instance()->Clear();
    RegisterScaffoldingScenes();
    EXPECT_EQ(SceneRouter::Instance()->CreateScene(SceneRouter::SceneKey::Download), nullptr);
}

} // namespace
