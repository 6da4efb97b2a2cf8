#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

// Owns the scene stack, the screen geometry and the frame. Stack edits apply at once; the switch of
// the scene on screen happens once, at the start of the next frame, so compound edits ("pop to the
// root, replace it, push") become one change and scenes that never reach the top are never entered.
// A pushed scene covers the one below: that one gets onExit (its actions, schedules and listeners
// pause) and onEnter again when it is revealed.
class Director {
public:
    static Director* getInstance();
    // Back to a fresh director: every scene exited and released, timers, actions and listeners dropped.
    static void reset();
    ~Director();

    // Scene stack. A transition passed instead of a scene carries its scene and animates the switch.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Ignored (with a message) when only the root scene is left.
    void popScene();
    void popToRootScene() { popToSceneStackLevel(1); }
    // Pops until `level` scenes remain; nothing happens when there are that many or fewer. Levels below 1
    // count as 1: the stack never empties.
    void popToSceneStackLevel(int level);
    // The scene on screen (never a transition); from a switch on, the incoming one.
    Scene* getRunningScene() const { return m_runningScene; }
    std::size_t getSceneCount() const { return m_sceneStack.size(); }
    const std::vector<Scene*>& getSceneStack() const { return m_sceneStack; }
    bool isInTransition() const { return m_transition != nullptr; }

    // Geometry: the frame is the part of the window the design area fills (the application fits it,
    // see ViewportFit), in pixels; design resolution with a fixed height.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return m_designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getVisibleSize() const;
    Size getWinSize() const { return getVisibleSize(); }
    // Frame pixels per design unit, the same on both axes.
    float getFrameToDesignScale() const;
    void setContentScaleFactor(float factor) { m_contentScaleFactor = factor; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }

    // Frame loop.
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    float getAnimationInterval() const { return m_animationInterval; }
    void stopAnimation() { m_animating = false; }
    // The first frame after a restart advances by one animation interval, whatever time passed.
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }
    // Applies a pending switch, runs schedules and actions, draws when a renderer is set, drains the pool.
    void mainLoop(float dt);
    // Draws the transition or the running scene when a renderer is set; no time passes.
    void drawScene();
    unsigned long long getTotalFrames() const { return m_totalFrames; }

    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }

private:
    Director();
    // Takes a transition apart: returns the scene it brings in and keeps the transition for the switch.
    Scene* unwrap(Scene* scene);
    void setPendingTransition(TransitionScene* transition);
    void dropFromStack(Scene* scene);
    void releaseDropped();
    void applyPendingSwitch();
    void switchWithoutTransition(Scene* incoming);
    void startTransition(Scene* incoming, TransitionScene* transition);
    void finishTransition();
    void retireOutgoing(Scene* outgoing);
    bool isOnStack(const Scene* scene) const;
    void releaseAll();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    Renderer* m_renderer = nullptr;

    std::vector<Scene*> m_sceneStack;
    // Scenes taken off the stack since the last switch; released at the switch, not in the caller's
    // callback.
    std::vector<Scene*> m_dropped;
    Scene* m_runningScene = nullptr;
    // The transition to use for the next switch, and the one currently animating.
    TransitionScene* m_pendingTransition = nullptr;
    TransitionScene* m_transition = nullptr;
    Scene* m_transitionOutgoing = nullptr;
    bool m_transitionStartedThisFrame = false;
    bool m_switchPending = false;

    Size m_frameSize{1024.0f, 768.0f};
    Size m_designSize{1024.0f, 768.0f};
    float m_contentScaleFactor = 1.0f;
    float m_animationInterval = 1.0f / 60.0f;
    bool m_animating = true;
    bool m_resumed = false;
    bool m_ending = false;
    unsigned long long m_totalFrames = 0;
};

} // namespace engine
