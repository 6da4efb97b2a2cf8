/*
 * Builds an SDL renderer over either a window or an off-screen surface and tracks its output size
 * in pixels. For a window, a first placement uses the bare usable area; once the window exists and
 * its borders can be read, the placement is computed again with them. The frame size is a cached
 * value that changes only through refreshFrameSize after creation, while the window size is asked
 * from SDL on each call.
 */
#include "engine/platform/View.h"

#include "engine/platform/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

// Small enough for any screen, large enough that a window dragged smaller stays a window.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

// Returns null only when the software renderer fails as well; create then reports it.
SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    if (SDL_Renderer* accelerated =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return accelerated;
    }
    std::cerr << "View: no accelerated renderer (" << SDL_GetError() << "); drawing in software\n";
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool usableArea(int display, WindowPlacement::Area& area) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        return false;
    }
    area = {bounds.x, bounds.y, bounds.w, bounds.h};
    return true;
}

} // namespace

std::unique_ptr<View> View::create(const std::string& title, int width, int height, bool headless,
                                   bool fullscreen) {
    // Held by the unique_ptr from the start, so a failed creation releases whatever was already
    // made through the destructor.
    std::unique_ptr<View> view(new View());
    view->m_title = title;
    if (headless) {
        view->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        view->m_renderer = view->m_surface ? SDL_CreateSoftwareRenderer(view->m_surface) : nullptr;
    } else if (view->createWindow(width, height, fullscreen)) {
        view->m_renderer = createWindowRenderer(view->m_window);
    }
    if (!view->m_renderer) {
        std::cerr << "View: cannot create the " << (headless ? "off-screen frame" : "window") << " of "
                  << width << "x" << height << " (" << SDL_GetError() << ")\n";
        return nullptr;
    }
    // If the output size cannot be read or is not positive, the requested size stands in for it.
    if (!view->refreshFrameSize() || view->m_frameWidth <= 0) {
        view->m_frameWidth = width;
        view->m_frameHeight = height;
    }
    SDL_SetRenderDrawBlendMode(view->m_renderer, SDL_BLENDMODE_BLEND);
    return view;
}

bool View::createWindow(int width, int height, bool fullscreen) {
    WindowPlacement::Area placed{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                 static_cast<int>(SDL_WINDOWPOS_CENTERED), width, height};
    WindowPlacement::Area usable;
    if (usableArea(0, usable)) {
        // No borders are passed because they are unknown before the window exists.
        placed = WindowPlacement::place(width, height, usable, {});
    } else {
        std::cerr << "View: the screen's usable area is unknown (" << SDL_GetError()
                  << "); the window opens at " << width << "x" << height << "\n";
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    m_window = SDL_CreateWindow(m_title.c_str(), placed.x, placed.y, placed.width, placed.height, flags);
    if (m_window == nullptr) {
        return false;
    }
    // The minimum never exceeds the placed size, so a window that had to open 200 wide is not
    // forced up to 320.
    SDL_SetWindowMinimumSize(m_window, std::min(kMinimumWidth, placed.width),
                             std::min(kMinimumHeight, placed.height));
    if (!fullscreen) {
        fitFrameIntoUsableArea(width, height);
    }
    return true;
}

// Takes the originally requested size, not the one already shrunk. For 1024x768 on a usable
// 1280x700, the first placement gives 933x700; with a 30 pixel title bar the room is 670 high, and
// the result is 893x670 at 193, 30 from the area's corner.
void View::fitFrameIntoUsableArea(int requestedWidth, int requestedHeight) {
    WindowPlacement::Borders borders;
    // Without known borders, or with none at all, the first placement stands.
    if (SDL_GetWindowBordersSize(m_window, &borders.top, &borders.left, &borders.bottom, &borders.right) !=
            0 ||
        borders.top + borders.left + borders.bottom + borders.right == 0) {
        return;
    }
    // The window may have opened on another display than display 0, which the first placement
    // assumed.
    const int display = SDL_GetWindowDisplayIndex(m_window);
    WindowPlacement::Area usable;
    if (display < 0 || !usableArea(display, usable)) {
        return;
    }
    const WindowPlacement::Area placed =
        WindowPlacement::place(requestedWidth, requestedHeight, usable, borders);
    SDL_SetWindowSize(m_window, placed.width, placed.height);
    SDL_SetWindowPosition(m_window, placed.x, placed.y);
}

// The renderer goes first, since it draws into the surface or window freed after it.
View::~View() {
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
}

bool View::refreshFrameSize() {
    int width = 0;
    int height = 0;
    // A failed read also returns false and keeps the old size, so callers cannot tell it from an
    // unchanged one.
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 ||
        (width == m_frameWidth && height == m_frameHeight)) {
        return false;
    }
    m_frameWidth = width;
    m_frameHeight = height;
    return true;
}

// Falls back to the frame's width when there is no window; getWindowHeight works the same way.
int View::getWindowWidth() const {
    int width = m_frameWidth;
    if (m_window) {
        SDL_GetWindowSize(m_window, &width, nullptr);
    }
    return width;
}

int View::getWindowHeight() const {
    int height = m_frameHeight;
    if (m_window) {
        SDL_GetWindowSize(m_window, nullptr, &height);
    }
    return height;
}

bool View::isFullscreen() const {
    // The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
    // modes.
    return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool View::setFullscreen(bool fullscreen) {
    if (m_window == nullptr) {
        return false;
    }
    // The cached frame size is not updated here; it needs a refreshFrameSize afterwards.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::cerr << "View: cannot " << (fullscreen ? "go fullscreen" : "leave fullscreen") << " ("
                  << SDL_GetError() << ")\n";
        return false;
    }
    return true;
}

} // namespace engine
