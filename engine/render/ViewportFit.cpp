/*
 * Fits a design area into a window with one scale and converts points both ways. The constructor
 * fixes the scale and viewport that the other methods read.
 */
#include "engine/render/ViewportFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bars thinner than this are rounding, not bars.
constexpr float kBarEpsilon = 0.5f;

} // namespace

ViewportFit::ViewportFit(const Size& windowPixels, const Size& design)
    : m_window(windowPixels), m_design(design) {
    if (m_window.width <= 0.0f || m_window.height <= 0.0f || m_design.width <= 0.0f ||
        m_design.height <= 0.0f) {
        // The scale stays 1 here, so the conversions never divide by zero.
        m_design = m_window;
        m_viewport = Rect(Vec2::ZERO, m_window);
        return;
    }
    // The smaller ratio lets both axes fit: 1024 x 768 in 1920 x 1080 gives 1.40625, a 1440 x 1080
    // area and 240-pixel bars on each side.
    m_scale = std::min(m_window.width / m_design.width, m_window.height / m_design.height);
    const Size drawn(m_design.width * m_scale, m_design.height * m_scale);
    m_viewport = Rect((m_window.width - drawn.width) * 0.5f, (m_window.height - drawn.height) * 0.5f,
                      drawn.width, drawn.height);
}

ViewportFit::PixelRect ViewportFit::getPixelViewport() const {
    const long left = std::lround(m_viewport.getMinX());
    const long top = std::lround(m_viewport.getMinY());
    // Edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
    const long right = std::lround(m_viewport.getMaxX());
    const long bottom = std::lround(m_viewport.getMaxY());
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

bool ViewportFit::hasBars() const {
    return m_viewport.size.width < m_window.width - kBarEpsilon ||
           m_viewport.size.height < m_window.height - kBarEpsilon;
}

std::optional<Vec2> ViewportFit::designPointAt(const Vec2& windowPixel) const {
    if (!m_viewport.containsPoint(windowPixel)) {
        return std::nullopt;
    }
    return windowToDesign(windowPixel);
}

Vec2 ViewportFit::windowToDesign(const Vec2& windowPixel) const {
    // The y axis flips: in the 1920 x 1080 example, pixel (960, 540) becomes design point (512,
    // 384).
    return {(windowPixel.x - m_viewport.getMinX()) / m_scale,
            m_design.height - (windowPixel.y - m_viewport.getMinY()) / m_scale};
}

Vec2 ViewportFit::designToWindow(const Vec2& designPoint) const {
    return {m_viewport.getMinX() + designPoint.x * m_scale,
            m_viewport.getMinY() + (m_design.height - designPoint.y) * m_scale};
}

} // namespace engine
