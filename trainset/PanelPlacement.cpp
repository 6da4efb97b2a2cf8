#include "trainset/PanelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// Each smaller try is this share of the one before.
constexpr float kShrinkStep = 0.95f;

} // namespace

bool PanelPlacement::IsFree(const engine::Rect& box) const {
    constexpr float kSliver = 0.01f; // rounding at the area's edges is no overlap
    if (box.getMinX() < m_area.getMinX() - kSliver || box.getMaxX() > m_area.getMaxX() + kSliver ||
        box.getMinY() < m_area.getMinY() - kSliver || box.getMaxY() > m_area.getMaxY() + kSliver) {
        return false;
    }
    for (const engine::Rect& taken : m_boxes) {
        const engine::Rect kept(taken.getMinX() - m_gap + kSliver, taken.getMinY() - m_gap + kSliver,
                                taken.size.width + 2 * m_gap - 2 * kSliver,
                                taken.size.height + 2 * m_gap - 2 * kSliver);
        if (kept.intersectsRect(box)) {
            return false;
        }
    }
    return true;
}

PanelPlacement::Fit PanelPlacement::Place(engine::Size size, float largest, float smallest,
                                          engine::Vec2 preferred) const {
    for (float scale = largest;; scale = std::max(scale * kShrinkStep, smallest)) {
        const float width = size.width * scale;
        const float height = size.height * scale;
        // A free place can always slide until it touches an edge of the area or a box on each axis,
        // so those are the places to try, besides the preferred one itself.
        std::vector<float> lefts = {preferred.x - width / 2, m_area.getMinX(), m_area.getMaxX() - width};
        std::vector<float> bottoms = {preferred.y - height / 2, m_area.getMinY(), m_area.getMaxY() - height};
        for (const engine::Rect& taken : m_boxes) {
            lefts.push_back(taken.getMinX() - m_gap - width);
            lefts.push_back(taken.getMaxX() + m_gap);
            bottoms.push_back(taken.getMinY() - m_gap - height);
            bottoms.push_back(taken.getMaxY() + m_gap);
        }
        Fit best;
        float bestDistance = 0.0f;
        for (const float left : lefts) {
            for (const float bottom : bottoms) {
                if (!IsFree(engine::Rect(left, bottom, width, height))) {
                    continue;
                }
                const engine::Vec2 centre(left + width / 2, bottom + height / 2);
                const float distance = std::hypot(centre.x - preferred.x, centre.y - preferred.y);
                if (!best.fits || distance < bestDistance) {
                    best = Fit{true, centre, scale};
                    bestDistance = distance;
                }
            }
        }
        if (best.fits || scale <= smallest) {
            return best;
        }
    }
}
