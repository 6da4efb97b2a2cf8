/*
 * Shows the button task's panel: three controls, a time bar and key hints. A control must first be
 * unlocked; a random draw then makes one unlocked control active, and showing the panel scales the
 * controls up, the active one to its own size. Hiding scales them down and clears the active
 * control. The simple button reports a press through the notification centre, whether it is tapped
 * or triggered by PressSimpleButton.
 */
#include "games/park/reaction/ReactionButtonViewController.h"

#include "app/state/GOD.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/render/Label.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Menu.h"
#include "games/park/reaction/DrivingReactionCondition.h"
#include "games/park/reaction/ReactionCrankButton.h"
#include "games/park/reaction/ReactionGearButton.h"
#include "menus/frame/MenuItemImageSound.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kGearSeconds = 0.6f;
constexpr float kCrankSeconds = 0.5f;
constexpr float kSimpleSeconds = 0.4f;
constexpr float kBarSeconds = 0.7f;
// Rows are fractions of the panel's height: on a panel 400 high the controls sit at 212, the bar
// at 64 and the hints at 18.
constexpr float kControlsRow = 0.53f;
constexpr float kBarRow = 0.16f;
constexpr float kHintRow = 0.045f;

} // namespace

ReactionButtonViewController* ReactionButtonViewController::create() {
    return engine::createAutoreleased<ReactionButtonViewController>();
}

bool ReactionButtonViewController::init() {
    setTexture("buttonReaction_background.png");
    setName("ReactionButtonViewController");
    const engine::Size size = getContentSize();
    const bool story = GOD::Instance()->IsStory();
    m_progressBar = story ? PrecisionViewController::create("precisionProgressBar.png",
                                                            "precisionProgressBar_foreground.png", "")
                          : PrecisionViewController::create("precisionProgressStarBar.png",
                                                            "precisionProgressBarStar_foreground.png", "");
    m_progressBar->setPosition(size.width / 2, size.height * kBarRow);
    // Starts at scale 0, so nothing of the bar is seen until SetButtonsVisible(true) lets it grow.
    m_progressBar->setScale(0);
    addChild(m_progressBar, 2);

    const float row = size.height * kControlsRow;
    // Added at z 0, below the menu at 1, so that the glow shines from behind the button.
    m_simpleGlow = SoundItemSupport::CreateSpriteOrEmpty("glow_big.png");
    m_simpleGlow->setPosition(size.width * 0.2f, row);
    m_simpleGlow->setVisible(false);
    addChild(m_simpleGlow, 0);
    m_simpleButton =
        MenuItemImageSound::create("btn_knopf_normal.png", "btn_knopf_selected.png", [](engine::Ref*) {
            engine::NotificationCenter::getInstance().postNotification(
                DrivingReactionCondition::kSimpleButtonPressed);
        });
    m_simpleButton->setPosition(size.width * 0.2f, row);
    engine::Menu* menu = engine::Menu::create(m_simpleButton);
    menu->setPosition(0, 0);
    addChild(menu, 1);

    m_gearButton = ReactionGearButton::create();
    m_gearButton->setPosition(size.width * 0.5f, row);
    addChild(m_gearButton, 1);
    m_crankButton = ReactionCrankButton::create();
    m_crankButton->setPosition(size.width * 0.8f, row);
    addChild(m_crankButton, 1);

    // The keys that work each control, under it, as on the drive keys' cheat sheet.
    for (auto [keys, x] : {std::pair<const char*, float>{"Enter / K", 0.2f}, {"U / J", 0.5f}, {"C", 0.8f}}) {
        // The order of this list fixes the index of each hint, and UnlockButton relies on it: 0
        // simple, 1 gear, 2 crank.
        m_keyHints.push_back(AddKeyHint(keys, size.width * x));
    }
    // Scale and visibility do separate jobs: visibility is turned on once by UnlockButton, while
    // scale follows the showing and hiding of the panel. A locked control is scaled along with the
    // others but stays unseen.
    for (Button button : {Simple, Gear, Crank}) {
        ControlNode(button)->setScale(0);
        ControlNode(button)->setVisible(false);
    }
    return true;
}

