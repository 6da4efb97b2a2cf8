#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/ViewportFit.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

namespace engine {

// Turns SDL input events into the engine's touches and keys: the left mouse button is touch 0, every
// finger on a touch screen another touch id (the lowest free one from 1), keys go to the event
// dispatcher and typed text to the focused text field. Window coordinates become design units through
// the fit of the design area into the window; a touch that starts on a bar around it touches nothing.
class InputMapper {
public:
    // The window's size in screen points and its drawable size in pixels (different on high-DPI).
    void setWindowGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Game-controller buttons reach key listeners as these codes: beyond every SDL key code, one
    // per SDL_GameControllerButton.
    static constexpr int kControllerButtonBase = 0x7F000000;
    static constexpr int controllerButtonKeyCode(int button) { return kControllerButtonBase + button; }

    // True when the event was input and has been delivered.
    bool handle(const SDL_Event& event);
    // Ends every touch that is down, at its last place (the window went away under the finger).
    void cancelAllTouches();

private:
    // The design area in the drawable pixels, as the application fits it (same sizes, same fit).
    ViewportFit fit() const;
    Vec2 windowPointToPixel(float x, float y) const;
    Vec2 fingerToPixel(float x, float y) const;
    int touchIdForFinger(SDL_TouchID device, SDL_FingerID finger, bool create);

    int m_windowWidth = 1;
    int m_windowHeight = 1;
    int m_pixelWidth = 1;
    int m_pixelHeight = 1;
    bool m_mouseDown = false;
    Vec2 m_mouseLocation;
    // Engine touch id and last design location of every finger that is down.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::pair<int, Vec2>> m_fingers;
};

} // namespace engine
