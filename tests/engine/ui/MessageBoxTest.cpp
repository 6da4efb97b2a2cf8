/*
 * Shows message boxes over a running scene and checks that they take all touches until their OK
 * button is pressed. A button behind the box serves as the probe: its count rises when a touch
 * gets past the box. Without a running scene the box can't be shown, and its text goes to stderr
 * instead.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MessageBox.h"

using engine::MessageBox;
using engine::Vec2;

namespace {

class MessageBoxTest : public RenderFixture {
protected:
    // A button filling the screen behind the box, counting its activations.
    void addButtonBehind(engine::Scene* scene) {
        engine::Label* caption = engine::Label::createWithTTF("behind", "Roboto-Black.ttf", 30);
        engine::MenuItemLabel* item =
            engine::MenuItemLabel::create(caption, [this](engine::Ref*) { ++m_pressed; });
        item->setScale(40.0f);
        engine::Menu* menu = engine::Menu::create(item);
        // The high z order makes the test stricter: the box has to lie above even this menu.
        scene->addChild(menu, 100099);
    }

    // Searches depth first, starting with the node itself, and returns the first match or null.
    // Null also serves as proof that the box is gone.
    static engine::Node* findByName(engine::Node* node, const std::string& name) {
        if (node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = findByName(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    int m_pressed = 0;
};

TEST_F(MessageBoxTest, WithoutARunningSceneNothingShowsAndAMessageSaysSo) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox::show("Freigeschalten", "Debug Buttons aktiviert"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Freigeschalten"), std::string::npos);
}

TEST_F(MessageBoxTest, ShowsOnTopAndSwallowsTouchesUntilOk) {
    engine::Scene* scene = showScene();
    addButtonBehind(scene);
    // Proves that the button is hit at this point without a box, so that the unchanged count
    // further down means the touch was swallowed.
    tap(Vec2(100, 100));
    ASSERT_EQ(m_pressed, 1);

    MessageBox* box = MessageBox::show("Freigeschalten", "Debug Buttons aktiviert");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), scene);
    tap(Vec2(100, 100));
    tap(Vec2(512, 384));
    EXPECT_EQ(m_pressed, 1);

    drawFrame(scene);
    EXPECT_GT(countPixelsUnlike(engine::Color4B(0, 0, 0, 255)), 1000);

    engine::Node* ok = findByName(scene, "MessageBoxOK");
    ASSERT_NE(ok, nullptr);
    const engine::Rect bounds = ok->getBoundingBox();
    // The bounding box is given in the coordinates of the button's parent, so it is the parent
    // that converts its middle to the screen.
    tap(ok->getParent()->convertToWorldSpace(Vec2(bounds.getMidX(), bounds.getMidY())));
    EXPECT_EQ(findByName(scene, "MessageBox"), nullptr);
    tap(Vec2(100, 100));
    EXPECT_EQ(m_pressed, 2);
}

TEST_F(MessageBoxTest, EmptyMessageShowsTitleOnly) {
    engine::Scene* scene = showScene();
    MessageBox* box = MessageBox::show("message_story_not_unlocked", "");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMessage(), "");
    // Counts labels among the box's direct children. With an empty message the title is the one
    // label left, not accompanied by an empty second one.
    int labels = 0;
    for (engine::Node* child : box->getChildren()) {
        labels += dynamic_cast<engine::Label*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(labels, 1);
    drawFrame(scene);
}

} // namespace
