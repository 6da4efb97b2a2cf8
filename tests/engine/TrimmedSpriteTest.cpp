/*
 * Checks that a Sprite whose picture has a transparent margin draws exactly what a copy of the
 * whole picture would. Some tests look at the visible bounds reported by the texture; the
 * parameterised one draws a sprite through the fixture and compares the frame byte by byte with a
 * reference that wholePictureFrame() makes. Both sides have to agree on frame size, clear colour,
 * blending and filtering, so a change to one must be matched in the other.
 */
#include "RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

using engine::Color4B;
using engine::Sprite;
using engine::Texture;

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
const Color4B kClear(20, 40, 60, 255);

// A picture with a transparent margin (7 left, 10 right, 5 top, 8 bottom) around a gradient of
// colour and partial alpha, so any shift, mirror or lost edge shows in the frame.
Color4B marginPicture(int x, int y) {
    // Visible x runs from 7 to 29 and y from 5 to 21, which makes 23 by 17 pixels.
    if (x < 7 || x >= kWidth - 10 || y < 5 || y >= kHeight - 8) {
        // White under zero alpha: a filter that mixes neighbouring pixels can pull it into the
        // edge, so a margin treated differently in a scaled copy would show.
        return Color4B(255, 255, 255, 0);
    }
    // The values stay within a byte: x = 29 and y = 21 give 174 and 168, and alpha runs from 108
    // at x = 7 to 196.
    return Color4B(static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8), 200,
                   static_cast<std::uint8_t>(80 + x * 4));
}

// A negative scale mirrors that axis. The reference picture can follow a rotation of 0 or 180
// degrees only, so other angles do not belong here.
struct TrimCase {
    const char* name;
    float x;
    float y;
    float scaleX;
    float scaleY;
    float rotation;
};

