#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// The drawing surface: a resizable window with an accelerated renderer (software when no accelerated
// one exists), or, headless, a software renderer drawing into an off-screen surface of the same size.
// A window never starts larger than the screen's usable area: a size that does not fit is shrunk,
// keeping its aspect ratio, and the window is centred there.
class View {
public:
    // nullptr, with a message, when SDL cannot provide the window or the renderer. Fullscreen means
    // the desktop's own resolution; a headless view ignores it.
    static std::unique_ptr<View> create(const std::string& title, int width, int height, bool headless,
                                        bool fullscreen = false);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& getTitle() const { return m_title; }
    bool isHeadless() const { return m_window == nullptr; }
    // Drawable size in pixels, as of the last refreshFrameSize.
    int getFrameWidth() const { return m_frameWidth; }
    int getFrameHeight() const { return m_frameHeight; }
    // Reads the drawable size again (after the window changed size); true when it changed.
    bool refreshFrameSize();
    // The window's size in screen points (equal to the frame unless the display scales).
    int getWindowWidth() const;
    int getWindowHeight() const;

    bool isFullscreen() const;
    // Desktop fullscreen or back to the window it was; false (with a message) when the system refuses.
    // A headless view has no window to change and stays as it is.
    bool setFullscreen(bool fullscreen);

    SDL_Window* getWindow() const { return m_window; }
    SDL_Renderer* getSDLRenderer() const { return m_renderer; }

private:
    View() = default;
    bool createWindow(int width, int height, bool fullscreen);
    // Once the window manager has framed the window, shrinks it again if the frame pushes it off the
    // usable area.
    void fitFrameIntoUsableArea(int requestedWidth, int requestedHeight);

    std::string m_title;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};

} // namespace engine
