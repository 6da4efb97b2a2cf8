/*
 * Checks pixel access on textures read from image files and on textures made from raw bytes,
 * before and after they have been uploaded. Uploading lets the CPU copy go, so a later read has to
 * fetch the picture again, and the file may have changed by then. Drawn results are read back from
 * the fixture's frame.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using engine::Color4B;
using engine::Texture;

namespace {

class TextureTest : public RenderFixture {};

struct PixelCase {
    int x;
    int y;
    Color4B expected;
};

class TexturePixelTest : public TextureTest, public testing::WithParamInterface<PixelCase> {};

// A maze-like picture: black walls in the left column, translucent dark pixels in the second
// column, white elsewhere.
TEST_P(TexturePixelTest, PixelsReadAsRgbaFromTheTopLeftAlsoAfterUpload) {
    // The red top row tells top from bottom: with rows flipped, point (5, 0) would read white. The
    // translucent column shows straight alpha, since premultiplied by 200/255 its 40 would read
    // 31.
    writeImage("maze.png", 16, 8, [](int x, int y) {
        if (x == 0) {
            return Color4B(0, 0, 0, 255);
        }
        if (x == 1) {
            return Color4B(40, 40, 40, 200);
        }
        return y == 0 ? Color4B(255, 0, 0, 255) : Color4B(255, 255, 255, 255);
    });
    Texture* texture = engine::TextureCache::getInstance().addImage("maze.png");
    ASSERT_NE(texture, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        std::uint8_t rgba[4];
        texture->getPixel(GetParam().x, GetParam().y, rgba);
        EXPECT_EQ(Color4B(rgba[0], rgba[1], rgba[2], rgba[3]), GetParam().expected) << "pass " << pass;
        // Drawing uploads the picture and lets the CPU copy go; pixel access must still work.
        texture->getDeviceTexture(m_renderer->getSdlRenderer());
    }
}

// Valid points run from (0, 0) to (15, 7). The last three lie one step outside and must give
// zeros, not a clamped or wrapped pixel.
INSTANTIATE_TEST_SUITE_P(
    Points, TexturePixelTest,
    testing::Values(PixelCase{0, 0, Color4B(0, 0, 0, 255)}, PixelCase{1, 5, Color4B(40, 40, 40, 200)},
                    PixelCase{5, 0, Color4B(255, 0, 0, 255)}, PixelCase{15, 7, Color4B(255, 255, 255, 255)},
                    PixelCase{16, 0, Color4B(0, 0, 0, 0)}, PixelCase{-1, 3, Color4B(0, 0, 0, 0)},
                    PixelCase{3, 8, Color4B(0, 0, 0, 0)}));

TEST_F(TextureTest, ImageReplacedOnDiskAfterUploadGivesNoPixelsInsteadOfStrayReads) {
    writeImage("changing.png", 16, 16, Color4B(255, 0, 0, 255));
    Texture* texture = engine::TextureCache::getInstance().addImage("changing.png");
    ASSERT_NE(texture, nullptr);
    texture->getDeviceTexture(m_renderer->getSdlRenderer());
    // The texture was loaded as 16 x 16, where pixel (15, 15) starts at byte 1020. The new picture
    // holds only 2 x 2 x 4 = 16 bytes.
    writeImage("changing.png", 2, 2, Color4B(0, 255, 0, 255));
    testing::internal::CaptureStderr();
    // Starting from ones proves that a failed read still writes its zeros.
    std::uint8_t rgba[4] = {1, 1, 1, 1};
    texture->getPixel(15, 15, rgba);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("changing.png"), std::string::npos);
    EXPECT_EQ(Color4B(rgba[0], rgba[1], rgba[2], rgba[3]), Color4B(0, 0, 0, 0));
    EXPECT_TRUE(texture->getPixelData().empty());
}

TEST_F(TextureTest, GeneratedPixelsReplaceAndRedraw) {
    Texture* texture =
        Texture::createWithPixels(std::vector<std::uint8_t>(std::size_t{4} * 4 * 4, 255), 4, 4);
    ASSERT_NE(texture, nullptr);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(100, 100), Color4B(255, 255, 255, 255)));

    std::vector<std::uint8_t> red(std::size_t{8} * 8 * 4, 0);
    for (std::size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    // The size changes too, from 4 x 4 to 8 x 8, and the sprite is not told. It must pick up the
    // new pixels through the texture it already holds.
    texture->replacePixels(red, 8, 8);
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(100, 100), Color4B(255, 0, 0, 255)));
    // A 4 x 4 picture needs 64 bytes, so three are refused.
    EXPECT_EQ(Texture::createWithPixels({1, 2, 3}, 4, 4), nullptr);
}

} // namespace
