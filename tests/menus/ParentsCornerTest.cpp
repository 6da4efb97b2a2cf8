/*
 * Covers the parents' settings from the stored file to their effect, and the screen that edits
 * them. Load reads the UserDefault keys and brings the values into range, Save writes them, and
 * Apply hands them to the speed cap, the audio volumes and the language. A press on the screen
 * stores and applies a value at once. Its detector lights, the hold button and the stop-key notice
 * are checked by posting reports, touches and keys directly.
 */
#include "tests/menus/MainFlowMenuTest.h"

#include "engine/audio/AudioEngine.h"
#include "engine/render/Label.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/UserDefault.h"
#include "link/DetectorData.h"
#include "link/LocoDataProcessor.h"
#include "menus/frame/EmergencyStopKeys.h"
#include "menus/frame/EmergencyStopNotice.h"
#include "menus/frame/HoldToOpenButton.h"
#include "menus/parents/Menu_ParentsCornerScene.h"
#include "menus/parents/ParentsSettings.h"

#include <SDL.h>

namespace {

class ParentsCornerTest : public MainFlowMenuTest {
protected:
    // The cap, the volumes and the language are shared by the whole process, so default settings
    // are applied here; a cap of 0.3 from one test would otherwise reach the next.
    void TearDown() override {
        ParentsSettings().Apply();
        MainFlowMenuTest::TearDown();
    }

    // The store read back from its file, as the next start reads it.
    static ParentsSettings Reloaded() {
        engine::UserDefault& store = engine::UserDefault::getInstance();
        const std::string path = store.getFilePath();
        // Setting the path again makes the store read its file, so a value that was not written
        // out would be lost here and fail the test.
        store.setFilePath(path);
        return ParentsSettings::Load();
    }
};

TEST_F(ParentsCornerTest, SettingsRoundTripThroughTheSettingsFile) {
    ParentsSettings saved;
    saved.speedCapPercent = 50;
    saved.languageCode = "nl";
    saved.soundPercent = 30;
    // Zero must come back as zero, not as an unset value.
    saved.narrationPercent = 0;
    ASSERT_TRUE(saved.Save());
    const ParentsSettings loaded = Reloaded();
    EXPECT_EQ(loaded.speedCapPercent, 50);
    EXPECT_EQ(loaded.languageCode, "nl");
    EXPECT_EQ(loaded.soundPercent, 30);
    EXPECT_EQ(loaded.narrationPercent, 0);
}

TEST_F(ParentsCornerTest, HandEditedValuesComeBackInTheirRange) {
    struct Row {
        int speedCap, sound;
        const char* language;
        int loadedCap, loadedSound;
        const char* loadedLanguage;
    };
    // A cap of 5 is raised to 30 and 250 lowered to 100; a sound of -20 becomes 0 and 400 becomes
    // 100. The code fr is not accepted and loads as an empty one, which Apply takes as the
    // device's own language.
    const Row rows[] = {{5, -20, "fr", 30, 0, ""}, {250, 400, "zh-cn", 100, 100, "zh-cn"}};
    engine::UserDefault& store = engine::UserDefault::getInstance();
    for (const Row& row : rows) {
        store.setIntegerForKey(ParentsSettings::kSpeedCapKey, row.speedCap);
        store.setIntegerForKey(ParentsSettings::kSoundVolumeKey, row.sound);
        store.setStringForKey(ParentsSettings::kLanguageKey, row.language);
        const ParentsSettings loaded = ParentsSettings::Load();
        EXPECT_EQ(loaded.speedCapPercent, row.loadedCap);
        EXPECT_EQ(loaded.soundPercent, row.loadedSound);
        EXPECT_EQ(loaded.languageCode, row.loadedLanguage);
    }
}

TEST_F(ParentsCornerTest, ApplyTakesEffectWithoutARestart) {
    Localization* texts = Localization::Instance();
    texts->ClearLanguages();
    texts->AddLanguage(engine::LanguageType::German, "de");
    texts->SetDefaultLanguage(texts->AddLanguage(engine::LanguageType::English, "en"));
    // The device speaks English and the setting asks for German, so both the switch and the way
    // back change the language.
    engine::DeviceLanguage::setOption("en");
    ParentsSettings settings;
    settings.speedCapPercent = 40;
    settings.soundPercent = 50;
    settings.narrationPercent = 20;
    settings.languageCode = "de";
    settings.Apply();
    EXPECT_FLOAT_EQ(LocoDataProcessor::GetSpeedCap(), 0.4f);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // The narration percentage goes to the music volume: 20 gives 0.2.
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.2f);
    // Earlier calls are dropped so that index 0 is the effect played next. Its own volume of 0.8
    // times the 50 percent setting gives a gain of 0.4.
    audio.clearRecordedCalls();
    audio.playEffect("btn_click.mp3", false, 1.0f, 0.0f, 0.8f);
    ASSERT_EQ(audio.getRecordedCalls().size(), 1u);
    EXPECT_FLOAT_EQ(audio.getRecordedCalls()[0].gain, 0.4f);
    EXPECT_EQ(texts->GetCurrentLanguage()->code, "de");
    EXPECT_EQ(GOD::Instance()->currentLanguage, texts->GetCurrentLanguage());
    // Back to the device's own language.
    settings.languageCode.clear();
    settings.Apply();
    EXPECT_EQ(texts->GetCurrentLanguage()->code, "en");
    engine::DeviceLanguage::setOption("");
}

