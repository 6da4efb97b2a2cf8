/*
 * Holds a non-owning pointer to the receiver with the keyboard focus and switches SDL text input
 * along with it, leaving SDL alone while its video subsystem is not running.
 */
#include "engine/platform/TextInput.h"

#include <SDL.h>

namespace engine {

TextInput& TextInput::getInstance() {
    static TextInput instance;
    return instance;
}

void TextInput::attach(TextInputReceiver* receiver) {
    m_receiver = receiver;
    if (receiver && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StartTextInput();
    }
}

void TextInput::detach(TextInputReceiver* receiver) {
    if (receiver == nullptr || receiver != m_receiver) {
        return;
    }
    m_receiver = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
}

} // namespace engine