engine::Label* ReactionButtonViewController::AddKeyHint(const char* keys, float x) {
    engine::Label* hint = engine::Label::createWithTTF(keys, "Roboto-Black.ttf", 24);
    hint->setTextColor(engine::Color4B(255, 255, 255, 255));
    hint->enableOutline(engine::Color4B(40, 40, 40, 255), 3);
    hint->setPosition(x, getContentSize().height * kHintRow);
    hint->setVisible(false);
    addChild(hint, 3);
    return hint;
}

engine::Node* ReactionButtonViewController::ControlNode(Button button) const {
    switch (button) {
    case Simple:
        return m_simpleButton;
    case Gear:
        return m_gearButton;
    case Crank:
        return m_crankButton;
    case None:
        break;
    }
    return nullptr;
}

bool ReactionButtonViewController::IsAvailable(Button button) const {
    return std::find(m_availableButtons.begin(), m_availableButtons.end(), button) !=
           m_availableButtons.end();
}

void ReactionButtonViewController::UnlockButton(Button button) {
    engine::Node* control = ControlNode(button);
    // None has no node and is ignored. A second unlock is ignored too, as a duplicate entry would
    // make that control twice as likely to be drawn.
    if (control == nullptr || IsAvailable(button)) {
        return;
    }
    m_availableButtons.push_back(button);
    control->setVisible(true);
    m_keyHints[button == Simple ? 0 : button == Gear ? 1 : 2]->setVisible(true);
}

// Sets all three glows on each call, so the previous control's glow goes out without being
// tracked, and None puts out all of them.
void ReactionButtonViewController::ActivateButton(Button button) {
    m_activeButton = button;
    m_simpleGlow->setVisible(button == Simple);
    m_gearButton->SetGlowVisible(button == Gear);
    m_crankButton->SetGlowVisible(button == Crank);
}

ReactionButtonViewController::Button ReactionButtonViewController::ActivateRandomButton() {
    if (m_availableButtons.empty()) {
        ActivateButton(None);
        return None;
    }
    // lrand48 gives no negative numbers, so the remainder is a valid index; the empty list, which
    // would divide by zero, has returned above. With three controls unlocked, a draw of 7 gives
    // index 1, the second one unlocked.
    const Button chosen = m_availableButtons[static_cast<std::size_t>(lrand48()) % m_availableButtons.size()];
    ActivateButton(chosen);
    return chosen;
}

void ReactionButtonViewController::ScaleControl(engine::Node* control, float seconds, float scale,
                                                bool visible) {
    // Showing and hiding can follow each other before a bounce has ended. Without this stop, the
    // old and the new scaling would run together on the same node.
    control->stopAllActions();
    if (visible) {
        control->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(seconds, scale)));
    } else {
        control->runAction(engine::EaseBounceIn::create(engine::ScaleTo::create(seconds, 0.0f)));
    }
}

void ReactionButtonViewController::SetButtonsVisible(bool visible) {
    m_shown = visible;
    const auto scaleOf = [this](Button button) {
        // Read at the moment of the call, so a control activated while the panel is already shown
        // gets its glow at once but its larger size only at the next call.
        return m_activeButton == button ? kActiveScale : kIdleScale;
    };
    ScaleControl(m_gearButton, kGearSeconds, scaleOf(Gear), visible);
    ScaleControl(m_crankButton, kCrankSeconds, scaleOf(Crank), visible);
    ScaleControl(m_simpleButton, kSimpleSeconds, scaleOf(Simple), visible);
    ScaleControl(m_progressBar, kBarSeconds, kBarScale, visible);
    if (!visible) {
        // Comes after the scaling and puts out the glow at once, while the controls are still
        // shrinking. From here on GetActiveButton no longer names the finished task's control.
        ActivateButton(None);
    }
}

void ReactionButtonViewController::SetPercentage(float fraction) {
    m_progressBar->setPercentage(fraction);
}

void ReactionButtonViewController::PressSimpleButton() {
    // Gives a press from code the same limits as a tap: the button must be unlocked and the panel
    // shown. activate() then runs the menu item's callback, which posts the notification.
    if (IsAvailable(Simple) && m_shown) {
        m_simpleButton->activate();
    }
}
