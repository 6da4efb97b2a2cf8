#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Changes the target's colour from its colour at the start to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), m_to(color) {}
    bool init() { return true; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_from;
    Color3B m_to;
};

} // namespace engine
