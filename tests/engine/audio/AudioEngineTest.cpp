/*
 * Drives the shared audio engine and checks the ids it returns, what it reports as playing and the
 * list of calls it records. The fixture writes generated sounds to a temporary asset folder,
 * points the shared file lookup at it and restores both singletons afterwards. One group of tests
 * runs twice, without a device and on SDL's dummy driver, so results must not depend on real
 * output. Tests about channels, decoding or music actually playing use the dummy driver alone.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/services/FileUtils.h"

#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using engine::AudioCall;
using engine::AudioEngine;
using engine::FileUtils;

namespace {

// A short mono 16-bit WAV tone, which SDL_mixer decodes like the game's mp3 files.
std::string toneWav(int samples) {
    // Appends the lowest bytes of value, least significant first, as WAV requires: 22050 = 0x5622
    // in four bytes becomes 22 56 00 00.
    auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const std::uint32_t rate = 22050;
    // Two bytes per sample, so 2205 samples give 4410 bytes, a tenth of a second at this rate.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples) * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out the first eight bytes of the file: 44 header bytes - 8 = 36, plus
    // the samples.
    put(wav, 36 + dataSize, 4);
    wav += "WAVEfmt ";
    // The format chunk has 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame and bits per sample. Rate, sample width and dataSize have to agree, so change
    // them together.
    put(wav, 16, 4);
    put(wav, 1, 2);
    put(wav, 1, 2);
    put(wav, rate, 4);
    put(wav, rate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, dataSize, 4);
    for (int i = 0; i < samples; ++i) {
        // The signed sample is reinterpreted as unsigned so that negative values are written in
        // two's complement; -1 becomes FF FF. The peak of 8000 is well within 16 bits.
        put(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
    }
    return wav;
}

// Sounds in a per-test asset folder; the engine is closed after each test so the next one opens
// the device afresh.
class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        // The engine and the file lookup are singletons that outlive the fixture, so their
        // settings are kept here and put back in TearDown.
        m_savedRoot = files.getAssetRoot();
        m_savedPaths = files.getSearchPaths();
        // The files are named mp3 but hold WAV data, so playing them relies on the decoder looking
        // at the content. This one lasts 0.1 s, the next one a full second.
        assets.write("AUDIO/Common/klick.mp3", toneWav(2205));
        assets.write("AUDIO/Driving/fahrt langsam.mp3", toneWav(22050));
        // Can be found but not decoded, which separates a decoding failure from a missing file.
        assets.write("AUDIO/Common/broken.mp3", "not a sound at all");
        files.setAssetRoot(assets.path());
        // Tests pass bare file names, so both folders must be search paths.
        files.setSearchPaths({"AUDIO/Common", "AUDIO/Driving"});
        // Recording starts with an empty list, so tests can compare exact call counts and
        // positions.
        audio.setRecording(true);
        audio.clearRecordedCalls();
    }
    void TearDown() override {
        audio.end();
        audio.setDeviceEnabled(true);
        audio.setRecording(false);
        // Cleared last, so that nothing recorded by the test or by the shutdown above reaches the
        // next test.
        audio.clearRecordedCalls();
        files.setAssetRoot(m_savedRoot);
        files.setSearchPaths(m_savedPaths);
    }

    void useDummyDevice() {
        // The dummy driver needs no sound hardware. SDL reads the variable when it opens audio, so
        // it has to be set before the device is first used; the final 1 replaces a value already
        // set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio.setDeviceEnabled(true);
        ASSERT_TRUE(audio.hasDevice());
    }

    AudioEngine& audio = AudioEngine::getInstance();
    FileUtils& files = FileUtils::getInstance();
    TemporaryFolder assets;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

// The same expectations hold with and without a device.
class AudioEngineModeTest : public AudioEngineTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The base part comes first, as it writes the assets and switches recording on before a
        // mode is chosen.
        AudioEngineTest::SetUp();
        if (GetParam()) {
            useDummyDevice();
        } else {
            audio.setDeviceEnabled(false);
            EXPECT_FALSE(audio.hasDevice());
        }
    }
};

TEST_P(AudioEngineModeTest, EffectsGetDistinctIdsAndEveryCallIsRecorded) {
    const unsigned int click = audio.playEffect("klick.mp3", false, 1.0f, 0.0f, 1.0f);
    const unsigned int slow = audio.playEffect("fahrt langsam.mp3", true, 1.0f, 0.0f, 0.4f);
    EXPECT_NE(click, 0u);
    EXPECT_NE(slow, 0u);
    EXPECT_NE(click, slow);
    // The loop is asked about because it cannot end by itself, whereas the short click may already
    // be over.
    EXPECT_TRUE(audio.isEffectPlaying(slow));
    audio.stopEffect(slow);
    EXPECT_FALSE(audio.isEffectPlaying(slow));

    const std::vector<AudioCall>& calls = audio.getRecordedCalls();
    // Two plays and one stop; asking whether an effect is playing adds no entry.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PlayEffect);
    EXPECT_EQ(calls[0].file, "klick.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[0].id, click);
    EXPECT_EQ(calls[1].file, "fahrt langsam.mp3");
    EXPECT_TRUE(calls[1].loop);
    // The last argument of playEffect is the one recorded as gain.
    EXPECT_FLOAT_EQ(calls[1].gain, 0.4f);
    EXPECT_EQ(calls[1].id, slow);
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::StopEffect);
    EXPECT_EQ(calls[2].id, slow);
}

TEST_P(AudioEngineModeTest, MissingFileGivesIdZeroAndOneMessage) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio.playEffect("nicht da.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("nicht da.mp3", true), 0u);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("nicht da.mp3"), std::string::npos) << message;
    // Both calls fail on the same name but print a single line, so a sound missing in every frame
    // does not flood the output.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    ASSERT_EQ(audio.getRecordedCalls().size(), 2u);
    // Failed calls are recorded too, with the id 0 that stands for no effect.
    EXPECT_EQ(audio.getRecordedCalls()[1].id, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(0));
}

TEST_P(AudioEngineModeTest, StopAllEndsEveryLoop) {
    const unsigned int first = audio.playEffect("fahrt langsam.mp3", true);
    const unsigned int second = audio.playEffect("klick.mp3", true, 1.0f, 0.0f, 0.6f);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_FALSE(audio.isEffectPlaying(second));
    // Stopping everything is recorded as a call of its own, after the two plays.
    EXPECT_EQ(audio.getRecordedCalls().back().kind, AudioCall::Kind::StopAllEffects);
}

TEST_P(AudioEngineModeTest, MusicCallsAreRecordedInOrder) {
    audio.playBackgroundMusic("fahrt langsam.mp3", false);
    audio.playBackgroundMusic("klick.mp3", true);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    const std::vector<AudioCall>& calls = audio.getRecordedCalls();
    // Starting the second piece replaces the first without a stop entry, so three calls give three
    // records.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PlayMusic);
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[1].file, "klick.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::StopMusic);
}

TEST_P(AudioEngineModeTest, PreloadAndUnloadAreRecordedAndPlayingStillWorks) {
    audio.preloadEffect("klick.mp3");
    audio.unloadEffect("klick.mp3");
    audio.unloadAllEffects();
    // Preloading is optional: after everything has been unloaded, playing loads the file again and
    // still gives a valid id.
    EXPECT_NE(audio.playEffect("klick.mp3"), 0u);
    const std::vector<AudioCall>& calls = audio.getRecordedCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PreloadEffect);
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::UnloadEffect);
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::UnloadAllEffects);
}

TEST_P(AudioEngineModeTest, UnloadingStopsTheLoopsOfThatEffect) {
    const unsigned int slow = audio.playEffect("fahrt langsam.mp3", true);
    const unsigned int click = audio.playEffect("klick.mp3", true);
    audio.unloadEffect("fahrt langsam.mp3");
    EXPECT_FALSE(audio.isEffectPlaying(slow));
    // Unloading one file must not touch loops of another; these are ended by unloadAllEffects
    // below.
    EXPECT_TRUE(audio.isEffectPlaying(click));
    audio.unloadAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(click));
}

// Runs each test of the suite with false and then true; the function turns the value into a
// readable test name suffix, which may hold letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, AudioEngineModeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "DummyDevice" : "NoDevice");
                         });

TEST_F(AudioEngineTest, StaleIdDoesNotStopTheEffectNowOnItsChannel) {
    useDummyDevice();
    const unsigned int first = audio.playEffect("fahrt langsam.mp3", true);
    audio.stopEffect(first);
    const unsigned int second = audio.playEffect("fahrt langsam.mp3", true);
    // The first effect has freed its channel, which the second may now use. An old id must
    // therefore name the effect it was given for and not whatever plays on that channel.
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));
}

TEST_F(AudioEngineTest, ManyLoopsAtOnceAllPlay) {
    useDummyDevice();
    std::vector<unsigned int> ids;
    // SDL_mixer starts with eight channels, so forty sounds need more to be allocated. They loop
    // so that none ends before it is checked.
    for (int i = 0; i < 40; ++i) {
        ids.push_back(audio.playEffect("klick.mp3", true));
    }
    for (unsigned int id : ids) {
        EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
    }
}

TEST_F(AudioEngineTest, UndecodableFileGivesIdZeroAndOneMessage) {
    useDummyDevice();
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio.playEffect("broken.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("broken.mp3"), 0u);
    audio.playBackgroundMusic("nowhere.mp3", true);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("broken.mp3"), std::string::npos) << message;
    EXPECT_NE(message.find("nowhere.mp3"), std::string::npos) << message;
    // One line for the broken effect, although it was tried twice, and one for the missing music.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 2) << message;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicPlaysAndAMissingReplacementStopsIt) {
    useDummyDevice();
    audio.playBackgroundMusic("fahrt langsam.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    testing::internal::CaptureStderr();
    // The new file cannot be found, but the old music has to stop all the same. The message is
    // captured to keep it out of the test output.
    audio.playBackgroundMusic("nowhere.mp3", false);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, PauseAndResumeKeepEffectsAlive) {
    useDummyDevice();
    const unsigned int loop = audio.playEffect("fahrt langsam.mp3", true);
    audio.pauseAll();
    audio.resumeAll();
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    const std::vector<AudioCall>& calls = audio.getRecordedCalls();
    // The last two entries, counted from the back because the play call comes before them.
    EXPECT_EQ(calls[calls.size() - 2].kind, AudioCall::Kind::PauseAll);
    EXPECT_EQ(calls.back().kind, AudioCall::Kind::ResumeAll);
}

TEST_F(AudioEngineTest, NothingIsRecordedWhileRecordingIsOff) {
    audio.setDeviceEnabled(false);
    audio.setRecording(false);
    // Without a device the id is still valid, so callers need no special case; recording affects
    // the list and not the result.
    EXPECT_NE(audio.playEffect("klick.mp3"), 0u);
    EXPECT_TRUE(audio.getRecordedCalls().empty());
}

} // namespace
