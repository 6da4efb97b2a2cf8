/*
 * Gives the driving tests a known start: it resets the engine's and the game's shared singletons,
 * records sounds and runs an empty scene. Derived fixtures call this SetUp() before creating
 * widgets or hosts and this TearDown() after releasing their own objects. Tests then move time
 * with step(), send touches through dispatcher() and count sounds with playCount().
 */
#pragma once

#include "tests/support/SpokenClips.h"

#include "app/state/GOD.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// A fresh director and game state, the small test pictures on the search paths, sounds recorded
// instead of played, and a running scene to put widgets in.
class DrivingFixture : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The director is replaced before anything is created, so the scene made below belongs to
        // the new one.
        engine::Director::reset();
        engine::FileUtils::getInstance().setAssetRoot(RAILPLAY_TEST_DATA);
        engine::FileUtils::getInstance().setSearchPaths({std::string(RAILPLAY_TEST_DATA) + "/images"});
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        audio.setDeviceEnabled(false);
        audio.setRecording(true);
        audio.clearRecordedCalls();
        GOD::Instance()->Reset();
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        // Runs one frame, so the scene is already the running one when a test adds its nodes.
        step();
    }

    void TearDown() override {
        // The director lets go of the scene first, then the pool drops objects still waiting for
        // release, and the textures go last, when their users are gone.
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AudioEngine::getInstance().clearRecordedCalls();
        GOD::Instance()->Reset();
    }

    // Runs whole director frames of a fixed length, so results do not depend on the real clock.
    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
        }
    }

    static engine::EventDispatcher& dispatcher() {
        return *engine::Director::getInstance()->getEventDispatcher();
    }

    // How often an effect was started since the test began (or the last clear).
    static int playCount(const std::string& file) {
        const auto& calls = engine::AudioEngine::getInstance().getRecordedCalls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&file](const engine::AudioCall& call) {
                return call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file;
            }));
    }

    engine::Scene* scene() const { return m_scene; }

private:
    // A plain pointer without a reference of its own: the director keeps the scene alive, so it
    // must not be used after TearDown().
    engine::Scene* m_scene = nullptr;
};
