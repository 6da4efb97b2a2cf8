#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target from its scale at the start to the given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), m_toX(scaleX), m_toY(scaleY) {}
    bool init() { return true; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_fromX = 1.0f;
    float m_fromY = 1.0f;
    float m_toX;
    float m_toY;
};

} // namespace engine
