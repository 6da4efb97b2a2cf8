#pragma once

#include "engine/base/Geometry.h"

#include <vector>

// Where a panel fits on the screen beside boxes it must not cover (a pop-up, the buttons around it):
// as large as it may be, and of the places of that size the one nearest where it would rather be.
class PanelPlacement {
public:
    struct Fit {
        bool fits = false;
        engine::Vec2 centre;
        float scale = 0.0f;
    };

    // area: where the panel may lie; gap: kept between it and every box.
    PanelPlacement(engine::Rect area, std::vector<engine::Rect> boxes, float gap)
        : m_area(area), m_boxes(std::move(boxes)), m_gap(gap) {}

    // The panel of the given size at the largest scale from largest down to smallest that leaves
    // every box clear, centred as near the preferred point as that scale allows; no fit when it
    // covers a box even at the smallest scale.
    Fit Place(engine::Size size, float largest, float smallest, engine::Vec2 preferred) const;

private:
    bool IsFree(const engine::Rect& box) const;

    engine::Rect m_area;
    std::vector<engine::Rect> m_boxes;
    float m_gap;
};
