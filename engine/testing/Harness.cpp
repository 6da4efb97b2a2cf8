/*
 * Lets a test run an application frame by frame and act on it in between. The constructor starts
 * it and the destructor shuts it down; the stepping methods all end in stepFrames(), which does
 * nothing when the start failed. Touches and node lookups go through the Director singleton, so
 * they act on its running scene and dispatcher rather than on the application object held here.
 */
#include "engine/testing/Harness.h"

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <iostream>

namespace engine {

namespace {

EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

Node* findVisible(Node* node, const std::string& name) {
    if (!node->isVisible()) {
        return nullptr;
    }
    // A node is compared before its children, so a parent wins over a descendant of the same name.
    if (node->getName() == name) {
        return node;
    }
    for (Node* child : node->getChildren()) {
        if (Node* found = findVisible(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Harness::Harness(Application& application, PlatformOptions options) : m_application(application) {
    // Overrides whatever the caller's options say.
    options.headless = true;
    m_started = m_application.start(options);
}

Harness::~Harness() {
    m_application.shutdown();
}

bool Harness::stepFrames(int count) {
    if (!m_started) {
        return false;
    }
    const bool paced = m_application.getOptions().realTimeFrames;
    for (int i = 0; i < count; ++i) {
        // Counted before the step, so the frame in which the application ends is included.
        ++m_frames;
        // Read anew for each frame, so an interval changed during one frame applies from the next.
        const float interval = Director::getInstance()->getAnimationInterval();
        if (!m_application.stepFrame(interval)) {
            return false;
        }
        if (paced) {
            m_pacer.waitForNextFrame(interval);
        }
    }
    return true;
}

bool Harness::stepSeconds(float seconds) {
    const float interval = Director::getInstance()->getAnimationInterval();
    // At 1/60 s a frame, 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives none.
    return stepFrames(static_cast<int>(std::lround(seconds / interval)));
}

bool Harness::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        if (!stepFrames(1)) {
            return false;
        }
    }
    // Checks the result of the last frame, so the condition may be called maxFrames + 1 times, and
    // once even when maxFrames is 0.
    return condition();
}

void Harness::touchDown(int touchId, const Vec2& designPoint) {
    dispatcher().dispatchTouchBegan(touchId, designPoint);
}

void Harness::touchMove(int touchId, const Vec2& designPoint) {
    dispatcher().dispatchTouchMoved(touchId, designPoint);
}

void Harness::touchUp(int touchId, const Vec2& designPoint) {
    dispatcher().dispatchTouchEnded(touchId, designPoint);
}

void Harness::tap(const Vec2& designPoint) {
    touchDown(0, designPoint);
    touchUp(0, designPoint);
}

Node* Harness::findNodeByName(const std::string& name) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? findVisible(scene, name) : nullptr;
}

bool Harness::tapNode(const std::string& name) {
    Node* node = findNodeByName(name);
    if (!node) {
        return false;
    }
    const Rect world = node->getWorldBoundingBox();
    // The tap is sent to a point, not to the node, so the dispatcher decides who receives it; true
    // means only that the node was found.
    tap(Vec2(world.getMidX(), world.getMidY()));
    return true;
}

bool Harness::saveScreenshot(const std::string& pngPath) {
    Renderer* renderer = m_application.getRenderer();
    if (!renderer) {
        std::cerr << "Harness: no frame to save as \"" << pngPath << "\"\n";
        return false;
    }
    // Has to precede the save, which would otherwise take the picture from the last frame drawn.
    m_application.redrawFrame();
    return renderer->saveScreenshot(pngPath);
}

} // namespace engine
