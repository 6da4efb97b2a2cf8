#include "engine/platform/View.h"

#include <SDL.h>

#include <iostream>

namespace engine {

namespace {

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    if (SDL_Renderer* accelerated =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return accelerated;
    }
    std::cerr << "View: no accelerated renderer (" << SDL_GetError() << "); drawing in software\n";
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::unique_ptr<View> View::create(const std::string& title, int width, int height, bool headless) {
    std::unique_ptr<View> view(new View());
    view->m_title = title;
    if (headless) {
        view->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        view->m_renderer = view->m_surface ? SDL_CreateSoftwareRenderer(view->m_surface) : nullptr;
    } else {
        view->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        view->m_renderer = view->m_window ? createWindowRenderer(view->m_window) : nullptr;
    }
    if (!view->m_renderer) {
        std::cerr << "View: cannot create the " << (headless ? "off-screen frame" : "window") << " of "
                  << width << "x" << height << " (" << SDL_GetError() << ")\n";
        return nullptr;
    }
    if (SDL_GetRendererOutputSize(view->m_renderer, &view->m_frameWidth, &view->m_frameHeight) != 0) {
        view->m_frameWidth = width;
        view->m_frameHeight = height;
    }
    SDL_SetRenderDrawBlendMode(view->m_renderer, SDL_BLENDMODE_BLEND);
    return view;
}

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

} // namespace engine
