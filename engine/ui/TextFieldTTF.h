#pragma once

#include "engine/render/Label.h"

#include <functional>
#include <string>

namespace engine {

class EventListenerTouchOneByOne;

// An editable label. A touch inside attaches it to the keyboard (SDL text input), a touch outside
// detaches it. The platform loop hands typed text to the attached field through insertText and the
// backspace key through deleteBackward. Every character is accepted; deleting removes one whole
// UTF-8 character. The callbacks run after the text changed, so the owner can refit the font size.
// While the text is empty the placeholder shows in the placeholder colour.
class TextFieldTTF : public Label {
public:
    using TextCallback = std::function<void(TextFieldTTF* sender, const std::string& text)>;

    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontFile,
                                                  float fontSize);
    ~TextFieldTTF() override;

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_input; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setTextColor(const Color4B& colour) override;
    void setPlaceHolderColor(const Color4B& colour);

    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const { return getAttached() == this; }
    // The field the keyboard currently types into, or nullptr.
    static TextFieldTTF* getAttached();

    void insertText(const std::string& text);
    void deleteBackward();
    void setOnInsertText(TextCallback callback) { m_onInsert = std::move(callback); }
    void setOnDeleteBackward(TextCallback callback) { m_onDelete = std::move(callback); }

    void onEnter() override;
    void onExit() override;

private:
    void showText();

    std::string m_input;
    std::string m_placeholder;
    Color4B m_inputColor{255, 255, 255, 255};
    Color4B m_placeholderColor{128, 128, 128, 255};
    TextCallback m_onInsert;
    TextCallback m_onDelete;
    EventListenerTouchOneByOne* m_listener = nullptr;
};

} // namespace engine
