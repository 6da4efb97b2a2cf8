/*
 * Runs the frame loop and decides which scene is live. Push, replace and pop only edit the stack
 * and raise m_switchPending; mainLoop applies the change at the start of the next running frame,
 * directly or through a transition. Scenes are reference counted by role: each stack entry holds
 * one reference and m_runningScene holds another, which passes to m_transitionOutgoing when a
 * transition starts. References taken off the stack wait in m_dropped, so a scene that changes the
 * stack from its own code is not destroyed under itself.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() {
    releaseAll();
}

// Tears everything down and restores the defaults, but keeps the same Director, scheduler, action
// manager and dispatcher objects, so pointers to them stay valid.
void Director::reset() {
    Director* director = getInstance();
    director->releaseAll();
    director->m_renderer = nullptr;
    director->m_frameSize = Size(1024.0f, 768.0f);
    director->m_designSize = Size(1024.0f, 768.0f);
    director->m_contentScaleFactor = 1.0f;
    director->m_animationInterval = 1.0f / 60.0f;
    director->m_animating = true;
    director->m_resumed = false;
    director->m_ending = false;
    director->m_totalFrames = 0;
}

void Director::releaseAll() {
    // Ending the transition first retires its outgoing scene and tells the incoming one that its
    // entry finished, before that one is told to exit below.
    if (m_transition != nullptr) {
        finishTransition();
    }
    setPendingTransition(nullptr);
    if (m_runningScene != nullptr) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
    }
    releaseDropped();
    std::vector<Scene*> scenes = m_sceneStack;
    // After a replace that has not been applied yet, the running scene is no longer on the stack
    // but still needs its cleanup.
    if (m_runningScene != nullptr && !isOnStack(m_runningScene)) {
        scenes.push_back(m_runningScene);
    }
    for (Scene* scene : scenes) {
        scene->cleanup();
    }
    std::vector<Scene*> stack;
    // The members are emptied before any release, so code run by a scene's destruction finds no
    // stack or running scene.
    stack.swap(m_sceneStack);
    Scene* running = m_runningScene;
    m_runningScene = nullptr;
    m_switchPending = false;
    for (Scene* scene : stack) {
        scene->release();
    }
    if (running != nullptr) {
        running->release();
    }
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_eventDispatcher->removeAllEventListeners();
    AutoreleasePool::getInstance().clear();
}

Scene* Director::unwrap(Scene* scene) {
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    // Also clears an earlier pending transition when the new scene comes without one.
    setPendingTransition(transition);
    return transition != nullptr ? transition->getInScene() : scene;
}

void Director::setPendingTransition(TransitionScene* transition) {
    // Retaining before releasing keeps the object alive when the same transition is set again.
    if (transition != nullptr) {
        transition->retain();
    }
    if (m_pendingTransition != nullptr) {
        m_pendingTransition->release();
    }
    m_pendingTransition = transition;
}

bool Director::isOnStack(const Scene* scene) const {
    return std::find(m_sceneStack.begin(), m_sceneStack.end(), scene) != m_sceneStack.end();
}

void Director::dropFromStack(Scene* scene) {
    // The stack's reference moves into this list; releaseDropped gives it back later.
    m_dropped.push_back(scene);
}

void Director::releaseDropped() {
    std::vector<Scene*> dropped;
    // Swapped out first, so scenes dropped while these are cleaned up land in a fresh list instead
    // of changing the one being walked.
    dropped.swap(m_dropped);
    for (Scene* scene : dropped) {
        // A scene that never showed still holds actions and schedules set up in its init; they go with it.
        if (scene != m_runningScene && scene != m_transitionOutgoing && !isOnStack(scene)) {
            scene->cleanup();
        }
        // Gives back the stack's reference only. A scene that is still running or fading out lives
        // on through its other reference and is cleaned up by retireOutgoing.
        scene->release();
    }
}

void Director::runWithScene(Scene* scene) {
    if (!m_sceneStack.empty()) {
        std::fprintf(stderr, "Director::runWithScene: a scene already runs; replacing it\n");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    Scene* inner = unwrap(scene);
    if (inner == nullptr) {
        return;
    }
    inner->retain();
    m_sceneStack.push_back(inner);
    m_switchPending = true;
}

void Director::replaceScene(Scene* scene) {
    if (m_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    Scene* inner = unwrap(scene);
    if (inner == nullptr) {
        return;
    }
    // Retained before the old entry is dropped, so replacing the top scene with itself is
    // harmless: it stays on the stack, and the switch later finds nothing to do.
    inner->retain();
    Scene* old = m_sceneStack.back();
    m_sceneStack.back() = inner;
    dropFromStack(old);
    m_switchPending = true;
}

void Director::popScene() {
    if (m_sceneStack.size() <= 1) {
        std::fprintf(stderr, "Director::popScene: only the root scene is left; ignored\n");
        return;
    }
    // A transition still waiting was meant for an earlier change, so the scene uncovered by the
    // pop appears without one.
    setPendingTransition(nullptr);
    Scene* old = m_sceneStack.back();
    m_sceneStack.pop_back();
    dropFromStack(old);
    m_switchPending = true;
}

void Director::popToSceneStackLevel(int level) {
    // Levels below 1 count as 1, so the root scene stays. With four scenes, level 2 drops the top
    // two.
    const std::size_t keep = static_cast<std::size_t>(std::max(1, level));
    if (m_sceneStack.size() <= keep) {
        return;
    }
    setPendingTransition(nullptr);
    while (m_sceneStack.size() > keep) {
        Scene* old = m_sceneStack.back();
        m_sceneStack.pop_back();
        dropFromStack(old);
    }
    m_switchPending = true;
}

void Director::applyPendingSwitch() {
    if (!m_switchPending) {
        return;
    }
    // Cleared before any scene callback runs, so a change requested from one raises it again and
    // is handled in the next frame.
    m_switchPending = false;
    // A change asked for during a transition: the transition ends first, so every scene that
    // entered also exits.
    if (m_transition != nullptr) {
        finishTransition();
    }
    releaseDropped();
    Scene* incoming = m_sceneStack.empty() ? nullptr : m_sceneStack.back();
    // The pending reference passes to this local: each path below either hands it to
    // startTransition or releases it.
    TransitionScene* transition = m_pendingTransition;
    m_pendingTransition = nullptr;
    // Changes within one frame can cancel out, such as a push followed by a pop; the running scene
    // then gets no exit or enter calls.
    if (incoming == m_runningScene) {
        if (transition != nullptr) {
            transition->release();
        }
        return;
    }
    if (transition != nullptr && transition->getInScene() == incoming && transition->getDuration() > 0.0f) {
        startTransition(incoming, transition);
        return;
    }
    if (transition != nullptr) {
        transition->release();
    }
    switchWithoutTransition(incoming);
}

void Director::retireOutgoing(Scene* outgoing) {
    // A scene covered by a push is still on the stack and will return, so it keeps its actions and
    // schedules. Only one that has left the stack is cleaned up.
    if (!isOnStack(outgoing)) {
        outgoing->cleanup();
    }
    outgoing->release();
}

void Director::switchWithoutTransition(Scene* incoming) {
    Scene* outgoing = m_runningScene;
    if (outgoing != nullptr) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
    }
    m_runningScene = incoming;
    if (incoming != nullptr) {
        // The running reference, held in addition to the one from the stack.
        incoming->retain();
    }
    // The old scene goes before the new one enters, so its destruction cannot undo the new one's entry.
    if (outgoing != nullptr) {
        retireOutgoing(outgoing);
    }
    if (incoming != nullptr) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::startTransition(Scene* incoming, TransitionScene* transition) {
    Scene* outgoing = m_runningScene;
    m_transition = transition;
    // No retain is needed: the running reference of the outgoing scene carries over and is
    // released by retireOutgoing when the transition finishes.
    m_transitionOutgoing = outgoing;
    m_transitionStartedThisFrame = true;
    transition->begin(outgoing);
    // The outgoing scene stops ticking, listening and observing at once; it is only drawn until the end.
    if (outgoing != nullptr) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
    }
    m_runningScene = incoming;
    incoming->retain();
    incoming->onEnter();
}

void Director::finishTransition() {
    TransitionScene* transition = m_transition;
    Scene* outgoing = m_transitionOutgoing;
    // The fields are cleared before the callbacks below, so code they run sees no transition in
    // progress.
    m_transition = nullptr;
    m_transitionOutgoing = nullptr;
    m_transitionStartedThisFrame = false;
    transition->end();
    transition->release();
    if (outgoing != nullptr) {
        retireOutgoing(outgoing);
    }
    if (m_runningScene != nullptr) {
        m_runningScene->onEnterTransitionDidFinish();
    }
}

void Director::setFrameSize(float width, float height) {
    if (width > 0.0f && height > 0.0f) {
        m_frameSize = Size(width, height);
    }
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width > 0.0f && height > 0.0f) {
        m_designSize = Size(width, height);
    }
}

float Director::getFrameToDesignScale() const {
    // Setters ignore sizes that are not positive, which keeps this division valid. A 1920 x 1080
    // frame with a 768 high design gives 1.40625 and a visible width of about 1365.
    return m_frameSize.height / m_designSize.height;
}

Size Director::getVisibleSize() const {
    // Fixed height: the whole design height shows, the width follows the window's aspect ratio.
    return {m_frameSize.width / getFrameToDesignScale(), m_designSize.height};
}

void Director::startAnimation() {
    // Starting while already running changes nothing; only a real resume sets m_resumed.
    if (!m_animating) {
        m_animating = true;
        m_resumed = true;
    }
}

void Director::mainLoop(float dt) {
    if (!m_animating) {
        // The pool is emptied while paused too, so autoreleased objects do not pile up.
        AutoreleasePool::getInstance().clear();
        return;
    }
    if (m_resumed) {
        // The first dt after a pause may span the whole pause, so one nominal frame is used to
        // keep timers and actions from jumping.
        dt = m_animationInterval;
        m_resumed = false;
    }
    ++m_totalFrames;
    m_actionManager->beginFrame();
    // Applied before the updates, so a new scene is already ticked and drawn in the frame it
    // enters.
    applyPendingSwitch();
    m_scheduler->update(dt);
    m_actionManager->update(dt);
    if (m_transition != nullptr) {
        // A transition is drawn once at its starting state; advancing begins with the following
        // frame.
        if (m_transitionStartedThisFrame) {
            m_transitionStartedThisFrame = false;
        } else if (m_transition->advance(dt)) {
            finishTransition();
        }
    }
    drawScene();
    // Emptied last, so objects autoreleased during the updates live until the frame is drawn.
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene() {
    // Without a renderer, updates and scene changes still run and only drawing is skipped.
    if (m_renderer == nullptr) {
        return;
    }
    if (m_transition != nullptr) {
        m_transition->visit(*m_renderer, AffineTransform::IDENTITY);
    } else if (m_runningScene != nullptr) {
        m_runningScene->visit(*m_renderer, AffineTransform::IDENTITY);
    }
}

} // namespace engine
