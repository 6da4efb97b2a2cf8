#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse, id 0) in design units: where it is, where it was at the previous report
// and where it went down.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& startLocation);

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previousLocation; }
    const Vec2& getStartLocation() const { return m_startLocation; }
    Vec2 getDelta() const { return m_location - m_previousLocation; }
    // A new report: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int m_id;
    Vec2 m_startLocation;
    Vec2 m_previousLocation;
    Vec2 m_location;
};

} // namespace engine
