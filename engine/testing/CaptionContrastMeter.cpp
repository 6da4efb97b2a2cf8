/*
 * Measures caption contrast by comparing two drawings of the same frame pixel by pixel. The first,
 * without text, gives the background; the second, with captions as masks, tells which caption owns
 * each pixel. For every owned pixel the letter's colour is computed from the label and blended
 * over that background, not read from the screen. Each label's ratios are then reduced to one low
 * value, so both drawings must show the same moment and have the same size.
 */
#include "engine/testing/CaptionContrastMeter.h"

#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/testing/ContrastRatio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Fewer letter pixels on top than this: the caption is covered, not shown.
constexpr int kFewestPixels = 8;

struct Frame {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;

    // Four bytes a pixel, row after row: in a frame 100 wide, (3, 2) is pixel 203 and starts at
    // byte 812. There is no bounds check, so callers clamp x and y first.
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Leaves the renderer in the given pass; measure() sets it back to Shown.
bool drawAndRead(Renderer& renderer, TextPass pass, const std::function<void()>& drawFrame, Frame& frame) {
    renderer.setTextPass(pass);
    drawFrame();
    return renderer.readPixels(frame.rgba, frame.width, frame.height);
}

// A letter's colour as drawn: the label's colour tinted by what cascades onto it, faded by the opacity.
struct Ink {
    Color3B colour;
    double alpha = 1.0;

    Ink(const Color4B& own, const Label& label) {
        const Color3B tint = label.getDisplayedColor();
        // Whole-number scaling that rounds down: 200 tinted by 128 gives 25600 / 255 = 100.
        colour = Color3B(static_cast<std::uint8_t>(own.r * tint.r / 255),
                         static_cast<std::uint8_t>(own.g * tint.g / 255),
                         static_cast<std::uint8_t>(own.b * tint.b / 255));
        alpha = own.a / 255.0 * label.getDisplayedOpacity() / 255.0;
    }

    Color3B over(const Color3B& background) const {
        const auto mix = [this](std::uint8_t ink, std::uint8_t behind) {
            // Black ink at alpha 0.2 over white gives 255 * 0.8 = 204.
            return static_cast<std::uint8_t>(std::lround(ink * alpha + behind * (1.0 - alpha)));
        };
        return Color3B(mix(colour.r, background.r), mix(colour.g, background.g), mix(colour.b, background.b));
    }
};

double letterContrast(const Label& label, const Color3B& background) {
    const Color3B fill = Ink(label.getTextColor(), label).over(background);
    if (!label.hasOutline()) {
        return contrastRatio(fill, background);
    }
    const Color3B edge = Ink(label.getOutlineColor(), label).over(background);
    // White letters with an opaque black outline on white score 21 through the edge, though the
    // fill alone would score 1.
    return std::max(contrastRatio(edge, background), contrastRatio(fill, edge));
}

} // namespace

std::vector<CaptionContrastMeter::Reading>
CaptionContrastMeter::measure(Renderer& renderer, const std::function<void()>& drawFrame) {
    Frame behind;
    Frame masks;
    // When the first pass cannot be read back, the second is not drawn.
    const bool read = drawAndRead(renderer, TextPass::Hidden, drawFrame, behind) &&
                      drawAndRead(renderer, TextPass::Masks, drawFrame, masks);
    // Taken before the next draw, so the loop below works with the masks that belong to the pixels
    // just read.
    const TextMasks drawn = renderer.getTextMasks();
    // Done before the early return, so normal text comes back even when reading failed.
    renderer.setTextPass(TextPass::Shown);
    drawFrame();
    std::vector<Reading> readings;
    if (!read || behind.width != masks.width || behind.height != masks.height) {
        return readings;
    }
    std::vector<double> ratios;
    for (std::size_t index = 0; index < drawn.getMasks().size(); ++index) {
        const TextMasks::Mask& mask = drawn.getMasks()[index];
        const auto* label = dynamic_cast<const Label*>(mask.label);
        if (label == nullptr) {
            continue;
        }
        ratios.clear();
        // A mask may reach beyond the frame, so its box is cut to it; right and bottom are
        // exclusive.
        for (int y = std::max(0, mask.top); y < std::min(masks.height, mask.bottom); ++y) {
            for (int x = std::max(0, mask.left); x < std::min(masks.width, mask.right); ++x) {
                const std::uint8_t* shown = masks.at(x, y);
                // The pixel's colour has to lead back to this very mask; one covered by another
                // caption or by a later drawing does not count.
                if (drawn.find(shown[0], shown[1], shown[2]) != static_cast<int>(index)) {
                    continue;
                }
                const std::uint8_t* back = behind.at(x, y);
                ratios.push_back(letterContrast(*label, Color3B(back[0], back[1], back[2])));
            }
        }
        if (ratios.size() < static_cast<std::size_t>(kFewestPixels)) {
            continue;
        }
        // With 250 pixels this is the 26th lowest ratio, so at least 225 pixels reach it; with 8
        // or 9 it is the lowest. nth_element reorders the list, which is harmless as it is cleared
        // for the next mask.
        const auto tenth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10);
        std::nth_element(ratios.begin(), tenth, ratios.end());
        readings.push_back(Reading{label, *tenth, static_cast<int>(ratios.size())});
    }
    return readings;
}

} // namespace engine
