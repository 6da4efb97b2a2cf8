#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by a displacement from where it is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}
    bool init() { return true; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    const Vec2& getStart() const { return m_start; }
    void setDelta(const Vec2& delta) { m_delta = delta; }

private:
    Vec2 m_start;
    Vec2 m_delta;
};

} // namespace engine
