/*
 * Pins which resource folder and content scale a frame height leads to, on both sides of each
 * switch, and a pixel dimension of each set.
 */
#include "app/ResourceSet.h"

#include <gtest/gtest.h>

namespace {

struct HeightCase {
    float frameHeight;
    const char* directory;
    float contentScale;
};

class ResourceSetTest : public testing::TestWithParam<HeightCase> {};

TEST_P(ResourceSetTest, FrameHeightChoosesTheSet) {
    const ResourceSet set = ResourceSet::ForFrameHeight(GetParam().frameHeight);
    EXPECT_EQ(set.resource.directory, GetParam().directory);
    EXPECT_FLOAT_EQ(set.contentScaleFactor, GetParam().contentScale);
}

// A limit belongs to the smaller set: 320 still gets the phone set and 321 the next one, likewise
// 768 and 769. The scales are relative to 768, so 320 / 768 is about 0.417 and 1536 / 768 is 2.
INSTANTIATE_TEST_SUITE_P(Boundaries, ResourceSetTest,
                         testing::Values(HeightCase{240.0f, "resources-phone", 320.0f / 768.0f},
                                         HeightCase{320.0f, "resources-phone", 320.0f / 768.0f},
                                         HeightCase{321.0f, "resources-phonehd", 1.0f},
                                         HeightCase{768.0f, "resources-phonehd", 1.0f},
                                         HeightCase{769.0f, "resources-tablethd", 2.0f},
                                         HeightCase{1536.0f, "resources-tablethd", 2.0f}));

TEST(ResourceSetSizes, EachSetKnowsItsPixelSize) {
    EXPECT_FLOAT_EQ(ResourceSet::ForFrameHeight(300.0f).resource.width, 480.0f);
    EXPECT_FLOAT_EQ(ResourceSet::ForFrameHeight(700.0f).resource.width, 1024.0f);
    EXPECT_FLOAT_EQ(ResourceSet::ForFrameHeight(1200.0f).resource.height, 1536.0f);
}

} // namespace
