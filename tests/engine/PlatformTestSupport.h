/*
 * Supplies a minimal application and two recording nodes for tests that run the engine's frame
 * loop. TestApplication launches, lets the test fill the scene through buildScene and counts the
 * lifecycle calls, while a Ticker or InputRecorder put into that scene notes frame times or input.
 * The records are public fields, so a test must read them while the object is still alive.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace platformtest {

// A node that records every frame's dt while it is on stage.
class Ticker : public engine::Node {
public:
    bool init() override {
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        steps.push_back(dt);
        if (onUpdate) {
            // The step is stored first, so the callback gets a frame number that starts at 1.
            onUpdate(steps.size());
        }
    }

    std::vector<float> steps;
    std::function<void(std::size_t frame)> onUpdate;
};

// A full-screen layer that claims every touch and records what it heard, and the keys.
class InputRecorder : public engine::Layer {
public:
    // One touch event as it arrived; phase is "began", "moved" or "ended".
    struct Heard {
        std::string phase;
        int id;
        engine::Vec2 location;
    };

    bool init() override {
        if (!engine::Layer::init()) {
            return false;
        }
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            heard.push_back({"began", touch->getId(), touch->getLocation()});
            // Claiming the touch here lets the two handlers below hear the rest of it.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            heard.push_back({"moved", touch->getId(), touch->getLocation()});
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            heard.push_back({"ended", touch->getId(), touch->getLocation()});
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                                      this);
        auto* keys = engine::EventListenerKeyboard::create();
        // The member needs this-> because the plain name keys is the local listener here. Pressing
        // and releasing code 65 records 65, then -65.
        keys->onKeyPressed = [this](int code, engine::Event*) { this->keys.push_back(code); };
        keys->onKeyReleased = [this](int code, engine::Event*) { this->keys.push_back(-code); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                                      this);
        return true;
    }

    std::vector<Heard> heard;
    // Pressed keys as their code, released keys negated.
    std::vector<int> keys;
};

// The smallest game: a titled view, one scene built by the test, and the lifecycle counted. Going
// to the background stops the frame loop and coming back restarts it, as the game does.
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        // The launch is counted before this switch is read, so a refused launch still shows in
        // launches, but it makes no view and no scene.
        if (failLaunch) {
            return false;
        }
        // A view that exists already is kept, so a second launch does not open another.
        if (!getView()) {
            createView("Railplay test");
        }
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1024.0f, 768.0f);
        engine::Scene* scene = engine::Scene::create();
        // Runs before the director gets the scene, so the test's nodes are in place when it
        // starts.
        if (buildScene) {
            buildScene(scene);
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        engine::Director::getInstance()->startAnimation();
    }
    void applicationDidShowFirstFrame() override {
        ++firstFrameCalls;
        // Lets a test check how many frames the director had counted when the call came.
        framesAtFirstFrameCall = engine::Director::getInstance()->getTotalFrames();
    }

    std::function<void(engine::Scene*)> buildScene;
    bool failLaunch = false;
    int launches = 0;
    int backgrounds = 0;
    int foregrounds = 0;
    int firstFrameCalls = 0;
    unsigned long long framesAtFirstFrameCall = 0;
};

} // namespace platformtest
