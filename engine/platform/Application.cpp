#include "engine/platform/Application.h"

#include "engine/platform/DisplayLossGuard.h"
#include "engine/platform/FramePacer.h"

#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"

#include "engine/audio/AudioEngine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/MainThreadQueue.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace engine {

namespace {

Application* g_instance = nullptr;

// A measured frame longer than this (a debugger stop, a stalled disk) counts as this long, so
// timers do not leap.
constexpr float kLongestFrame = 0.25f;

} // namespace

Application::Application() {
    g_instance = this;
}

Application::~Application() {
    shutdown();
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

Application* Application::getInstance() {
    return g_instance;
}

bool Application::start(const PlatformOptions& options) {
    if (m_started) {
        return m_launched;
    }
    m_options = options;
    m_launched = false;
    // From here on shutdown() undoes whatever start() did, also when start() fails halfway.
    m_started = true;
    m_inBackground = false;
    m_firstFrameShown = false;
    m_firstFrameAnnounced = false;
    if (options.headless) {
        // Must be set before SDL_Init: no display and no sound card needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useHeadlessServices(true);
    }
    // Mouse and fingers are mapped separately; SDL's cross-synthesised events would double them.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
            std::cerr << "Application: SDL cannot start (" << SDL_GetError() << ")\n";
            return false;
        }
        m_ownsSdl = true;
    }
    // Game controllers are optional: without the subsystem the game is driven by touch and keys. A
    // headless run has no player at the controls, so it skips the device scan.
    if (!options.headless && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 &&
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "Application: no game controller support (" << SDL_GetError() << ")\n";
    }
    // Text input runs only while a text field has the focus.
    SDL_StopTextInput();
    if (!applicationDidFinishLaunching()) {
        std::cerr << "Application: launch failed\n";
        return false;
    }
    m_launched = m_view || createView("");
    return m_launched;
}

View* Application::createView(const std::string& title) {
    if (m_view) {
        return m_view.get();
    }
    m_view = View::create(title, m_options.windowWidth, m_options.windowHeight, m_options.headless,
                          m_options.fullscreen);
    if (!m_view) {
        return nullptr;
    }
    if (!m_options.headless) {
        DisplayLossGuard::install([this] { applicationDisplayLost(); });
    }
    m_renderer = std::make_unique<Renderer>(m_view->getSDLRenderer());
    Director::getInstance()->setRenderer(m_renderer.get());
    m_fit = ViewportFit(Size(), Size());
    fitViewport();
    return m_view.get();
}

void Application::fitViewport() {
    if (!m_view) {
        return;
    }
    m_view->refreshFrameSize();
    Director* director = Director::getInstance();
    const ViewportFit fit(
        Size(static_cast<float>(m_view->getFrameWidth()), static_cast<float>(m_view->getFrameHeight())),
        director->getDesignResolutionSize());
    if (fit.getWindowSize() == m_fit.getWindowSize() && fit.getDesignSize() == m_fit.getDesignSize()) {
        return;
    }
    m_fit = fit;
    // The director's frame is the design area's part of the window: the scenes lay out for it alone.
    director->setFrameSize(fit.getViewport().size.width, fit.getViewport().size.height);
    if (m_renderer) {
        m_renderer->setViewport(fit);
    }
    m_input.setWindowGeometry(m_view->getWindowWidth(), m_view->getWindowHeight(), m_view->getFrameWidth(),
                              m_view->getFrameHeight());
}

bool Application::toggleFullscreen() {
    if (!m_view || !m_view->setFullscreen(!m_view->isFullscreen())) {
        return false;
    }
    fitViewport();
    return true;
}

