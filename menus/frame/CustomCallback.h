#pragma once

// How pop-ups, overlays and conditions report back to the scene that opened them.
class CustomCallback {
public:
    virtual ~CustomCallback() = default;
    // The single OK / confirm button was pressed.
    virtual void CustomCallbackCall() {}
    // A decision button was pressed: 1 = yes, 2 = no.
    virtual void CustomCallbackCallButtonPressed(int button) {}
};
