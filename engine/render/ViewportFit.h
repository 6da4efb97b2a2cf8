#pragma once

#include "engine/base/Geometry.h"

#include <optional>

namespace engine {

// Where the design area goes in a window: scaled by one factor on both axes so that all of it shows,
// centred, with bars (letterbox above and below, pillarbox left and right) over the rest. Window
// pixels have y down from the top-left corner, design units y up from the bottom-left.
class ViewportFit {
public:
    // A whole pixel rectangle of the window.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const PixelRect& other) const {
            return x == other.x && y == other.y && width == other.width && height == other.height;
        }
    };

    // An empty window or design gives the window itself, one pixel per design unit.
    ViewportFit(const Size& windowPixels, const Size& design);

    const Size& getWindowSize() const { return m_window; }
    const Size& getDesignSize() const { return m_design; }
    // The design area in window pixels, exact (fractional where the scale makes it so).
    const Rect& getViewport() const { return m_viewport; }
    // The whole pixels the design area is drawn into: its edges rounded to the nearest pixel.
    PixelRect getPixelViewport() const;
    // Window pixels per design unit.
    float getScale() const { return m_scale; }
    // True when some of the window lies outside the design area.
    bool hasBars() const;

    // The design point under a window pixel; nothing on a bar.
    std::optional<Vec2> designPointAt(const Vec2& windowPixel) const;
    // Any window point in design units, also outside the design area (a drag that left it).
    Vec2 windowToDesign(const Vec2& windowPixel) const;
    Vec2 designToWindow(const Vec2& designPoint) const;

private:
    Size m_window;
    Size m_design;
    Rect m_viewport;
    float m_scale = 1.0f;
};

} // namespace engine
