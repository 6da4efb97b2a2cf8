#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Fades the target from its opacity at the start to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}
    bool init() { return true; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t m_from = 255;
    std::uint8_t m_to;
};

} // namespace engine