class TrimmedSpriteTest : public RenderFixture, public testing::WithParamInterface<TrimCase> {
protected:
    // The whole picture copied with SDL alone into a frame like the fixture's: what the sprite
    // drew before only its visible part was copied.
    std::vector<std::uint8_t> wholePictureFrame(const std::string& path, const SDL_FRect& target, int flip) {
        // Has to be the size that the fixture's SetUp passes to useFrame().
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // The loaded picture may have another pixel layout, while the upload below expects the
        // texture's own.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Texture* texture =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
        SDL_UpdateTexture(texture, nullptr, rgba->pixels, rgba->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(sdl, kClear.r, kClear.g, kClear.b, kClear.a);
        SDL_RenderClear(sdl);
        // The null source rectangle copies the whole picture, margin included. The angle stays 0
        // because a half turn arrives as two flips.
        SDL_RenderCopyExF(sdl, texture, nullptr, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        std::vector<std::uint8_t> pixels(1024 * 768 * 4);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1024 * 4);
        // The texture goes before its renderer, and the renderer before the surface it draws into.
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(frame);
        return pixels;
    }
};

TEST_F(TrimmedSpriteTest, VisibleBoundsAreTheSmallestRectangleOfNonTransparentPixels) {
    writeImage("margin.png", kWidth, kHeight, marginPicture);
    writeImage("clear.png", 8, 8, Color4B(10, 10, 10, 0));
    // A single pixel with alpha 1 out of 255 still has to count as visible.
    writeImage("dot.png", 8, 8, [](int x, int y) { return Color4B(0, 0, 0, x == 6 && y == 1 ? 1 : 0); });
    const Texture::PixelBounds margin = Sprite::create("margin.png")->getTexture()->getVisibleBounds();
    EXPECT_EQ(margin.x, 7);
    EXPECT_EQ(margin.y, 5);
    // 17 is the left and right margin together, 7 + 10; 13 below is 5 + 8.
    EXPECT_EQ(margin.width, kWidth - 17);
    EXPECT_EQ(margin.height, kHeight - 13);
    // With no visible pixel at all, the bounds have width 0.
    EXPECT_EQ(Sprite::create("clear.png")->getTexture()->getVisibleBounds().width, 0);
    const Texture::PixelBounds dot = Sprite::create("dot.png")->getTexture()->getVisibleBounds();
    EXPECT_EQ(dot.x, 6);
    EXPECT_EQ(dot.y, 1);
    EXPECT_EQ(dot.width, 1);
    EXPECT_EQ(dot.height, 1);
}

TEST_F(TrimmedSpriteTest, FullyTransparentPictureLeavesTheFrameAlone) {
    writeImage("clear.png", 8, 8, Color4B(10, 10, 10, 0));
    Sprite* sprite = Sprite::create("clear.png");
    sprite->setPosition(100, 100);
    drawFrame(sprite, kClear);
    EXPECT_EQ(countPixelsUnlike(kClear), 0);
}

// The sprite's content size and anchor stay those of the whole picture, and every pixel of the frame
// is the same as when the whole picture was copied, mirrored and half-turned too.
TEST_P(TrimmedSpriteTest, DrawsExactlyAsTheWholePicture) {
    const TrimCase& c = GetParam();
    const std::string path = writeImage("margin.png", kWidth, kHeight, marginPicture);
    Sprite* sprite = Sprite::create("margin.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, kWidth);
    EXPECT_EQ(sprite->getContentSize().height, kHeight);
    sprite->setPosition(c.x, c.y);
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setRotation(c.rotation);
    drawFrame(sprite, kClear);
    // A half turn mirrors both axes.
    const bool half = c.rotation == 180.0f;
    // Mirroring and a half turn cancel out: scaleX -1 at 180 degrees gives false, while scaleX 1
    // at 180 degrees gives true.
    const bool mirrorX = (c.scaleX < 0.0f) != half;
    const bool mirrorY = (c.scaleY < 0.0f) != half;
    const float width = kWidth * std::fabs(c.scaleX);
    const float height = kHeight * std::fabs(c.scaleY);
    // Turns the centre in design units, y up, into a top-left corner in pixels, y down. At (300,
    // 200) and scale 1 that is x = 300 - 20 = 280 and y = 768 - 200 - 15 = 553.
    const SDL_FRect target{c.x - width / 2, 768.0f - c.y - height / 2, width, height};
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    const std::vector<std::uint8_t> expected = wholePictureFrame(path, target, flip);
    // The loop below indexes both frames by the expected size, so a mismatch has to stop the test
    // here.
    ASSERT_EQ(m_frame.size(), expected.size());
    int differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        differing += m_frame[i] != expected[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << c.name;
}

// At x = 8.3 the left edge of the 40-pixel picture lies at -11.7, so the cut goes past the margin
// into visible pixels; at 19.6 it lies at -0.4 and only margin is lost.
INSTANTIATE_TEST_SUITE_P(Placements, TrimmedSpriteTest,
                         testing::Values(TrimCase{"whole pixels", 300, 200, 1, 1, 0},
                                         TrimCase{"between pixels", 300.6f, 200.3f, 1, 1, 0},
                                         TrimCase{"mirrored", 300.6f, 200.3f, -1, 1, 0},
                                         TrimCase{"upside down", 300, 200.7f, 1, -1, 0},
                                         TrimCase{"both mirrored", 301.2f, 199.5f, -1, -1, 0},
                                         TrimCase{"half turn", 300.4f, 200.4f, 1, 1, 180},
                                         TrimCase{"cut by the left edge", 8.3f, 200, 1, 1, 0},
                                         TrimCase{"cut by the left edge mirrored", 8.3f, 200, -1, 1, 0},
                                         TrimCase{"cut by the bottom edge", 300, 10.4f, 1, 1, 0},
                                         TrimCase{"left of the frame by a fraction", 19.6f, 200, 1, 1, 0},
                                         TrimCase{"scaled copy", 300.5f, 200.5f, 1.5f, 1.5f, 0},
                                         TrimCase{"scaled and mirrored", 300.5f, 200.5f, -1.5f, 2, 0}),
                         [](const testing::TestParamInfo<TrimCase>& info) {
                             // GoogleTest does not accept spaces in test names, so "half turn"
                             // becomes half_turn.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (ch == ' ') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
