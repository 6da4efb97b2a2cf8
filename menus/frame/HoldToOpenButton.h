#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class DrawNode;
class Touch;
} // namespace engine

// A round button that acts only after it has been held down for a while, a ring filling around it
// as it is held: a way in for parents that a young child does not take by chance. Letting go early
// empties the ring and does nothing.
class HoldToOpenButton : public engine::Node {
public:
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kRadius = 42.0f;

    static HoldToOpenButton* create(const std::string& caption, std::function<void()> onHeld);
    HoldToOpenButton(std::string caption, std::function<void()> onHeld)
        : m_caption(std::move(caption)), m_onHeld(std::move(onHeld)) {}
    bool init() override;
    void update(float dt) override;
    void onExit() override;

    // 0 while not held, up to 1 when the action runs.
    float GetProgress() const { return m_held / kHoldSeconds; }
    bool IsHeld() const { return m_holding; }

private:
    bool Contains(const engine::Touch* touch) const;
    void Release();
    void DrawRing();

    std::string m_caption;
    std::function<void()> m_onHeld;
    engine::DrawNode* m_ring = nullptr;
    bool m_holding = false;
    float m_held = 0.0f;
};
