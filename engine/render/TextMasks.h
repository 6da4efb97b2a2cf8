#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;

// The captions of a masks pass in drawing order, each with a colour of its own that survives the
// renderer's blending (a few steps off still decode), so that a pixel of the frame tells whose letter
// lies on top there. Up to 32767 captions.
class TextMasks {
public:
    struct Mask {
        const Node* label = nullptr;
        // Frame pixels the caption's picture may cover: [left, right) x [top, bottom), from the top-left.
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    void clear() { m_masks.clear(); }
    // Adds the caption with the frame pixels it covers and returns the colour its mask is drawn in.
    Color3B add(const Node& label, int left, int top, int right, int bottom);
    const std::vector<Mask>& getMasks() const { return m_masks; }
    // The index of the caption whose colour the pixel shows, or -1 when it shows none.
    int find(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;

private:
    std::vector<Mask> m_masks;
};

} // namespace engine
