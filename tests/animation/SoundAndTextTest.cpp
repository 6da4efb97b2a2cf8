/*
 * Checks the sound and caption actions of an animation. Sounds are judged by the calls the audio
 * engine records: the preloading is there when Play returns, the playing follows once the clock
 * reaches the start time, and leaving the scene adds the stop calls. Preloaded files are also
 * listed in the game state, which unloads from that list. Captions are found among the children of
 * the scene as a label and the band behind it.
 */
#include "AnimationTest.h"

#include "app/state/GOD.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"

namespace {

using Kind = engine::AudioCall::Kind;

TEST_F(AnimationTest, SoundIsPreloadedListedAndPlayedOnceAsMusic) {
    Play(R"(<animation><sound path="hello.wav" atTime="0.5"/><sound path="missing.wav"/></animation>)");
    // The missing file leaves neither a preload call nor an entry in the list. The size is
    // asserted first because the next line reads element 0.
    ASSERT_EQ(AudioCalls(Kind::PreloadEffect).size(), 1u);
    EXPECT_EQ(AudioCalls(Kind::PreloadEffect)[0].file, "hello.wav");
    EXPECT_EQ(GOD::Instance()->loadedSoundEffects, std::vector<std::string>{"hello.wav"});
    // This step starts the clock. After 0.4 s the sound due at 0.5 s must still be silent, and
    // after about 0.6 s it must have played once.
    Step();
    StepSeconds(0.4f);
    EXPECT_TRUE(AudioCalls(Kind::PlayMusic).empty());
    StepSeconds(0.2f);
    const std::vector<engine::AudioCall> played = AudioCalls(Kind::PlayMusic);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "hello.wav");
    EXPECT_FALSE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].gain, 1.0f);
    EXPECT_TRUE(AudioCalls(Kind::PlayEffect).empty());
}

TEST_F(AnimationTest, PreloadedSoundsAreUnloadedThroughTheGameState) {
    Play(R"(<animation><sound path="hello.wav"/><sound path="hello.wav" atTime="1"/></animation>)");
    GOD::Instance()->UnloadAllLoadedAudioFiles();
    const std::vector<engine::AudioCall> unloaded = AudioCalls(Kind::UnloadEffect);
    // Two actions on one file give two unload calls: the list is not reduced to distinct names.
    ASSERT_EQ(unloaded.size(), 2u);
    EXPECT_EQ(unloaded[0].file, "hello.wav");
    EXPECT_TRUE(GOD::Instance()->loadedSoundEffects.empty());
}

TEST_F(AnimationTest, LeavingStopsEffectsAndTheSpokenSound) {
    Play(R"(<animation><sound path="hello.wav"/></animation>)");
    Step(3);
    // Drops the calls made while starting and playing, so that the single stop calls counted below
    // come from leaving alone.
    engine::AudioEngine::getInstance().clearRecordedCalls();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    Step(2);
    EXPECT_EQ(AudioCalls(Kind::StopAllEffects).size(), 1u);
    EXPECT_EQ(AudioCalls(Kind::StopMusic).size(), 1u);
}

struct CaptionCase {
    const char* name;
    const char* action;
    // What the label must show: the translation of the key, nothing without a key, or the key
    // itself in capitals when it is unknown.
    const char* text;
};

class Caption : public AnimationTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(Caption, ShowsTheTextOnABandAcrossTheScreen) {
    const CaptionCase& c = GetParam();
    AnimationScene* scene = Play(std::string("<animation>") + c.action + "</animation>");
    Step(2);
    engine::Label* label = nullptr;
    engine::DrawNode* band = nullptr;
    // The caption's nodes are picked out by their type; if there were several of one type, the
    // last would be checked.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<engine::Label*>(child)) {
            label = found;
        } else if (auto* drawn = dynamic_cast<engine::DrawNode*>(child)) {
            band = drawn;
        }
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getTextColor(), engine::Color4B::BLACK);
    EXPECT_EQ(label->getLocalZOrder(), 12);
    EXPECT_NEAR(label->getPositionX(), 512.0f, 0.01f);
    EXPECT_NEAR(label->getPositionY(), 200.0f, 0.01f);
    ASSERT_NE(band, nullptr);
    // Holds for the case without a key too: the label is empty there, but the band is still drawn.
    EXPECT_FALSE(band->isEmpty());
    // One below the zIndex of 12 given in the action, so that the text lies on top of its band.
    EXPECT_EQ(band->getLocalZOrder(), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Caption,
    testing::Values(CaptionCase{"localised",
                                R"(<text locaText="caption_hello" zIndex="12" yPosition="200"/>)",
                                "Hello there"},
                    CaptionCase{"emptyKeyEmptyBand", R"(<text zIndex="12" yPosition="200"/>)", ""},
                    CaptionCase{"unknownKeyInCapitals",
                                R"(<text locaText="no_such_key" zIndex="12" yPosition="200"/>)",
                                "NO_SUCH_KEY"}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

} // namespace
