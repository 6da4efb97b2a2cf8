#pragma once

#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class Label;
}
class MenuItemImageSound;
class PrecisionViewController;
class ReactionCrankButton;
class ReactionGearButton;

// The button panel at the bottom of the reaction game: the push button, the lever and the crank,
// the glow on the control to work, and the bar of the time left. It pops up for a button task and
// shrinks away after it; a control the level does not offer stays hidden.
class ReactionButtonViewController : public engine::Sprite {
public:
    enum Button { None = -1, Simple = 0, Crank = 1, Gear = 2 };
    static constexpr float kActiveScale = 1.0f;
    static constexpr float kIdleScale = 0.75f;
    static constexpr float kBarScale = 1.3f;

    static ReactionButtonViewController* create();
    bool init() override;

    void UnlockButton(Button button);
    void ActivateButton(Button button);
    // Lights one available control, chosen at random; None when there is none.
    Button ActivateRandomButton();
    void SetButtonsVisible(bool visible);
    void SetPercentage(float fraction);
    // Works the push button as a tap would (keys, controllers, scripts); only while it is offered.
    void PressSimpleButton();

    Button GetActiveButton() const { return m_activeButton; }
    bool IsAvailable(Button button) const;
    bool IsShown() const { return m_shown; }
    MenuItemImageSound* GetSimpleButton() const { return m_simpleButton; }
    ReactionGearButton* GetGearButton() const { return m_gearButton; }
    ReactionCrankButton* GetCrankButton() const { return m_crankButton; }
    PrecisionViewController* GetProgressBar() const { return m_progressBar; }
    engine::Sprite* GetSimpleGlow() const { return m_simpleGlow; }

private:
    engine::Node* ControlNode(Button button) const;
    engine::Label* AddKeyHint(const char* keys, float x);
    void ScaleControl(engine::Node* control, float seconds, float scale, bool visible);

    PrecisionViewController* m_progressBar = nullptr;
    MenuItemImageSound* m_simpleButton = nullptr;
    engine::Sprite* m_simpleGlow = nullptr;
    ReactionGearButton* m_gearButton = nullptr;
    ReactionCrankButton* m_crankButton = nullptr;
    std::vector<engine::Label*> m_keyHints;
    Button m_activeButton = None;
    std::vector<Button> m_availableButtons;
    bool m_shown = false;
};
