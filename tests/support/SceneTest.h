#pragma once

#include "tests/support/GameStateTest.h"
#include "tests/support/SpokenClips.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "link/Network.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

// Scenes built from small generated pictures in a fresh folder on the search paths, stepped frame
// by frame in virtual time, tapped by node name; audio is recorded instead of played.
class SceneTest : public GameStateTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameStateTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::Director::reset();
        engine::FileUtils::getInstance().setSearchPaths({folder().path() + "images"});
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        audio.setDeviceEnabled(false);
        audio.setRecording(true);
        audio.clearRecordedCalls();
        // The link singleton outlives a test: start every test with no station answering.
        Network::Instance().update(1.0f);
    }

    void TearDown() override {
        engine::Director::reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths({});
        GameStateTest::TearDown();
    }

    // A one-colour PNG of this size under the name, found by the search paths.
    void writeImage(const std::string& name, int width, int height) {
        const std::string path = folder().write("images/" + name, "");
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 120, 120, 120, 255));
        EXPECT_EQ(IMG_SavePNG(image, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(image);
    }

    // Every picture the menu frame, its buttons and the pop-up use.
    void writeFramePictures() {
        writeImage("header_halvor_orba_gen.png", 1024, 60);
        writeImage("header_halvor_orba_gen_hidden_button.png", 40, 40);
        writeImage("halvor_wifi_enabled.png", 30, 30);
        writeImage("halvor_wifi_disabled.png", 30, 30);
        for (const char* button :
             {"btn_Back", "btn_Menue", "btn_World", "btn_Exit", "btn_Rules", "btn_About",
              "btn_empty_small_quad", "btn_ok", "btn_gefaellt", "btn_gefaelltnicht", "btn_empty"}) {
            writeImage(std::string(button) + "_normal.png", 100, 40);
            writeImage(std::string(button) + "_selected.png", 100, 40);
        }
        writeImage("btn_simple_grey.png", 80, 30);
        writeImage("btn_simple_green.png", 80, 30);
        writeImage("popup_background.png", 600, 400);
        writeImage("lightbox_background.png", 20, 10);
        for (const char* arrow : {"popupcontroller_page_left", "popupcontroller_page_right"}) {
            writeImage(std::string(arrow) + ".png", 30, 30);
            writeImage(std::string(arrow) + "_selected.png", 30, 30);
        }
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(dt);
        }
    }

    // Runs a scene holding the node and shows it.
    static engine::Scene* show(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director::getInstance()->runWithScene(scene);
        step();
        return scene;
    }

    // The first visible node of that name in the running scene, depth first.
    static engine::Node* find(const std::string& name) {
        return findBelow(director()->getRunningScene(), name);
    }

    static engine::Node* findBelow(engine::Node* node, const std::string& name) {
        if (node == nullptr || !node->isVisible()) {
            return nullptr;
        }
        if (node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = findBelow(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Touches the named node's centre and lifts the finger at once; false when it is not shown.
    static bool tap(const std::string& name) {
        engine::Node* node = find(name);
        if (node == nullptr) {
            return false;
        }
        const engine::Size size = node->getContentSize();
        const engine::Vec2 centre =
            node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->dispatchTouchBegan(0, centre);
        events->dispatchTouchEnded(0, centre);
        return true;
    }

    // Effects played since the test began, by file.
    static int playedEffects(const std::string& file) {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance().getRecordedCalls()) {
            if (call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file) {
                ++count;
            }
        }
        return count;
    }
};