TEST_F(ParentsCornerTest, StepsStayInTheirRangesAndAreStoredAtOnce) {
    Run(Menu_ParentsCornerScene::createScene());
    auto* corner = Running<Menu_ParentsCornerScene>();
    ASSERT_NE(corner, nullptr);
    // Ten presses are more than the cap's range holds: from 100 to 30 in steps of 10 takes seven,
    // and the rest have to stop at the bound.
    for (int i = 0; i < 10; ++i) {
        corner->SpeedCapPressed(-1);
        corner->SoundPressed(1);
        corner->NarrationPressed(-1);
    }
    EXPECT_EQ(corner->GetSettings().speedCapPercent, 30);
    EXPECT_EQ(corner->GetSettings().soundPercent, 100);
    EXPECT_EQ(corner->GetSettings().narrationPercent, 0);
    EXPECT_EQ(Reloaded().speedCapPercent, 30);
    EXPECT_FLOAT_EQ(LocoDataProcessor::GetSpeedCap(), 0.3f);
    ASSERT_TRUE(tap("speed_cap_plus"));
    step(2);
    EXPECT_EQ(Reloaded().speedCapPercent, 40);
}

TEST_F(ParentsCornerTest, DetectorReportsLightTheirPositionAndShowAsTheLastReport) {
    Run(Menu_ParentsCornerScene::createScene());
    auto* corner = Running<Menu_ParentsCornerScene>();
    ASSERT_NE(corner, nullptr);
    const auto post = [](RailroadTriggerPosition position, bool occupied) {
        DetectorData::Owned report = DetectorData::create();
        report->SetPosition(position);
        report->SetOccupied(occupied);
        report->postNotifications();
    };
    post(RailroadTriggerPositionC, true);
    EXPECT_TRUE(corner->IsIndicatorLit(RailroadTriggerPositionC));
    EXPECT_FALSE(corner->IsIndicatorLit(RailroadTriggerPositionB));
    const std::string occupied = corner->GetLastReportLabel()->getString();
    // The blanks round the letter keep a capital C inside some word from matching.
    EXPECT_NE(occupied.find(" C "), std::string::npos) << occupied;
    post(RailroadTriggerPositionC, false);
    EXPECT_FALSE(corner->IsIndicatorLit(RailroadTriggerPositionC));
    EXPECT_NE(corner->GetLastReportLabel()->getString(), occupied);
}

TEST_F(ParentsCornerTest, HoldButtonActsOnlyAfterTheWholeHold) {
    int opened = 0;
    HoldToOpenButton* button = HoldToOpenButton::create("hold", [&opened] { ++opened; });
    button->setPosition(500.0f, 300.0f);
    show(button);
    step();
    engine::EventDispatcher* events = director()->getEventDispatcher();
    const engine::Vec2 centre(500.0f, 300.0f);
    struct Hold {
        float seconds;
        // The total after this row, not the number of openings in it.
        int opened;
    };
    // A tap, a hold one frame short of the time, then the whole hold: only the last one opens.
    for (const Hold& hold : {Hold{0.0f, 0}, Hold{HoldToOpenButton::kHoldSeconds - 2 * kFrame, 0},
                             Hold{HoldToOpenButton::kHoldSeconds + 2 * kFrame, 1}}) {
        events->dispatchTouchBegan(0, centre);
        // The cast cuts off the fraction and may lose a frame, which the margin of two frames in
        // the rows makes up for.
        step(static_cast<int>(hold.seconds / kFrame));
        events->dispatchTouchEnded(0, centre);
        step();
        EXPECT_EQ(opened, hold.opened) << hold.seconds;
        EXPECT_FLOAT_EQ(button->GetProgress(), 0.0f);
    }
    // A touch beside the ring does not start a hold.
    events->dispatchTouchBegan(0, centre + engine::Vec2(HoldToOpenButton::kRadius + 5.0f, 0.0f));
    step(static_cast<int>(HoldToOpenButton::kHoldSeconds / kFrame) + 5);
    events->dispatchTouchEnded(0, centre);
    EXPECT_EQ(opened, 1);
}

TEST_F(ParentsCornerTest, StopKeysShowABriefNoticeInAMenu) {
    Run(Menu_ParentsCornerScene::createScene());
    auto* corner = Running<Menu_ParentsCornerScene>();
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(EmergencyStopKeys::IsStopKey(SDLK_ESCAPE));
    EXPECT_FALSE(EmergencyStopKeys::IsStopKey(SDLK_SPACE));
    director()->getEventDispatcher()->dispatchKey(SDLK_ESCAPE, true);
    ASSERT_NE(corner->GetEmergencyStopNotice(), nullptr);
    EXPECT_FALSE(corner->GetEmergencyStopNotice()->IsPaused());
    // Half a second more than the notice's time, so it has gone by itself; the running scene is a
    // menu, where the notice does not pause.
    step(static_cast<int>((EmergencyStopNotice::kBriefSeconds + 0.5f) / kFrame));
    EXPECT_EQ(corner->GetEmergencyStopNotice(), nullptr);
}

} // namespace
