/*
 * Checks the two looks of a TriggerButton, which follow setActive() and not a press. The inactive
 * look pairs the normal image with black text, the active one the selected image with white text.
 * SetUp writes the pictures before a button is created, and taps find a button by its caption.
 */
#include "tests/support/SceneTest.h"

#include "menus/frame/TriggerButton.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"

namespace {

class TriggerButtonTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
    }
};

TEST_F(TriggerButtonTest, ActiveShowsGreenWithWhiteTextAndPressingKeepsTheLook) {
    int presses = 0;
    TriggerButton* button = TriggerButton::create("Light", [&presses](engine::Ref*) { ++presses; });
    engine::Menu* menu = engine::Menu::create(button);
    show(menu);
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_FALSE(button->getSelectedImage()->isVisible());
    EXPECT_EQ(button->GetLabel()->getTextColor(), engine::Color4B::BLACK);

    ASSERT_TRUE(tap("Light"));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button->getSelectedImage()->isVisible()) << "a press alone does not change the look";

    button->setActive(true);
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    EXPECT_EQ(button->GetLabel()->getTextColor(), engine::Color4B::WHITE);
    ASSERT_TRUE(tap("Light"));
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
}

TEST_F(TriggerButtonTest, EnteringASceneReappliesTheActiveState) {
    TriggerButton* button = TriggerButton::create("B", nullptr);
    // The state is set before the button enters a scene, so entering must not bring back the
    // inactive look.
    button->setActive(true);
    engine::Menu* menu = engine::Menu::create(button);
    show(menu);
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_EQ(button->GetLabel()->getTextColor(), engine::Color4B::WHITE);
}

TEST_F(TriggerButtonTest, CaptionShrinksIntoTheButton) {
    TriggerButton* button = TriggerButton::create("A very long station name indeed", nullptr);
    // The font has to come down from its standard size until the caption is narrower than 80; the
    // text itself is not cut.
    EXPECT_LT(button->GetLabel()->getFontSize(), TriggerButton::kFontSize);
    EXPECT_LT(button->GetLabel()->getContentSize().width, 80.0f);
}

} // namespace
