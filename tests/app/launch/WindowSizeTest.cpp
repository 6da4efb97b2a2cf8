// The game in windows of other shapes than its 1024 x 768 screens, started in this process headless
// against the built-in station.
#include "app/launch/RailplayApplication.h"
#include "app/launch/RunningScene.h"
#include "driving/cab/DrivingBaseScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "railplay/Product.h"
#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

// A laptop's 1280 x 800: the window is named after the game, and the cab, whose dashboard such a
// window used to cut off, shows whole between bars left and right.
TEST(WindowSize, AWideWindowShowsTheWholeCabBetweenBars) {
    if (!std::filesystem::exists(std::string(RAILPLAY_CONTENT_DIR) + "/localization.xml")) {
        GTEST_SKIP() << "no generated content in " << RAILPLAY_CONTENT_DIR;
    }
    TemporaryFolder data;
    LaunchOptions options;
    options.simulate = true;
    options.headless = true;
    options.dataDir = data.path();
    options.assetsDir = RAILPLAY_CONTENT_DIR;
    options.language = "en";
    options.seed = 7;
    options.driveLine = "fg1_story";
    options.driveLevel = 1;
    engine::PlatformOptions platform;
    ASSERT_TRUE(platform.setWindowSize("1280x800"));
    RailplayApplication application(options);
    engine::Harness harness(application, platform);
    ASSERT_TRUE(harness.isStarted());
    EXPECT_EQ(application.getView()->getTitle(), railplay::kProductName);
    ASSERT_TRUE(harness.stepFrames(30));

    const auto* driving = runningScene<DrivingBaseScene>();
    ASSERT_NE(driving, nullptr);
    const engine::Rect cabin = driving->GetDriverCabin()->getBoundingBox();
    EXPECT_NEAR(cabin.getMinX(), 0.0f, 0.5f);
    EXPECT_NEAR(cabin.getMaxX(), 1024.0f, 0.5f);
    EXPECT_GE(cabin.getMinY(), -0.5f) << "the dashboard is on screen";
    EXPECT_LE(cabin.getMaxY(), 768.5f);

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(application.getRenderer()->readPixels(rgba, width, height));
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 800);
    const engine::Color4B bar = application.getRenderer()->getBarColour();
    EXPECT_NE(bar.r + bar.g + bar.b, 0) << "bars in the game's own colour, not a blank black";
    const auto isBar = [&](int x, int y) {
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return p[0] == bar.r && p[1] == bar.g && p[2] == bar.b;
    };
    for (const int y : {0, 400, 799}) {
        EXPECT_TRUE(isBar(0, y) && isBar(106, y) && isBar(1173, y) && isBar(1279, y)) << "row " << y;
        EXPECT_FALSE(isBar(107, y) || isBar(640, y) || isBar(1172, y)) << "row " << y;
    }
}

} // namespace