bool Application::stepFrame(float dt) {
    if (m_firstFrameShown && !m_firstFrameAnnounced) {
        m_firstFrameAnnounced = true;
        applicationDidShowFirstFrame();
    }
    pollEvents();
    // Window managers do not always report a new size; asking each frame costs next to nothing.
    fitViewport();
    Director* director = Director::getInstance();
    // A stopped frame loop (in the background) runs no game code at all, queued work included.
    if (director->isAnimating()) {
        MainThreadQueue::getInstance().drain();
        if (m_renderer) {
            m_renderer->beginFrame();
        }
        director->mainLoop(dt);
        if (m_renderer) {
            m_renderer->endFrame();
        }
        m_firstFrameShown = true;
    }
    return !director->isEnding();
}

bool Application::redrawFrame() {
    if (!m_renderer) {
        return false;
    }
    m_renderer->beginFrame();
    Director::getInstance()->drawScene();
    m_renderer->endFrame();
    return true;
}

int Application::run(const PlatformOptions& options) {
    if (!start(options)) {
        shutdown();
        return 1;
    }
    Director* director = Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double previousStart = seconds() - director->getAnimationInterval();
    const bool paced = !m_options.headless || m_options.realTimeFrames;
    FramePacer pacer;
    long frames = 0;
    bool running = true;
    while (running && (m_options.frameLimit <= 0 || frames < m_options.frameLimit)) {
        const double interval = director->getAnimationInterval();
        const double frameStart = seconds();
        const float dt = m_options.headless
                             ? static_cast<float>(interval)
                             : std::min(kLongestFrame, static_cast<float>(frameStart - previousStart));
        previousStart = frameStart;
        running = stepFrame(dt);
        ++frames;
        if (paced) {
            // Vsync may already have waited; this also caps faster displays at the interval.
            pacer.waitForNextFrame(interval);
        }
    }
    const bool saved = m_options.screenshotPath.empty() ||
                       (m_renderer && m_renderer->saveScreenshot(m_options.screenshotPath));
    if (!saved) {
        std::cerr << "Application: the screenshot \"" << m_options.screenshotPath << "\" was not saved\n";
    }
    shutdown();
    return saved ? 0 : 1;
}

void Application::shutdown() {
    if (!m_started) {
        return;
    }
    m_started = false;
    m_launched = false;
    // Scenes go first: their sprites and labels hold textures of the renderer, and leaving the
    // stage may still stop sounds.
    Director::reset();
    AudioEngine::getInstance().end();
    if (m_options.headless) {
        useHeadlessServices(false);
    }
    m_renderer.reset();
    m_view.reset();
    if (m_ownsSdl) {
        SDL_Quit();
        m_ownsSdl = false;
    }
}

void Application::useHeadlessServices(bool headless) {
    // Sounds would play in real time; a virtual-time run only records them.
    AudioEngine::getInstance().setDeviceEnabled(!headless);
    AudioEngine::getInstance().setRecording(headless);
    // Nor does it open a browser; the pages asked for are recorded.
    UrlOpener::setLaunching(!headless);
    // No network is assumed either: the server is unreachable unless a test puts in its own answer.
    Reachability::getInstance().setProbe(
        headless ? Reachability::Probe([](const std::string&, int) { return false; })
                 : Reachability::Probe());
}

void Application::enterBackground() {
    if (m_inBackground) {
        return;
    }
    m_inBackground = true;
    // Fingers on a window that went away never lift; end them so no control stays held.
    m_input.cancelAllTouches();
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!m_inBackground) {
        return;
    }
    m_inBackground = false;
    applicationWillEnterForeground();
}

void Application::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            Director::getInstance()->end();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        default:
            if (!handleFullscreenKey(event)) {
                m_input.handle(event);
            }
            break;
        }
    }
}

void Application::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        fitViewport();
        break;
    default:
        break;
    }
}

bool Application::handleFullscreenKey(const SDL_Event& event) {
    if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || event.key.keysym.sym != SDLK_F11) {
        return false;
    }
    // A held key repeats; one press is one toggle.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        toggleFullscreen();
    }
    return true;
}

} // namespace engine
