/*
 * Checks the menu item that shows one picture each for its normal, pressed and disabled state.
 * Small one-coloured images are written first, the item is placed in a menu at a known point, and
 * the drawn pixel there tells which picture is showing. Touches go through the director's
 * dispatcher, so pressing and releasing take the same way as real input.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

using engine::Color4B;
using engine::MenuItemImage;
using engine::Size;
using engine::Vec2;

namespace {

class MenuItemImageTest : public RenderFixture {
protected:
    void SetUp() override {
        // The base fixture must be set up before images are written.
        RenderFixture::SetUp();
        // Each picture has its own colour, so a single pixel identifies it. The last one also
        // differs in size, which shows when the item's size follows its picture.
        writeImage("btn_normal.png", 100, 40, Color4B(255, 0, 0, 255));
        writeImage("btn_selected.png", 100, 40, Color4B(0, 255, 0, 255));
        writeImage("btn_disabled.png", 100, 40, Color4B(0, 0, 255, 255));
        writeImage("btn_ok.png", 60, 60, Color4B(255, 255, 0, 255));
    }
};

TEST_F(MenuItemImageTest, MissingNormalImageGivesNone) {
    // Captured only to keep the expected complaints about missing files out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MenuItemImage::create("nope.png", "btn_selected.png", nullptr), nullptr);
    // A missing pressed look only falls back to the normal picture.
    MenuItemImage* item = MenuItemImage::create("btn_normal.png", "nope.png", nullptr);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(item, nullptr);
    // No picture is stored for the pressed look, so callers must be ready for null here.
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(100, 40));
}

TEST_F(MenuItemImageTest, PressedShowsTheSelectedImageAndReleaseActivates) {
    engine::Scene* scene = showScene();
    int activations = 0;
    MenuItemImage* item = MenuItemImage::create("btn_normal.png", "btn_selected.png", "btn_disabled.png",
                                                [&](engine::Ref*) { ++activations; });
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(300, 300);
    scene->addChild(menu);

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, Vec2(300, 300));
    // The frame is drawn while the touch is still down, as the pressed picture shows only until
    // the release.
    drawFrame(scene);
    EXPECT_TRUE(colourNear(pixelAt(300, 300), Color4B(0, 255, 0, 255)));
    dispatcher->dispatchTouchEnded(0, Vec2(300, 300));
    drawFrame(scene);
    EXPECT_TRUE(colourNear(pixelAt(300, 300), Color4B(255, 0, 0, 255)));
    EXPECT_EQ(activations, 1);

    item->setEnabled(false);
    drawFrame(scene);
    EXPECT_TRUE(colourNear(pixelAt(300, 300), Color4B(0, 0, 255, 255)));
    tap(Vec2(300, 300));
    // The count stays at 1: a disabled item ignores the tap.
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuItemImageTest, ImagesReplaceableAtRunTime) {
    engine::Scene* scene = showScene();
    MenuItemImage* item = MenuItemImage::create("btn_normal.png", "btn_selected.png", nullptr);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(300, 300);
    scene->addChild(menu);
    ASSERT_TRUE(item->setNormalImageFile("btn_ok.png"));
    EXPECT_EQ(item->getContentSize(), Size(60, 60));
    drawFrame(scene);
    // The old picture is 40 high and ends at y = 320, while the new one is 60 high and reaches
    // 330. A pixel at 325 is therefore covered only by the new one.
    EXPECT_TRUE(colourNear(pixelAt(300, 325), Color4B(255, 255, 0, 255)));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(item->setSelectedImageFile("missing.png"));
    testing::internal::GetCapturedStderr();
    // A failed replacement must keep the picture that was there before.
    EXPECT_NE(item->getSelectedImage(), nullptr);
}

TEST_F(MenuItemImageTest, ItemOpacityAndTintReachItsImages) {
    writeImage("white.png", 100, 40, Color4B(255, 255, 255, 255));
    engine::Scene* scene = showScene();
    MenuItemImage* item = MenuItemImage::create("white.png", "white.png", nullptr);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(300, 300);
    scene->addChild(menu);
    item->setOpacity(128);
    item->setColor(engine::Color3B(251, 213, 115));
    drawFrame(scene);
    // White tinted and drawn at opacity 128 over black gives 251 * 128 / 255 = 126, and in the
    // same way 107 and 58. Leaving out either the tint or the opacity would miss these values.
    EXPECT_TRUE(colourNear(pixelAt(300, 300), Color4B(126, 107, 58, 255)));
}

} // namespace
