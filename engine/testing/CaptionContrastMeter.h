#pragma once

#include <functional>
#include <vector>

namespace engine {

class Label;
class Renderer;

// How well each caption of a frame stands out from what lies behind it. The frame is drawn once
// without any text, which shows the background of every letter, and once with each caption as a
// solid mask of its own colour, which shows the letter pixels that are on top; a caption covered by
// something drawn later loses those pixels. A letter's colour is the label's own, faded by its opacity
// over that background. An outlined caption counts as standing out where either its outline stands
// out from the background or its fill from its outline: the outline is the letters' edge then.
class CaptionContrastMeter {
public:
    struct Reading {
        const Label* label = nullptr;
        // The contrast ratio (1 to 21) that nine in ten of its visible letter pixels reach, so that a
        // stray line behind a word does not count but a word half over a light patch does.
        double ratio = 21.0;
        // Its letter pixels on top in the frame.
        int pixels = 0;
    };

    // drawFrame draws the current frame on the renderer, no time passing; it is called for the two
    // passes and once more, so that the frame shows as before. Captions with fewer than a few
    // visible letter pixels are left out; empty when the frame cannot be read back.
    static std::vector<Reading> measure(Renderer& renderer, const std::function<void()>& drawFrame);
};

} // namespace engine
