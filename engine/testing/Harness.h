#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PlatformOptions.h"

#include <functional>
#include <string>

namespace engine {

class Application;
class Node;

// Drives an application headless in virtual time for tests and the scenario runner: every frame is
// one animation interval, run through the application's own frame code. Touches go straight to the
// event dispatcher at design points, between frames, as if they had arrived with the next frame.
// With the options' realTimeFrames each frame also takes its interval of real time.
class Harness {
public:
    // Starts the application headless with the options' frame size; isStarted() tells whether it did.
    explicit Harness(Application& application, PlatformOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool isStarted() const { return m_started; }
    Application& getApplication() const { return m_application; }

    // Steps whole frames; stops early, returning false, once the director ends.
    bool stepFrames(int count);
    // As many frames as fit in the seconds, rounded to the nearest frame.
    bool stepSeconds(float seconds);
    // Steps frames until the condition holds (checked before every frame) or maxFrames have run;
    // true when it held.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames);
    long getFramesStepped() const { return m_frames; }

    void touchDown(int touchId, const Vec2& designPoint);
    void touchMove(int touchId, const Vec2& designPoint);
    void touchUp(int touchId, const Vec2& designPoint);
    // Touch 0 down and up at one point, with no frame between.
    void tap(const Vec2& designPoint);

    // Depth-first over the running scene in child order; hidden nodes and everything below them
    // are skipped. nullptr when no visible node has the name.
    Node* findNodeByName(const std::string& name) const;
    // Taps the centre of the named node's bounding box in world space; false when not found.
    bool tapNode(const std::string& name);

    // A PNG of the screen as it stands, the size of the view (bars around the design area included):
    // the scene is drawn again first, with no time passing, so what the commands since the last frame
    // changed (a typed name) shows.
    bool saveScreenshot(const std::string& pngPath);

private:
    Application& m_application;
    bool m_started = false;
    long m_frames = 0;
    FramePacer m_pacer;
};

} // namespace engine
