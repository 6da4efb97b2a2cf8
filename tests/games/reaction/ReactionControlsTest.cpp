/*
 * Checks the push button, lever and crank of the reaction panel, by finger and by key. Touches and
 * keys go in through the director's event dispatcher, and what the controls post is caught by
 * notification observers and collected in the fixture. The tests compare those collected values,
 * along with the scales and glows of the panel. A control has to be unlocked before it can be
 * used, and the panel raised before the push button answers.
 */
#include "tests/games/reaction/ReactionTest.h"

#include "engine/platform/InputMapper.h"
#include "games/park/reaction/ReactionButtonViewController.h"
#include "games/park/reaction/ReactionCrankButton.h"
#include "games/park/reaction/ReactionGearButton.h"
#include "games/park/reaction/ReactionKeyControl.h"
#include "menus/frame/MenuItemImageSound.h"

#include <SDL.h>

#include <vector>

namespace {

using Button = ReactionButtonViewController::Button;

struct AngleCase {
    engine::Vec2 from;
    engine::Vec2 to;
    float degrees;
};

class CrankAngle : public testing::TestWithParam<AngleCase> {};

// Only the directions count, not the lengths. Up to right is a quarter turn clockwise and gives
// 90, right to up gives -90. Exactly opposite directions give 180 and not -180, and a vector of no
// length gives 0.
TEST_P(CrankAngle, IsSignedClockwisePositive) {
    EXPECT_NEAR(ReactionCrankButton::SignedAngle(GetParam().from, GetParam().to), GetParam().degrees, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Directions, CrankAngle,
                         testing::Values(AngleCase{{0, 1}, {1, 0}, 90.0f}, AngleCase{{1, 0}, {0, 1}, -90.0f},
                                         AngleCase{{1, 1}, {2, 2}, 0.0f}, AngleCase{{1, 0}, {-1, 0}, 180.0f},
                                         AngleCase{{1, 0}, {1, -1}, 45.0f}, AngleCase{{0, 0}, {1, 0}, 0.0f}));

// The panel on a running scene, with its pictures written, and what its controls post.
class ReactionPanelTest : public ReactionTest {
protected:
    void SetUp() override {
        ReactionTest::SetUp();
        // The pictures are written before the panel is created, so that its controls find them and
        // have a size that touches can hit.
        writeImage("buttonReaction_background.png", 700, 450);
        writeImage("btn_knopf_normal.png", 200, 200);
        writeImage("btn_knopf_selected.png", 200, 200);
        writeImage("btn_hebel_up.png", 160, 240);
        writeImage("btn_hebel_down.png", 160, 240);
        writeImage("btn_kurbel_background.png", 220, 220);
        writeImage("btn_kurbel_normal.png", 220, 220);
        writeImage("glow_big.png", 300, 300);
        writeImage("glow_small.png", 160, 160);
        m_panel = ReactionButtonViewController::create();
        m_panel->setPosition(150, 100);
        // The key control is given the panel, since which keys work depends on what the panel has
        // unlocked and whether it is up.
        m_keys = ReactionKeyControl::create(m_panel);
        engine::Node* layer = engine::Node::create();
        layer->addChild(m_panel);
        layer->addChild(m_keys);
        show(layer);
        engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
        centre.addObserver(this, DrivingReactionCondition::kSimpleButtonPressed,
                           [this](engine::Ref*) { ++pushes; });
        // The lever posts a BoolValue, true for up and false for down. Each post is appended, so a
        // repeated post for an unchanged position would be seen.
        centre.addObserver(this, DrivingReactionCondition::kGearValueChanged, [this](engine::Ref* object) {
            levers.push_back(static_cast<engine::BoolValue*>(object)->get());
        });
        // Degrees are added up with their sign, so turning back takes away from the sum.
        centre.addObserver(this, DrivingReactionCondition::kCrankValueChanged, [this](engine::Ref* object) {
            crank += static_cast<engine::FloatValue*>(object)->get();
        });
    }
    void TearDown() override {
        // The observers capture this fixture, so they are taken off by the same three names before
        // the base class tears down; a later post would otherwise call into a test that is gone.
        engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
        for (const char* name :
             {DrivingReactionCondition::kSimpleButtonPressed, DrivingReactionCondition::kGearValueChanged,
              DrivingReactionCondition::kCrankValueChanged}) {
            centre.removeObserver(this, name);
        }
        ReactionTest::TearDown();
    }

    void unlockAll() {
        for (Button button : {Button::Simple, Button::Gear, Button::Crank}) {
            m_panel->UnlockButton(button);
        }
    }
    // Goes through the node's own space, so the point is right for the scale and position the node
    // has at that moment. Take it after the panel has finished growing.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    static void key(int code, bool down) { director()->getEventDispatcher()->dispatchKey(code, down); }

    ReactionButtonViewController* m_panel = nullptr;
    ReactionKeyControl* m_keys = nullptr;
    int pushes = 0;
    std::vector<bool> levers;
    float crank = 0.0f;
};

TEST_F(ReactionPanelTest, PopsTheLitControlLargerAndShrinksAwayAfterTheTask) {
    m_panel->UnlockButton(Button::Gear);
    m_panel->UnlockButton(Button::Crank);
    EXPECT_FALSE(m_panel->GetSimpleButton()->isVisible()) << "a control the level does not offer stays away";
    // The draw may fall on the lever or the crank, but not on the push button, which was not
    // unlocked.
    EXPECT_EQ(m_panel->ActivateRandomButton() == Button::Simple, false);
    // Lit by name, because the draw before could have chosen either control and the scales below
    // need to know which.
    m_panel->ActivateButton(Button::Crank);
    EXPECT_TRUE(m_panel->GetCrankButton()->GetGlow()->isVisible());
    EXPECT_FALSE(m_panel->GetGearButton()->GetGlow()->isVisible());
    m_panel->SetButtonsVisible(true);
    // Growing and shrinking take time, so the scales are read only after 60 steps.
    step(60);
    EXPECT_FLOAT_EQ(m_panel->GetCrankButton()->getScale(), ReactionButtonViewController::kActiveScale);
    EXPECT_FLOAT_EQ(m_panel->GetGearButton()->getScale(), ReactionButtonViewController::kIdleScale);
    EXPECT_FLOAT_EQ(m_panel->GetProgressBar()->getScale(), ReactionButtonViewController::kBarScale);
    m_panel->SetButtonsVisible(false);
    step(60);
    EXPECT_FLOAT_EQ(m_panel->GetCrankButton()->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(m_panel->GetProgressBar()->getScale(), 0.0f);
    // Hiding the panel also puts out the lit control, so the next task starts from None.
    EXPECT_EQ(m_panel->GetActiveButton(), Button::None);
}

TEST_F(ReactionPanelTest, APanelWithoutControlsLightsNone) {
    EXPECT_EQ(m_panel->ActivateRandomButton(), Button::None);
    // Raised on purpose: a hidden panel ignores the push key anyway, which would hide what is
    // checked here.
    m_panel->SetButtonsVisible(true);
    key(SDLK_k, true);
    step(2);
    EXPECT_EQ(pushes, 0);
}

TEST_F(ReactionPanelTest, TheLeverFollowsAFlickOfMoreThanEightyPoints) {
    unlockAll();
    m_panel->SetButtonsVisible(true);
    step(60);
    engine::EventDispatcher* events = director()->getEventDispatcher();
    const engine::Vec2 start = centreOf(m_panel->GetGearButton());
    events->dispatchTouchBegan(0, start);
    events->dispatchTouchMoved(0, start + engine::Vec2(0, 80));
    EXPECT_TRUE(levers.empty()) << "80 is not more than 80, and up is where it is";
    // 81 down is just over the limit and posts false. Going on to 120 down posts nothing more, as
    // the lever is already down. The way back to the start is at least 81 up from either point and
    // posts true, though the finger is then no higher than where it began.
    events->dispatchTouchMoved(0, start - engine::Vec2(0, 81));
    events->dispatchTouchMoved(0, start - engine::Vec2(0, 120));
    events->dispatchTouchMoved(0, start + engine::Vec2(0, 0));
    events->dispatchTouchEnded(0, start);
    EXPECT_EQ(levers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(m_panel->GetGearButton()->IsUp());
}

TEST_F(ReactionPanelTest, TheCrankPostsEachTurnOfTheFingerRoundItsCentre) {
    unlockAll();
    m_panel->SetButtonsVisible(true);
    step(60);
    ReactionCrankButton* crankButton = m_panel->GetCrankButton();
    const engine::Vec2 centre = centreOf(crankButton);
    engine::EventDispatcher* events = director()->getEventDispatcher();
    events->dispatchTouchBegan(0, centre + engine::Vec2(0, 50));
    EXPECT_NEAR(crankButton->GetArm()->getRotation(), -45.0f, 0.01f) << "the arm points at the finger";
    // Two quarter turns clockwise, from above to the right and on to below, add up to 180 degrees.
    // The touch itself adds none. The arm began at -45, so it ends at -45 + 180 = 135.
    events->dispatchTouchMoved(0, centre + engine::Vec2(50, 0));
    events->dispatchTouchMoved(0, centre + engine::Vec2(0, -50));
    events->dispatchTouchEnded(0, centre + engine::Vec2(0, -50));
    EXPECT_NEAR(crank, 180.0f, 0.5f);
    EXPECT_NEAR(crankButton->GetArm()->getRotation(), 135.0f, 0.5f);
}

TEST_F(ReactionPanelTest, KeysWorkTheControlsTheLevelOffers) {
    m_panel->UnlockButton(Button::Simple);
    m_panel->UnlockButton(Button::Gear);
    key(SDLK_RETURN, true);
    step(2);
    EXPECT_EQ(pushes, 0) << "the push button only works while the panel is up";
    m_panel->SetButtonsVisible(true);
    key(SDLK_RETURN, true);
    step(2);
    // A pad button reaches the controls as a key code from the input mapper, so it takes the same
    // path as the keyboard. Return and A give one push each, hence 2.
    key(engine::InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_A), true);
    step(2);
    EXPECT_EQ(pushes, 2);
    key(SDLK_j, true);
    // The second press finds the lever already down and posts nothing, so the list holds one false
    // and then the true of the U key.
    key(SDLK_j, true);
    key(SDLK_u, true);
    EXPECT_EQ(levers, (std::vector<bool>{false, true}));
    key(SDLK_c, true);
    step(30);
    EXPECT_FLOAT_EQ(crank, 0.0f) << "this level has no crank";
}

TEST_F(ReactionPanelTest, AHeldCrankKeyTurnsAtASteadyRate) {
    unlockAll();
    // The panel is not raised here: an unlocked crank turns by key all the same.
    key(SDLK_c, true);
    step(60);
    key(SDLK_c, false);
    step(30);
    // 60 held steps give about one second of turning, and the 30 steps after the release add
    // nothing. The margin of 10 degrees allows for a frame more or less at either end.
    EXPECT_NEAR(crank, ReactionKeyControl::kCrankDegreesPerSecond, 10.0f);
    GOD::Instance()->inputBlocked = true;
    key(engine::InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), true);
    step(30);
    EXPECT_NEAR(crank, ReactionKeyControl::kCrankDegreesPerSecond, 10.0f) << "not while a text is shown";
    // The flag lives in the singleton and not in the fixture, so it is put back by hand.
    GOD::Instance()->inputBlocked = false;
}

} // namespace
