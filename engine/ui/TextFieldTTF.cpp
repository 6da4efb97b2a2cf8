/*
 * Keeps the typed text and the placeholder apart and hands the Label base whichever should show,
 * so the base's string is only what is on screen. One shared pointer names the field that receives
 * typing; attachWithIME and detachWithIME move it and start or stop SDL text input with it.
 * Between onEnter and onExit a touch listener drives those two calls. Edits change m_input first,
 * then redraw, then run the callback.
 */
#include "engine/ui/TextFieldTTF.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Director.h"

#include <SDL.h>

namespace engine {

namespace {

// Returned by reference, so attaching and detaching can assign to the one shared pointer.
TextFieldTTF*& attachedField() {
    static TextFieldTTF* field = nullptr;
    return field;
}

} // namespace

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontFile,
                                                     float fontSize) {
    TextFieldTTF* field = createAutoreleased<TextFieldTTF>();
    field->setFontFile(fontFile);
    field->setFontSize(fontSize);
    field->setDimensions(dimensions.width, dimensions.height);
    field->setHorizontalAlignment(alignment);
    field->setVerticalAlignment(TextVAlignment::CENTER);
    field->m_placeholder = placeholder;
    field->showText();
    return field;
}

// The shared pointer must not outlive its field. Other fields can be destroyed without stopping
// the keyboard.
TextFieldTTF::~TextFieldTTF() {
    if (attachedField() == this) {
        detachWithIME();
    }
}

void TextFieldTTF::setString(const std::string& text) {
    m_input = text;
    showText();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    m_placeholder = placeholder;
    showText();
}

void TextFieldTTF::setTextColor(const Color4B& colour) {
    m_inputColor = colour;
    showText();
}

void TextFieldTTF::setPlaceHolderColor(const Color4B& colour) {
    m_placeholderColor = colour;
    showText();
}

// Each setter and each edit ends here. The calls name Label explicitly because this class's own
// setString and setTextColor call showText again and would recurse without end.
void TextFieldTTF::showText() {
    const bool empty = m_input.empty();
    Label::setTextColor(empty ? m_placeholderColor : m_inputColor);
    Label::setString(empty ? m_placeholder : m_input);
}

TextFieldTTF* TextFieldTTF::getAttached() {
    return attachedField();
}

bool TextFieldTTF::attachWithIME() {
    TextFieldTTF*& attached = attachedField();
    // Taking over from another field only swaps the pointer; that field gets no call of its own.
    if (attached != this) {
        attached = this;
        SDL_StartTextInput();
    }
    return true;
}

bool TextFieldTTF::detachWithIME() {
    TextFieldTTF*& attached = attachedField();
    // A field that is not attached leaves the keyboard to the one that is, so onExit and outside
    // touches can call this at any time.
    if (attached != this) {
        return false;
    }
    attached = nullptr;
    SDL_StopTextInput();
    return true;
}

void TextFieldTTF::insertText(const std::string& text) {
    if (text.empty()) {
        return;
    }
    m_input += text;
    showText();
    if (m_onInsert) {
        m_onInsert(this, text);
    }
}

void TextFieldTTF::deleteBackward() {
    if (m_input.empty()) {
        return;
    }
    const std::string kept = Utf8::dropLast(m_input);
    // This relies on the kept text being a prefix of m_input: with "ab", "a" is kept and the
    // substring from index 1 gives "b" for the callback.
    const std::string removed = m_input.substr(kept.size());
    m_input = kept;
    showText();
    if (m_onDelete) {
        m_onDelete(this, removed);
    }
}

void TextFieldTTF::onEnter() {
    Label::onEnter();
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->onTouchBegan = [this](Touch* touch, Event*) {
        // In node space the field spans from (0, 0) to its content size, and points on the edges
        // count as inside.
        const Vec2 local = convertToNodeSpace(touch->getLocation());
        const Size& size = getContentSize();
        const bool inside =
            local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
        if (inside) {
            attachWithIME();
        } else {
            detachWithIME();
        }
        return inside;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void TextFieldTTF::onExit() {
    // The listener's lambda captures this field, so it goes when the field leaves the scene.
    if (m_listener != nullptr) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener = nullptr;
    }
    detachWithIME();
    Label::onExit();
}

} // namespace engine
