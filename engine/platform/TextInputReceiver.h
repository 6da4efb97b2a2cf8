#pragma once

#include <string>

namespace engine {

// What a text field offers the keyboard: typed text arrives as UTF-8, backspace as deleteBackward.
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
};

} // namespace engine
