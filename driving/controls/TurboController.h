#pragma once

#include "engine/render/Sprite.h"

namespace engine {
class Touch;
} // namespace engine

// The turbo button: turbo is on exactly while a finger rests on it.
class TurboController : public engine::Sprite {
public:
    static TurboController* create();
    bool init() override;

    bool GetTurboEnabled() const { return m_turboEnabled; }

private:
    bool inside(const engine::Touch& touch) const;

    bool m_turboEnabled = false;
};
