#pragma once

#include "engine/platform/InputMapper.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/platform/View.h"
#include "engine/render/ViewportFit.h"

#include <memory>
#include <string>

namespace engine {

class Renderer;

// The base of the game's application object. run() brings up SDL, calls the launch callback, then
// runs the frame loop until the director ends: events, work posted to the main thread, one director
// frame, present. A window paces frames to the animation interval with measured time; a headless run
// steps a virtual clock by exactly one interval per frame, as fast as it can. Both run the same frame
// code (stepFrame), which the test harness drives directly.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object alive now, or nullptr.
    static Application* getInstance();

    // Once, after the platform is up; false ends the run with exit code 1.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The display went away under the window: the last moment to leave things safe before the
    // process ends (no frame runs any more).
    virtual void applicationDisplayLost() {}
    // Once per start, at the beginning of the frame after the first one was shown: work that would
    // keep the first frame from the screen (opening a link with its waits) goes here.
    virtual void applicationDidShowFirstFrame() {}

    // The whole program: start, frame loop, shutdown; returns the process exit code.
    int run(const PlatformOptions& options);

    // The pieces of run(), for the test harness. start() returns false (with a message) when SDL
    // cannot start or the launch callback fails.
    bool start(const PlatformOptions& options);
    // One frame of dt seconds; false once the director is ending.
    bool stepFrame(float dt);
    // Draws the frame again as it stands, no time passing; false when there is nothing to draw on.
    bool redrawFrame();
    void shutdown();

    const PlatformOptions& getOptions() const { return m_options; }
    // The drawing view, nullptr until createView. The launch callback creates it with its title;
    // when it does not, start() creates an untitled one.
    View* getView() const { return m_view.get(); }
    Renderer* getRenderer() const { return m_renderer.get(); }
    // A window (or off-screen frame) of the options' size; the director gets its frame size and
    // renderer. Returns the existing view when there is one. The design area is fitted into the view
    // whole, with bars around it where the shapes differ, and refitted whenever the view's size or
    // the design resolution changes.
    View* createView(const std::string& title);
    // Where the design area lies in the view now.
    const ViewportFit& getViewportFit() const { return m_fit; }

    // Desktop fullscreen and back (F11 does it too); false when there is no window or the system
    // refuses.
    bool toggleFullscreen();

    // Minimising and restoring the window end up here; tests call them directly.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

private:
    // Swaps the platform services a headless run cannot use for recording or answering forms, and back.
    static void useHeadlessServices(bool headless);
    void pollEvents();
    void handleWindowEvent(const SDL_Event& event);
    // F11 belongs to the window, not to the game's key listeners: true when the event was it.
    bool handleFullscreenKey(const SDL_Event& event);
    // Fits the design area into the view's drawable size and tells the director, the renderer and
    // the input mapping; only when either size changed since the last fit.
    void fitViewport();

    PlatformOptions m_options;
    std::unique_ptr<View> m_view;
    std::unique_ptr<Renderer> m_renderer;
    InputMapper m_input;
    ViewportFit m_fit{Size(), Size()};
    // Started: shutdown has work to undo. Launched: start succeeded.
    bool m_started = false;
    bool m_launched = false;
    bool m_ownsSdl = false;
    bool m_inBackground = false;
    bool m_firstFrameShown = false;
    bool m_firstFrameAnnounced = false;
};

} // namespace engine
