/*
 * Builds menu items directly from plain nodes and changes their state by calling selected,
 * setEnabled and activate, with no scene and no touches. The results are read back from the nodes
 * themselves: visibility, parent, size and displayed colour. This works because an item takes its
 * images or caption in as children and mirrors their size. The last test covers a toggle, which
 * holds one of its items as a child at a time and swaps it when activated.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

using namespace engine;

namespace {

class MenuItemSpriteTest : public enginetest::EngineFixture {};

Node* image(float w, float h) {
    Node* node = Node::create();
    node->setContentSize({w, h});
    return node;
}

TEST_F(MenuItemSpriteTest, ImagesFollowTheItemsState) {
    Node* normal = image(80, 40);
    Node* selected = image(80, 40);
    Node* disabled = image(80, 40);
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled, nullptr);
    struct Expect {
        bool normal, selected, disabled;
    };
    // One image shows at a time. A state change has to hide the previous image as well as show the
    // new one, so all three are compared at every step.
    auto check = [&](Expect e) {
        EXPECT_EQ(normal->isVisible(), e.normal);
        EXPECT_EQ(selected->isVisible(), e.selected);
        EXPECT_EQ(disabled->isVisible(), e.disabled);
    };
    check({true, false, false});
    item->selected();
    check({false, true, false});
    item->unselected();
    item->setEnabled(false);
    check({false, false, true});
    item->setEnabled(true);
    check({true, false, false});
}

TEST_F(MenuItemSpriteTest, TheItemTakesTheNormalImagesSizeAlsoWhenItChanges) {
    Node* normal = image(80, 40);
    // In the three-argument create the last argument is the callback, not a disabled image.
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The image is resized without telling the item, so the item has to pick up the new size from
    // its child.
    normal->setContentSize({120, 60});
    EXPECT_EQ(item->getContentSize(), Size(120, 60));
    Node* replacement = image(30, 30);
    item->setNormalImage(replacement);
    EXPECT_EQ(item->getContentSize(), Size(30, 30));
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(replacement->getParent(), item);
}

TEST_F(MenuItemSpriteTest, CreationFailsWithoutANormalImage) {
    EXPECT_EQ(MenuItemSprite::create(nullptr, image(1, 1), nullptr), nullptr);
}

TEST_F(MenuItemSpriteTest, ItemOpacityAndTintReachTheImages) {
    Node* normal = image(80, 40);
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, nullptr);
    item->setOpacity(128);
    item->setColor({251, 213, 115});
    EXPECT_EQ(normal->getDisplayedOpacity(), 128);
    EXPECT_EQ(normal->getDisplayedColor(), Color3B(251, 213, 115));
}

TEST_F(MenuItemSpriteTest, ALabelItemFollowsItsCaptionAndGreysWhenDisabled) {
    Node* caption = image(60, 20);
    caption->setColor({243, 111, 33});
    MenuItemLabel* item = MenuItemLabel::create(caption);
    EXPECT_EQ(item->getContentSize(), Size(60, 20));
    caption->setContentSize({90, 20});
    EXPECT_EQ(item->getContentSize(), Size(90, 20));
    item->setEnabled(false);
    EXPECT_EQ(caption->getColor(), item->getDisabledColor());
    item->setEnabled(true);
    // The colour the caption had before disabling must come back, so the item has to remember it
    // and not fall back to white.
    EXPECT_EQ(caption->getColor(), Color3B(243, 111, 33));
}

TEST_F(MenuItemSpriteTest, AToggleStepsToTheNextItemBeforeItsCallback) {
    MenuItemSprite* off = MenuItemSprite::create(image(10, 10), nullptr, nullptr);
    MenuItemSprite* on = MenuItemSprite::create(image(20, 20), nullptr, nullptr);
    std::vector<std::size_t> seen;
    // The callback reads the index from the sender while it runs, which shows whether the toggle
    // has already stepped by then.
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&seen](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        off, on);
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_EQ(toggle->getContentSize(), Size(10, 10));
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(toggle->getContentSize(), Size(20, 20));
    EXPECT_EQ(on->getParent(), toggle);
    EXPECT_EQ(off->getParent(), nullptr);
    toggle->activate();
    // The first activation steps from 0 to 1 and the second wraps from the last item back to 0. A
    // toggle that called back before stepping would give 0, 1.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0}));
    toggle->setEnabled(false);
    toggle->activate();
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
