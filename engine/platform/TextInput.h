#pragma once

namespace engine {

class TextInputReceiver;

// The keyboard focus for text entry: at most one receiver at a time gets the platform's text
// input. Attaching starts SDL text input (the on-screen keyboard where there is one), detaching the
// focused receiver stops it. Main thread only.
class TextInput {
public:
    static TextInput& getInstance();

    void attach(TextInputReceiver* receiver);
    // Only the focused receiver can detach itself; a stale detach of a replaced field does nothing.
    void detach(TextInputReceiver* receiver);
    TextInputReceiver* getReceiver() const { return m_receiver; }

private:
    TextInput() = default;
    TextInputReceiver* m_receiver = nullptr;
};

} // namespace engine
