/*
 * All three positions start equal, so getDelta() is zero until moveTo() shifts the current one
 * into previous.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& startLocation)
    : m_id(id), m_startLocation(startLocation), m_previousLocation(startLocation), m_location(startLocation) {
}

void Touch::moveTo(const Vec2& location) {
    m_previousLocation = m_location;
    m_location = location;
}

} // namespace engine
