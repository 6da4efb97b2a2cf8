/*
 * Sorts SDL events by type and forwards them to the director's event dispatcher or to the attached
 * text field. Pointer positions take two steps: window points or normalised finger coordinates
 * become drawable pixels, then fit() turns those into design units. A touch is remembered from
 * press to release in m_mouseDown or m_fingers, so moves and releases pass on only for touches
 * that began here, and cancelAllTouches can end them at their last place. Until setWindowGeometry
 * supplies the real sizes, each side counts as 1.
 */
#include "engine/platform/InputMapper.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextFieldTTF.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

namespace engine {

namespace {

EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

} // namespace

// Sizes are raised to at least 1 because windowPointToPixel divides by the window's sides.
void InputMapper::setWindowGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    m_windowWidth = std::max(1, windowWidth);
    m_windowHeight = std::max(1, windowHeight);
    m_pixelWidth = std::max(1, pixelWidth);
    m_pixelHeight = std::max(1, pixelHeight);
}

// Built anew on each call, so a changed geometry or design resolution applies from the next event
// on.
ViewportFit InputMapper::fit() const {
    return ViewportFit(Size(static_cast<float>(m_pixelWidth), static_cast<float>(m_pixelHeight)),
                       Director::getInstance()->getDesignResolutionSize());
}

// With a window 800 points wide and 1600 pixels across, x = 100 becomes 100 * 1600 / 800 = 200.
Vec2 InputMapper::windowPointToPixel(float x, float y) const {
    return {x * static_cast<float>(m_pixelWidth) / static_cast<float>(m_windowWidth),
            y * static_cast<float>(m_pixelHeight) / static_cast<float>(m_windowHeight)};
}

// SDL gives finger positions as fractions of the window, so the window's size in points plays no
// part: 0.5 of 1600 pixels is 800.
Vec2 InputMapper::fingerToPixel(float x, float y) const {
    return {x * static_cast<float>(m_pixelWidth), y * static_cast<float>(m_pixelHeight)};
}

// Returns the id a finger already holds. An unknown finger gets -1, or with create the lowest id
// not in use: while 1 and 3 are taken, the next finger gets 2.
int InputMapper::touchIdForFinger(SDL_TouchID device, SDL_FingerID finger, bool create) {
    const auto key = std::make_pair(device, finger);
    const auto found = m_fingers.find(key);
    if (found != m_fingers.end()) {
        return found->second.first;
    }
    if (!create) {
        return -1;
    }
    std::set<int> used;
    for (const auto& entry : m_fingers) {
        used.insert(entry.second.first);
    }
    int id = 1;
    while (used.count(id) > 0) {
        ++id;
    }
    // The location is a placeholder until the caller stores the real one.
    m_fingers[key] = {id, Vec2()};
    return id;
}

bool InputMapper::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also report synthetic mouse events; the finger events already carry them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            m_mouseDown) {
            return false;
        }
        {
            // A press on a bar around the design area touches nothing.
            const std::optional<Vec2> pressed = fit().designPointAt(
                windowPointToPixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            // m_mouseDown stays false here, so the motion and release that follow a press on a bar
            // are ignored too.
            if (!pressed) {
                return false;
            }
            m_mouseDown = true;
            m_mouseLocation = *pressed;
        }
        dispatcher().dispatchTouchBegan(0, m_mouseLocation);
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) {
            return false;
        }
        // Unlike the press, a move is not tested against the design area, so a drag that leaves it
        // is still delivered.
        m_mouseLocation = fit().windowToDesign(
            windowPointToPixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        dispatcher().dispatchTouchMoved(0, m_mouseLocation);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !m_mouseDown) {
            return false;
        }
        // Cleared before the dispatch, so a listener that calls cancelAllTouches does not also
        // cancel the touch that is ending.
        m_mouseDown = false;
        m_mouseLocation = fit().windowToDesign(
            windowPointToPixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        dispatcher().dispatchTouchEnded(0, m_mouseLocation);
        return true;
    case SDL_FINGERDOWN: {
        // SDL can mirror the mouse as a touch, which the mouse cases already cover. Motion and
        // release need no such test, since a finger never registered here gets id -1.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            return false;
        }
        const std::optional<Vec2> location =
            fit().designPointAt(fingerToPixel(event.tfinger.x, event.tfinger.y));
        if (!location) {
            return false;
        }
        // An id is assigned only once the location is known to be inside the design area, so a
        // press on a bar takes none.
        const int id = touchIdForFinger(event.tfinger.touchId, event.tfinger.fingerId, true);
        m_fingers[{event.tfinger.touchId, event.tfinger.fingerId}].second = *location;
        dispatcher().dispatchTouchBegan(id, *location);
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = touchIdForFinger(event.tfinger.touchId, event.tfinger.fingerId, false);
        if (id < 0) {
            return false;
        }
        const Vec2 location = fit().windowToDesign(fingerToPixel(event.tfinger.x, event.tfinger.y));
        if (event.type == SDL_FINGERMOTION) {
            m_fingers[{event.tfinger.touchId, event.tfinger.fingerId}].second = location;
            dispatcher().dispatchTouchMoved(id, location);
        } else {
            // Removed before the dispatch, which makes the id free for the next finger; the local
            // id still names the ending touch.
            m_fingers.erase({event.tfinger.touchId, event.tfinger.fingerId});
            dispatcher().dispatchTouchEnded(id, location);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        // Runs on repeats as well, so holding backspace goes on deleting. The first press also
        // reaches the key listeners below.
        if (down && event.key.keysym.sym == SDLK_BACKSPACE) {
            if (TextFieldTTF* field = TextFieldTTF::getAttached()) {
                field->deleteBackward();
            }
        }
        // Held keys repeat as text and backspace, not as new presses.
        if (event.key.repeat == 0) {
            dispatcher().dispatchKey(static_cast<int>(event.key.keysym.sym), down);
        }
        return true;
    }
    // SDL sends button events only for controllers that have been opened, hence the opening as
    // soon as one appears.
    case SDL_CONTROLLERDEVICEADDED:
        // Opened controllers stay open for the run; SDL closes them at shutdown.
        if (SDL_GameControllerOpen(event.cdevice.which) == nullptr) {
            std::fprintf(stderr, "InputMapper: game controller %d cannot be opened (%s)\n",
                         event.cdevice.which, SDL_GetError());
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        dispatcher().dispatchKey(controllerButtonKeyCode(event.cbutton.button),
                                 event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_TEXTINPUT:
        if (TextFieldTTF* field = TextFieldTTF::getAttached()) {
            field->insertText(event.text.text);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void InputMapper::cancelAllTouches() {
    if (m_mouseDown) {
        m_mouseDown = false;
        dispatcher().dispatchTouchCancelled(0, m_mouseLocation);
    }
    // Works on a copy with the member already empty, because a listener may cause m_fingers to
    // change during the loop.
    const auto fingers = m_fingers;
    m_fingers.clear();
    for (const auto& entry : fingers) {
        dispatcher().dispatchTouchCancelled(entry.second.first, entry.second.second);
    }
}

} // namespace engine
