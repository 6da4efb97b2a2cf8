#pragma once

#include <string>

namespace engine {
class Node;
}

// Speaks what a screen asks, for children who cannot read yet: the screen's clip plays once on the
// music track, the one the narration volume sets, so that it stops the clip before it and a story
// animation's speech stops it. A screen's clip stops when the screen leaves. Silent, and no error, at
// narration volume 0 and without a sound device; a missing clip is one line on the terminal.
class ScreenNarration {
public:
    static void Speak(const engine::Node* screen, const std::string& clip);
    // Stops the screen's clip if it is the one speaking.
    static void StopFor(const engine::Node* screen);

    // The screen that spoke last and has not left since, and its clip; nullptr and empty when none.
    static const engine::Node* Speaker();
    static const std::string& SpokenClip();
};
