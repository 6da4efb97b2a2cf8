#pragma once

#include "engine/scene/Node.h"

class ReactionButtonViewController;

// Desktop play of the button panel, beside the drive keys: the keys and game-controller buttons work
// the on-screen controls, so the child sees what they do.
//   Enter, K, pad A: the push button; U, pad left shoulder: lever up; J, pad right shoulder: lever
//   down; C or pad right held: the crank turns clockwise at a steady rate.
class ReactionKeyControl : public engine::Node {
public:
    static constexpr float kCrankDegreesPerSecond = 360.0f;

    static ReactionKeyControl* create(ReactionButtonViewController* panel);
    explicit ReactionKeyControl(ReactionButtonViewController* panel) : m_panel(panel) {}
    bool init() override;
    void update(float dt) override;

    void KeyPressed(int keyCode);
    void KeyReleased(int keyCode);
    bool IsCranking() const { return m_cranking; }

private:
    ReactionButtonViewController* m_panel;
    bool m_cranking = false;
};
