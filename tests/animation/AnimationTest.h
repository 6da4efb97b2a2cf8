/*
 * Lets animation tests run without a window or a sound device. A test hands XML to Play(), moves
 * time on with Step() or StepSeconds(), then looks at the returned layer or at AudioCalls().
 * Director, texture cache and audio engine are singletons shared by all tests in the process, so
 * SetUp() and TearDown() both reset them to keep one test from seeing what another left.
 */
#pragma once

#include "animation/AnimationScene.h"
#include "content/AnimationData.h"
#include "content/LevelData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "tests/support/GameStateTest.h"

#include <SDL.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A fresh launch with the fixture pictures and texts, audio recorded without a device, and a
// director stepped in frames of virtual time.
class AnimationTest : public GameStateTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameStateTest::SetUp();
        // Has to come before SDL_InitSubSystem, which reads the variable to choose its video
        // driver; the 1 replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A failure here leaves SetUp() at once, so none of the engine setup below runs.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::Director::reset();
        engine::FileUtils::getInstance().setSearchPaths({std::string(RAILPLAY_TEST_DATA) + "/images"});
        Localization::Instance()->Clear();
        Localization::Instance()->LoadFile("localization.xml");
        Localization::Instance()->LoadFile("audiotimestamps.xml");
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        audio.setDeviceEnabled(false);
        audio.setRecording(true);
        audio.clearRecordedCalls();
    }

    // Engine state is cleared first and the base fixture last, the reverse of SetUp().
    void TearDown() override {
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Director::getInstance()->setContentScaleFactor(1.0f);
        engine::AudioEngine::getInstance().clearRecordedCalls();
        GameStateTest::TearDown();
    }

    // An "animation" element read as the level files are read.
    static std::unique_ptr<AnimationData> ReadAnimation(const std::string& xml) {
        tinyxml2::XMLDocument document;
        // EXPECT records the failure and carries on, so the caller gets an object in any case,
        // never null; without a root element it stays as constructed.
        EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        auto animation = std::make_unique<AnimationData>();
        if (document.RootElement() != nullptr) {
            animation->ParseXMLElement(document.RootElement());
        }
        return animation;
    }

    // Runs whole director frames of kFrame each, so the outcome does not depend on how fast the
    // machine is.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(kFrame);
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30 frames and 0.02 s, which is 1.2
    // frames, gives 1. A bare cast could lose a frame when the float division lands just below a
    // whole number.
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Loads the sequence into a new scene, shows it at once and returns its layer.
    AnimationScene* Play(const std::string& xml, LevelData* level = nullptr) {
        // Replaces the data of an earlier Play(), which is destroyed here, so a layer from that
        // call must not use its sequence any more.
        m_animation = ReadAnimation(xml);
        engine::Scene* scene = AnimationScene::createScene();
        AnimationScene* layer = AnimationScene::GetAnimationLayer(scene);
        layer->SetLevelData(level, m_animation.get());
        engine::Director::getInstance()->runWithScene(scene);
        return layer;
    }

    // Calls of one kind recorded by the audio engine.
    static std::vector<engine::AudioCall> AudioCalls(engine::AudioCall::Kind kind) {
        // Copies the matching calls in recorded order, so a result taken earlier does not change
        // when later frames record more.
        std::vector<engine::AudioCall> calls;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance().getRecordedCalls()) {
            if (call.kind == kind) {
                calls.push_back(call);
            }
        }
        return calls;
    }

    // Owns the sequence, since the layer is given only a bare pointer to it.
    std::unique_ptr<AnimationData> m_animation;
};
