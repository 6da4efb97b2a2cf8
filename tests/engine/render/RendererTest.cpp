#include "tests/engine/RenderFixture.h"

#include "engine/render/Sprite.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

using engine::Color4B;
using engine::Vec2;

namespace {

class RendererTest : public RenderFixture {};

struct FrameCase {
    int width;
    int height;
    float pixelsPerUnit;
    Vec2 designPoint;
    Vec2 pixel;
};

class RendererFrameTest : public RendererTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(RendererFrameTest, DesignHeightFillsTheFrame) {
    const FrameCase& c = GetParam();
    useFrame(c.width, c.height);
    m_renderer->beginFrame();
    EXPECT_EQ(m_renderer->getFramePixelWidth(), c.width);
    EXPECT_EQ(m_renderer->getFramePixelHeight(), c.height);
    EXPECT_FLOAT_EQ(m_renderer->getPixelsPerDesignUnit(), c.pixelsPerUnit);
    const Vec2 pixel = m_renderer->designToPixel(c.designPoint);
    EXPECT_NEAR(pixel.x, c.pixel.x, 1e-2f);
    EXPECT_NEAR(pixel.y, c.pixel.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Frames, RendererFrameTest,
                         testing::Values(FrameCase{1024, 768, 1.0f, Vec2(0, 0), Vec2(0, 768)},
                                         FrameCase{1024, 768, 1.0f, Vec2(1024, 768), Vec2(1024, 0)},
                                         FrameCase{2048, 1536, 2.0f, Vec2(100, 700), Vec2(200, 136)},
                                         FrameCase{1280, 720, 0.9375f, Vec2(1365.33f, 384), Vec2(1280, 360)},
                                         FrameCase{480, 320, 320.0f / 768.0f, Vec2(0, 768), Vec2(0, 0)}));

TEST_F(RendererTest, WideFrameShowsMoreDesignWidth) {
    useFrame(1536, 768);
    writeImage("white.png", 10, 10, Color4B(255, 255, 255, 255));
    engine::Sprite* sprite = engine::Sprite::create("white.png");
    sprite->setPosition(1400, 384);
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(1400, 384), Color4B(255, 255, 255, 255)));
}

TEST_F(RendererTest, ClearColourFillsTheFrame) {
    drawFrame(nullptr, Color4B(10, 200, 30, 255));
    EXPECT_EQ(countPixelsUnlike(Color4B(10, 200, 30, 255)), 0);
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrameWrittenAtomically) {
    useFrame(320, 240);
    writeImage("red.png", 20, 20, Color4B(255, 0, 0, 255));
    engine::Sprite* sprite = engine::Sprite::create("red.png");
    sprite->setPosition(100, 100);
    drawFrame(sprite, Color4B(0, 0, 255, 255));
    const std::string path = m_folder.path() + "shot.png";
    m_folder.write("shot.png", "an older screenshot");
    ASSERT_TRUE(m_renderer->saveScreenshot(path));

    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 240);
    SDL_FreeSurface(image);
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(RendererTest, ScreenshotIntoAMissingFolderFailsWithAMessage) {
    drawFrame(nullptr);
    const std::string path = m_folder.path() + "no/such/folder/shot.png";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_renderer->saveScreenshot(path));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RendererTest, ScreenshotOverAFolderFailsWithTheSystemsReasonAndLeavesNothingBehind) {
    drawFrame(nullptr);
    m_folder.write("shot.png/keep.txt", "a folder in the way");
    const std::string path = m_folder.path() + "shot.png";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_renderer->saveScreenshot(path));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EISDIR)), std::string::npos) << message;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(RendererTest, ImagesSurviveANewRenderer) {
    writeImage("green.png", 20, 20, Color4B(0, 255, 0, 255));
    engine::Sprite* sprite = engine::Sprite::create("green.png");
    sprite->retain();
    sprite->setPosition(100, 100);
    drawFrame(sprite);
    useFrame(640, 480);
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(100, 100), Color4B(0, 255, 0, 255)));
    sprite->release();
}

} // namespace
