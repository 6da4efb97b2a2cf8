/*
 * Checks how the renderer maps design units to pixels, fits the design area into a window of
 * another shape, clears the frame, saves screenshots and keeps images usable when the frame
 * changes. Tests choose a window size with useFrame, draw a node tree with drawFrame and then look
 * at the captured pixels. Design coordinates have their origin at the bottom left and a height of
 * 768, while pixel rows count from the top, so the mapping flips y. The screenshot tests work in
 * the fixture's own folder and also check what a failed save prints and leaves on disk.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/ViewportFit.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

using engine::Color4B;
using engine::Vec2;

namespace {

class RendererTest : public RenderFixture {};

// The scale depends on the height alone: pixelsPerUnit is height / 768. A point maps to x * scale
// and height - y * scale, so in the 2048 x 1536 frame (100, 700) becomes (200, 1536 - 1400) =
// (200, 136).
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
    // The tolerance is needed because 1365.33 is itself rounded: times 0.9375 it gives about
    // 1279.997, not 1280.
    EXPECT_NEAR(pixel.x, c.pixel.x, 1e-2f);
    EXPECT_NEAR(pixel.y, c.pixel.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Frames, RendererFrameTest,
                         testing::Values(FrameCase{1024, 768, 1.0f, Vec2(0, 0), Vec2(0, 768)},
                                         FrameCase{1024, 768, 1.0f, Vec2(1024, 768), Vec2(1024, 0)},
                                         FrameCase{2048, 1536, 2.0f, Vec2(100, 700), Vec2(200, 136)},
                                         FrameCase{1280, 720, 0.9375f, Vec2(1365.33f, 384), Vec2(1280, 360)},
                                         FrameCase{480, 320, 320.0f / 768.0f, Vec2(0, 768), Vec2(0, 0)}));

// At 768 pixels high the scale is 1, so the frame is 1536 units wide and x = 1400 is visible
// although it lies beyond 1024.
TEST_F(RendererTest, WideFrameShowsMoreDesignWidth) {
    useFrame(1536, 768);
    writeImage("white.png", 10, 10, Color4B(255, 255, 255, 255));
    engine::Sprite* sprite = engine::Sprite::create("white.png");
    sprite->setPosition(1400, 384);
    drawFrame(sprite);
    EXPECT_TRUE(colourNear(pixelAt(1400, 384), Color4B(255, 255, 255, 255)));
}

// In a window of another shape the design area is drawn whole, scaled and centred, and the bars
// around it show their colour only: what lies outside the design area is cut off, not drawn on them.
TEST_F(RendererTest, AFittedViewportDrawsTheWholeDesignAreaBetweenBars) {
    const Color4B bar(28, 36, 52, 255);
    const Color4B white(255, 255, 255, 255);
    // The smaller of the two window-to-design ratios sets the scale. For 1280 x 800 that is 800 /
    // 768, which makes the picture about 1066 pixels wide and leaves 107 on each side: columns 107
    // to 1172. For 768 x 1024 it is 0.75, so the picture is 576 rows high, from 224 to 799.
    const struct {
        const char* name;
        int width;
        int height;
        // The first and last pixel of the picture along the barred axis.
        int first;
        int last;
        bool pillarbox;
    } cases[] = {
        {"pillarbox", 1280, 800, 107, 1172, true},
        {"letterbox", 768, 1024, 224, 799, false},
    };
    writeImage("white.png", 16, 16, white);
    writeImage("red.png", 16, 16, Color4B(255, 0, 0, 255));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useFrame(c.width, c.height);
        const engine::ViewportFit fit(engine::Size(static_cast<float>(c.width), static_cast<float>(c.height)),
                                      engine::Size(1024, 768));
        // The director gets the size of the fitted area, not of the window, so the frame it works
        // with keeps the 4:3 shape of the design area.
        engine::Director::getInstance()->setFrameSize(fit.getViewport().size.width,
                                                      fit.getViewport().size.height);
        m_renderer->setViewport(fit);
        m_renderer->setBarColour(bar);
        engine::Node* root = engine::Node::create();
        engine::Sprite* picture = engine::Sprite::create("white.png");
        picture->setPosition(512, 384);
        // Stretches the 16-pixel picture over exactly 1024 x 768 units, so that every edge of the
        // design area is marked by white meeting the bar colour.
        picture->setScale(1024.0f / 16, 768.0f / 16);
        root->addChild(picture);
        // Beyond every edge of the design area, where the bars are.
        for (const Vec2& outside : {Vec2(-60, 384), Vec2(1084, 384), Vec2(512, -60), Vec2(512, 828)}) {
            engine::Sprite* stray = engine::Sprite::create("red.png");
            stray->setPosition(outside);
            stray->setScale(6.0f);
            root->addChild(stray);
        }
        drawFrame(root);
        // These must stop the test on a mismatch, because the lambda below indexes the pixel
        // buffer by the window's size.
        ASSERT_EQ(m_frameWidth, c.width) << "the screenshot holds the whole window";
        ASSERT_EQ(m_frameHeight, c.height);
        // Reads a raw window pixel, four bytes each, which lets it reach the bars outside the
        // design area. Swapping the axes lets one set of checks serve both bar layouts.
        const auto at = [&](int along, int across) {
            const int x = c.pillarbox ? along : across;
            const int y = c.pillarbox ? across : along;
            const std::uint8_t* p = m_frame.data() + (static_cast<std::size_t>(y) * m_frameWidth + x) * 4;
            return Color4B(p[0], p[1], p[2], p[3]);
        };
        const int middle = (c.pillarbox ? c.height : c.width) / 2;
        const int end = c.pillarbox ? c.width : c.height;
        EXPECT_TRUE(colourNear(at(0, middle), bar));
        EXPECT_TRUE(colourNear(at(c.first - 1, middle), bar));
        EXPECT_TRUE(colourNear(at(c.first, middle), white));
        EXPECT_TRUE(colourNear(at(c.last, middle), white));
        EXPECT_TRUE(colourNear(at(c.last + 1, middle), bar));
        EXPECT_TRUE(colourNear(at(end - 1, middle), bar));
        const int across = c.pillarbox ? c.height : c.width;
        // For the pillarbox this is 1066 columns times 800 rows. The total catches stray pixels
        // anywhere in the window, not just on the middle line probed above.
        EXPECT_EQ(countPixelsUnlike(bar), (c.last - c.first + 1) * across) << "the picture and nothing else";
        int red = 0;
        for (std::size_t i = 0; i < m_frame.size(); i += 4) {
            // Neither white, with green at 255, nor the bar colour, with red at 28, meets this
            // condition, so only the strays could.
            red += m_frame[i] == 255 && m_frame[i + 1] == 0;
        }
        EXPECT_EQ(red, 0) << "nothing outside the design area shows on a bar";
        // Unlike the raw reads, pixelAt takes design units, so these corner points also check that
        // the mapping accounts for the bars' offset.
        EXPECT_TRUE(colourNear(pixelAt(1, 1), white));
        EXPECT_TRUE(colourNear(pixelAt(1023, 767), white));
    }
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
    // The old file is plain text, so IMG_Load can only succeed if the save has replaced it.
    m_folder.write("shot.png", "an older screenshot");
    ASSERT_TRUE(m_renderer->saveScreenshot(path));

    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 240);
    SDL_FreeSurface(image);
    // Looks for a leftover temporary file, since the finished picture should be the only trace of
    // the save.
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
    // Writing a file below shot.png turns that name into a folder, and one that is not empty, so
    // the screenshot cannot take its place.
    m_folder.write("shot.png/keep.txt", "a folder in the way");
    const std::string path = m_folder.path() + "shot.png";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_renderer->saveScreenshot(path));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // EISDIR is the system's error for a file operation that meets a directory. The message must
    // carry its text as well as the path.
    EXPECT_NE(message.find(std::strerror(EISDIR)), std::string::npos) << message;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(RendererTest, ImagesSurviveANewRenderer) {
    writeImage("green.png", 20, 20, Color4B(0, 255, 0, 255));
    engine::Sprite* sprite = engine::Sprite::create("green.png");
    // The test holds its own reference so that the sprite outlives the change of frame, and gives
    // it back after the last use.
    sprite->retain();
    sprite->setPosition(100, 100);
    drawFrame(sprite);
    useFrame(640, 480);
    drawFrame(sprite);
    // The probe is in design units, so the same point finds the sprite although the scale is now
    // 480 / 768.
    EXPECT_TRUE(colourNear(pixelAt(100, 100), Color4B(0, 255, 0, 255)));
    sprite->release();
}

} // namespace
