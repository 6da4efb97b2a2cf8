/*
 * Checks what a sprite takes from its image and how it is drawn: content size, failed loads, tint
 * and opacity, mirroring and rotation, and nine-part slicing. Most tests write a small picture
 * with known colours, create a sprite from it by name, set its properties, draw a frame and
 * compare single pixels with colours worked out by hand. Where nothing should appear, the whole
 * frame is counted instead. Tables drive the size, tint and transform tests, and the sliced tests
 * share a helper that builds their sprite.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

class SpriteTest : public RenderFixture {};

struct ContentSizeCase {
    float contentScaleFactor;
    int pixelWidth;
    int pixelHeight;
    Size expected;
};

class SpriteContentSizeTest : public SpriteTest, public testing::WithParamInterface<ContentSizeCase> {};

TEST_P(SpriteContentSizeTest, IsPixelSizeOverContentScaleFactor) {
    const ContentSizeCase& c = GetParam();
    // The factor has to be in place before the sprite is created, as the test reads the size that
    // creation gives it.
    engine::Director::getInstance()->setContentScaleFactor(c.contentScaleFactor);
    writeImage("picture.png", c.pixelWidth, c.pixelHeight, Color4B(10, 20, 30, 255));
    Sprite* sprite = Sprite::create("picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), c.expected);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// The 45 x 7 case shows that halves are kept: the size is 22.5 x 3.5, not rounded to whole units.
INSTANTIATE_TEST_SUITE_P(Scales, SpriteContentSizeTest,
                         testing::Values(ContentSizeCase{1.0f, 120, 60, Size(120, 60)},
                                         ContentSizeCase{2.0f, 120, 60, Size(60, 30)},
                                         ContentSizeCase{2.0f, 45, 7, Size(22.5f, 3.5f)}));

TEST_F(SpriteTest, CreationFailsForMissingOrBrokenImages) {
    // Sprites are created by bare name, while the file goes into the images folder, so this one is
    // found but cannot be decoded.
    m_folder.write("images/broken.png", "not a png at all");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("sprite-test-missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    // Each failure has to name its file, or a missing picture would be hard to trace from the log.
    EXPECT_NE(messages.find("sprite-test-missing.png"), std::string::npos);
    EXPECT_NE(messages.find("broken.png"), std::string::npos);
}

TEST_F(SpriteTest, EmptySpriteDrawsNothingAndTakesATextureLater) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    sprite->setPosition(100, 100);
    drawFrame(sprite);
    EXPECT_EQ(countPixelsUnlike(Color4B(0, 0, 0, 255)), 0);

    writeImage("red.png", 10, 10, Color4B(255, 0, 0, 255));
    // Setting a texture on an empty sprite also gives it the picture's size, which is checked
    // before drawing.
    ASSERT_TRUE(sprite->setTexture("red.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(100, 100), Color4B(255, 0, 0, 255)));
}

TEST_F(SpriteTest, FailedTextureChangeKeepsThePicture) {
    writeImage("red.png", 10, 10, Color4B(255, 0, 0, 255));
    Sprite* sprite = Sprite::create("red.png");
    ASSERT_NE(sprite, nullptr);
    // The pointer is compared afterwards, so a failed load must leave the very same texture in
    // place, not an equal one.
    engine::Texture* before = sprite->getTexture();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sprite->setTexture("gone.png"));
    // Ends the capture begun above; the text itself is not checked here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
}

// Each channel is picture * tint / 255, then mixed with the background by opacity and the
// picture's own alpha. With picture 200, 100, 50 and tint 128, 255, 0 the result is 100, 100, 0.
struct TintCase {
    Color4B picture;
    Color3B tint;
    std::uint8_t opacity;
    Color4B background;
    Color4B expected;
};

class SpriteTintTest : public SpriteTest, public testing::WithParamInterface<TintCase> {};

TEST_P(SpriteTintTest, ColourMultipliesAndOpacityBlends) {
    const TintCase& c = GetParam();
    writeImage("picture.png", 40, 40, c.picture);
    Sprite* sprite = Sprite::create("picture.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(200, 200);
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    drawFrame(sprite, c.background);
    EXPECT_TRUE(colourNear(pixelAt(200, 200), c.expected));
}

// White at opacity 128 and white with a picture alpha of 128 must give the same grey over black,
// since both scale the same blend. At opacity 0 only the blue background is left.
INSTANTIATE_TEST_SUITE_P(Modulation, SpriteTintTest,
                         testing::Values(TintCase{Color4B(255, 255, 255, 255), Color3B(255, 255, 255), 255,
                                                  Color4B(0, 0, 0, 255), Color4B(255, 255, 255, 255)},
                                         TintCase{Color4B(255, 255, 255, 255), Color3B(251, 213, 115), 255,
                                                  Color4B(0, 0, 0, 255), Color4B(251, 213, 115, 255)},
                                         TintCase{Color4B(200, 100, 50, 255), Color3B(128, 255, 0), 255,
                                                  Color4B(0, 0, 0, 255), Color4B(100, 100, 0, 255)},
                                         TintCase{Color4B(255, 255, 255, 255), Color3B(255, 255, 255), 128,
                                                  Color4B(0, 0, 0, 255), Color4B(128, 128, 128, 255)},
                                         TintCase{Color4B(255, 0, 0, 255), Color3B(255, 255, 255), 0,
                                                  Color4B(0, 0, 255, 255), Color4B(0, 0, 255, 255)},
                                         TintCase{Color4B(255, 255, 255, 128), Color3B(255, 255, 255), 255,
                                                  Color4B(0, 0, 0, 255), Color4B(128, 128, 128, 255)}));

TEST_F(SpriteTest, OpacityAndColourCascadeFromTheParent) {
    writeImage("white.png", 40, 40, Color4B(255, 255, 255, 255));
    engine::Node* parent = engine::Node::create();
    // The sprite gets no colour or opacity of its own, so the dark red expected below can only
    // come from the parent: white times red, at 128 of 255 over black.
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    Sprite* sprite = Sprite::create("white.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(300, 300);
    parent->addChild(sprite);
    drawFrame(parent);
    EXPECT_TRUE(colourNear(pixelAt(300, 300), Color4B(128, 0, 0, 255)));
}

// Opaque pictures are copied without blending; the same picture faded in the same frame must still blend.
TEST_F(SpriteTest, OpaquePictureSharedByAFullAndAFadedSprite) {
    writeImage("white.png", 40, 40, Color4B(255, 255, 255, 255));
    engine::Node* root = engine::Node::create();
    Sprite* full = Sprite::create("white.png");
    Sprite* faded = Sprite::create("white.png");
    ASSERT_NE(full, nullptr);
    ASSERT_NE(faded, nullptr);
    // The sprites are 40 units wide and 200 apart, so neither can affect the other's probe.
    full->setPosition(200, 300);
    faded->setPosition(400, 300);
    faded->setOpacity(128);
    root->addChild(full);
    root->addChild(faded);
    drawFrame(root);
    EXPECT_TRUE(colourNear(pixelAt(200, 300), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(colourNear(pixelAt(400, 300), Color4B(128, 128, 128, 255)));
}

// To work out a case, undo the rotation and scale on each probe's offset from the centre and look
// up the picture there. The offsets are (15, -5) and (-5, 16). Unturned, blue covers heights from
// 10 to 20 above the centre. Turned 90 degrees clockwise, the first probe goes back to (5, 15),
// which is blue, and the second to (-16, -5), which is red.
struct MirrorCase {
    float scaleX;
    float scaleY;
    float rotation;
    Color4B expectedRightOfCentre;
    Color4B expectedAboveCentre;
};

class SpriteMirrorTest : public SpriteTest, public testing::WithParamInterface<MirrorCase> {};

// The picture is red on its left half and green on its right half, blue in its top quarter.
TEST_P(SpriteMirrorTest, NegativeScaleMirrorsAndRotationTurnsClockwise) {
    const MirrorCase& c = GetParam();
    // The callback gets picture coordinates, with y counted from the top, so y < 10 is the upper
    // quarter.
    writeImage("halves.png", 40, 40, [](int x, int y) {
        if (y < 10) {
            return Color4B(0, 0, 255, 255);
        }
        return x < 20 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
    });
    Sprite* sprite = Sprite::create("halves.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(500, 400);
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setRotation(c.rotation);
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(515, 395), c.expectedRightOfCentre, 40));
    // At scale 2 this probe goes back to (-2.5, 8), just below the blue band, so red is expected.
    // That tells a scaled sprite from an unscaled one, where the same point is blue.
    EXPECT_TRUE(colourNear(pixelAt(495, 416), c.expectedAboveCentre, 40));
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, SpriteMirrorTest,
    testing::Values(MirrorCase{1, 1, 0, Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)},
                    MirrorCase{-1, 1, 0, Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)},
                    MirrorCase{1, -1, 0, Color4B(0, 255, 0, 255), Color4B(255, 0, 0, 255)},
                    MirrorCase{2, 2, 0, Color4B(0, 255, 0, 255), Color4B(255, 0, 0, 255)},
                    // Turned a quarter clockwise the blue top faces right.
                    MirrorCase{1, 1, 90, Color4B(0, 0, 255, 255), Color4B(255, 0, 0, 255)},
                    MirrorCase{1, 1, 270, Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255)},
                    MirrorCase{1, 1, 180, Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255)},
                    MirrorCase{1, 1, 30, Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)}));

TEST_F(SpriteTest, ScaleZeroDrawsNothing) {
    writeImage("white.png", 40, 40, Color4B(255, 255, 255, 255));
    Sprite* sprite = Sprite::create("white.png");
    sprite->setPosition(300, 300);
    sprite->setScale(0.0f);
    drawFrame(sprite);
    EXPECT_EQ(countPixelsUnlike(Color4B(0, 0, 0, 255)), 0);
}

// A 30 x 30 picture of nine 10 x 10 cells, each its own colour: the slice margins are 10 all round.
class SlicedSpriteTest : public SpriteTest {
protected:
    // Column sets red and row sets green, in steps of 80 from 40 to 200, so a wrong colour tells
    // which cell was drawn instead.
    static Color4B Cell(int column, int row) {
        return Color4B(static_cast<std::uint8_t>(40 + 80 * column), static_cast<std::uint8_t>(40 + 80 * row),
                       90, 255);
    }

    Sprite* slicedSprite() {
        writeImage("cells.png", 30, 30, [](int x, int y) { return Cell(x / 10, y / 10); });
        Sprite* sprite = Sprite::create("cells.png");
        // EXPECT is used because the fatal ASSERT form only compiles in functions that return
        // void.
        EXPECT_NE(sprite, nullptr);
        sprite->setSliceMargins({10.0f, 10.0f, 10.0f, 10.0f});
        // With the anchor at the corner, the sprite grows right and up from (100, 100), so probe
        // positions are 100 plus the distance from the left or bottom edge.
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(100, 100);
        return sprite;
    }
};

TEST_F(SlicedSpriteTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    Sprite* sprite = slicedSprite();
    // The sprite now covers x from 100 to 400 and y from 100 to 220, while the picture it is cut
    // from stays 30 x 30.
    sprite->setContentSize(Size(300, 120));
    EXPECT_EQ(sprite->getPictureSize(), Size(30, 30));
    drawFrame(sprite);
    // Picture rows count from the top, design y from the bottom.
    EXPECT_TRUE(colourNear(pixelAt(105, 215), Cell(0, 0)));
    EXPECT_TRUE(colourNear(pixelAt(395, 215), Cell(2, 0)));
    EXPECT_TRUE(colourNear(pixelAt(105, 105), Cell(0, 2)));
    EXPECT_TRUE(colourNear(pixelAt(395, 105), Cell(2, 2)));
    // This point lies 15 units in. Stretching the whole picture would still show column 0 there,
    // as 15 / 300 * 30 is 1.5, so the check tells slicing from plain scaling.
    EXPECT_TRUE(colourNear(pixelAt(115, 215), Cell(1, 0))) << "the top edge begins 10 in";
    EXPECT_TRUE(colourNear(pixelAt(105, 195), Cell(0, 1))) << "the left edge begins 10 down";
    EXPECT_TRUE(colourNear(pixelAt(250, 160), Cell(1, 1)));
    // The right margin starts at x = 390, so 385 still belongs to the middle. A plain stretch
    // would show column 2 here.
    EXPECT_TRUE(colourNear(pixelAt(385, 160), Cell(1, 1)));
    EXPECT_TRUE(colourNear(pixelAt(95, 160), Color4B(0, 0, 0, 255))) << "nothing outside the content size";
}

TEST_F(SlicedSpriteTest, ASideShorterThanItsMarginsShrinksThem) {
    Sprite* sprite = slicedSprite();
    // The side margins need 20 units but the width is 10, so each shrinks to 5 and the middle
    // column vanishes: column 0 covers 100 to 105 and column 2 covers 105 to 110. The height of 30
    // holds its margins in full, so y = 115 is in the middle row.
    sprite->setContentSize(Size(10, 30));
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(102, 115), Cell(0, 1)));
    EXPECT_TRUE(colourNear(pixelAt(108, 115), Cell(2, 1)));
    // Just past the right edge at 110; margins kept at full size would spill over this point.
    EXPECT_TRUE(colourNear(pixelAt(115, 115), Color4B(0, 0, 0, 255)));
}

} // namespace
