#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// The drawing surface: a window with an accelerated renderer (software when no accelerated one
// exists), or, headless, a software renderer drawing into an off-screen surface of the same size.
class View {
public:
    // nullptr, with a message, when SDL cannot provide the window or the renderer.
    static std::unique_ptr<View> create(const std::string& title, int width, int height, bool headless);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& getTitle() const { return m_title; }
    bool isHeadless() const { return m_window == nullptr; }
    // Drawable size in pixels: the frame the director lays out for.
    int getFrameWidth() const { return m_frameWidth; }
    int getFrameHeight() const { return m_frameHeight; }
    // The window's size in screen points (equal to the frame unless the display scales).
    int getWindowWidth() const;
    int getWindowHeight() const;

    SDL_Window* getWindow() const { return m_window; }
    SDL_Renderer* getSDLRenderer() const { return m_renderer; }

private:
    View() = default;

    std::string m_title;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};

} // namespace engine
