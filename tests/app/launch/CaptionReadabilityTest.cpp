/*
 * Tests the readability check on small made-up screens. A helper builds a scene from a list of
 * captions, runs it in the harness and returns the check's message, which is empty when every
 * caption passes. The tests then compare that text or search it for fragments.
 */
#include "app/launch/CaptionReadability.h"

#include "engine/render/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/Harness.h"

#include "tests/engine/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Caption {
    const char* text;
    float size;
    engine::Color4B colour;
    engine::Color4B behind;
};

// Each caption on a patch of its own background, in a panel named after the screen's part.
std::string checkScreen(const std::vector<Caption>& captions) {
    platformtest::TestApplication app;
    app.buildScene = [&captions](engine::Scene* scene) {
        engine::Node* panel = engine::Node::create();
        panel->setName("panel");
        scene->addChild(panel);
        float y = 100.0f;
        for (const Caption& caption : captions) {
            // Patches are 100 high and captions 150 apart, so no patch reaches under a neighbour's
            // text.
            engine::LayerColor* patch = engine::LayerColor::create(caption.behind, 1024.0f, 100.0f);
            patch->setPosition(0.0f, y - 50.0f);
            panel->addChild(patch);
            engine::Label* label =
                engine::Label::createWithTTF(caption.text, "Roboto-Black.ttf", caption.size);
            label->setTextColor(caption.colour);
            // The name becomes the last part of the path in the message, as in /panel/More.
            label->setName(caption.text);
            label->setPosition(512.0f, y);
            panel->addChild(label);
            y += 150.0f;
        }
    };
    engine::Harness harness(app);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(harness.isStarted());
    EXPECT_TRUE(harness.stepFrames(2));
    return CaptionReadability::check(harness, 14.0f, "TaskScene");
}

const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kPaleOrange(255, 196, 107, 255);

// "Menu" has exactly the minimum size of 14, so the limit itself passes.
TEST(CaptionReadability, ReadableCaptionsPass) {
    EXPECT_EQ(checkScreen({{"Start", 30.0f, kBlack, kWhite}, {"Menu", 14.0f, kWhite, kBlack}}), "");
}

TEST(CaptionReadability, FailuresNameTheScreenTheTextThePathAndTheRatioOrSize) {
    // "More" fails on contrast alone and "tiny" on size alone, while "Start" passes both and must
    // not be named.
    const std::string failure = checkScreen({{"Start", 30.0f, kBlack, kWhite},
                                             {"More", 30.0f, kWhite, kPaleOrange},
                                             {"tiny", 10.0f, kBlack, kWhite}});
    EXPECT_EQ(failure.rfind("on TaskScene, ", 0), 0u) << failure;
    EXPECT_NE(failure.find("captions smaller than 14 points: \"tiny\" (10) at "), std::string::npos)
        << failure;
    EXPECT_NE(failure.find("captions under 3.0:1 contrast: \"More\" at "), std::string::npos) << failure;
    EXPECT_NE(failure.find("/panel/More (1.5:1)"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("\"Start\""), std::string::npos) << failure;
}

} // namespace
