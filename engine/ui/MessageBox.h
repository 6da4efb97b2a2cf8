#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {

class EventListenerTouchOneByOne;

// An in-game modal box: a dimmed screen, a panel with a title, an optional message and an OK
// button. It lies on top of the running scene and swallows every touch but those on OK, which
// closes it. Names for scripted taps: the box "MessageBox", the button "MessageBoxOK".
class MessageBox : public Layer {
public:
    static constexpr int Z_ORDER = 1000000;

    // nullptr (with a message on stderr) when no scene is running.
    static MessageBox* show(const std::string& title, const std::string& message);

    MessageBox(std::string title, std::string message);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void close();

    const std::string& getTitle() const { return m_title; }
    const std::string& getMessage() const { return m_message; }

private:
    std::string m_title;
    std::string m_message;
    EventListenerTouchOneByOne* m_listener = nullptr;
};

} // namespace engine
