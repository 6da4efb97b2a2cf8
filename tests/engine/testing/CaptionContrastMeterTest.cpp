/*
 * Checks the measuring of how well captions stand out from what is drawn behind them. The ratio
 * formula and the colours that mark captions are tested on their own first. The fixture then
 * builds a scene with showCaption(), and measure() draws it and hands the meter a function that
 * can draw it again. A reading names the label, its contrast ratio and the number of pixels it
 * rests on. Tests that loop over several scenes release one before building the next.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMasks.h"
#include "engine/render/ViewportFit.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/CaptionContrastMeter.h"
#include "engine/testing/ContrastRatio.h"

using engine::CaptionContrastMeter;
using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::LayerColor;
using engine::Vec2;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kPaleOrange(250, 190, 120, 255);

TEST(ContrastRatioTest, FollowsTheRelativeLuminanceFormula) {
    struct Case {
        Color3B first;
        Color3B second;
        double ratio;
    };
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21, in either order, and equal colours
    // give 1. Pure blue has a luminance of 0.0722, so white against it gives 1.05 / 0.1222, about
    // 8.59.
    const Case cases[] = {
        {Color3B(0, 0, 0), Color3B(255, 255, 255), 21.0},
        {Color3B(255, 255, 255), Color3B(0, 0, 0), 21.0},
        {Color3B(90, 90, 90), Color3B(90, 90, 90), 1.0},
        {Color3B(255, 255, 255), Color3B(118, 118, 118), 4.54},
        {Color3B(255, 255, 255), Color3B(250, 190, 120), 1.65},
        {Color3B(0, 0, 255), Color3B(255, 255, 255), 8.59},
    };
    for (const Case& c : cases) {
        // The casts make the colour parts print as numbers and not as characters.
        EXPECT_NEAR(engine::contrastRatio(c.first, c.second), c.ratio, 0.01)
            << int(c.first.r) << "," << int(c.first.g) << "," << int(c.first.b);
    }
}

TEST(TextMasksTest, EveryCaptionsColourDecodesToItEvenAFewStepsOff) {
    engine::TextMasks masks;
    std::vector<Color3B> colours;
    // 300 captions are more than the 256 values of one colour channel, so the colours must differ
    // in more than one channel.
    engine::Node* labels[300];
    for (auto& label : labels) {
        label = engine::createAutoreleased<engine::Node>();
        colours.push_back(masks.add(*label, 0, 0, 1, 1));
    }
    for (int i = 0; i < 300; ++i) {
        const Color3B c = colours[i];
        EXPECT_EQ(masks.find(c.r, c.g, c.b), i);
        // Shifts of up to three steps in each channel must still lead to the same caption, so
        // neighbouring captions need colours further apart than that.
        EXPECT_EQ(masks.find(c.r - 3, c.g + 3, c.b - 2), i);
        EXPECT_EQ(masks.getMasks()[i].label, labels[i]);
    }
    // Black stands for no caption, so a pixel without text must not lead to the first entry.
    EXPECT_EQ(masks.find(0, 0, 0), -1);
    masks.clear();
    EXPECT_EQ(masks.find(colours[0].r, colours[0].g, colours[0].b), -1);
    // The nodes are held by the pool alone, so it may be cleared only after the last comparison
    // with labels.
    engine::AutoreleasePool::getInstance().clear();
}

// Owns one scene at a time through m_root, which showCaption() sets and measure() draws.
class CaptionContrastMeterTest : public RenderFixture {
protected:
    // A scene of two halves (left and right of x = 512) with one caption across the middle of the left one.
    Label* showCaption(const Color4B& left, const Color4B& right, const Color4B& text, float x = 256.0f) {
        m_root = engine::Scene::create();
        // The scene is used over several draws, so the fixture keeps its own reference. It is
        // given back in TearDown() or at the end of a loop pass.
        m_root->retain();
        LayerColor* leftHalf = LayerColor::create(left, 512, 768);
        m_root->addChild(leftHalf);
        LayerColor* rightHalf = LayerColor::create(right, 512, 768);
        rightHalf->setPosition(Vec2(512, 0));
        m_root->addChild(rightHalf);
        // A size between whole pixels, drawn stretched as most captions are.
        Label* label = Label::createWithTTF("Der Zug fährt zum Start", "Roboto-Black.ttf", 27.4f);
        label->setTextColor(text);
        label->setPosition(Vec2(x, 384));
        // Added after both halves, so the caption is drawn on top of them.
        m_root->addChild(label);
        return label;
    }

    std::vector<CaptionContrastMeter::Reading> measure() {
        drawFrame(m_root);
        // The function starts a new frame and visits the same scene without advancing it, so a
        // repeated pass shows the same picture.
        return CaptionContrastMeter::measure(*m_renderer, [this] {
            m_renderer->beginFrame();
            m_root->visit(*m_renderer, engine::AffineTransform::IDENTITY);
        });
    }

    void TearDown() override {
        // Null when no scene was built or a loop has already released it. The scene goes before
        // the base fixture takes down what it set up.
        if (m_root != nullptr) {
            m_root->release();
        }
        RenderFixture::TearDown();
    }

    engine::Scene* m_root = nullptr;
};

TEST_F(CaptionContrastMeterTest, ReadsTheLettersAgainstWhatLiesBehindThem) {
    struct Case {
        const char* what;
        Color4B left;
        Color4B right;
        Color4B text;
        float x;
        double low;
        double high;
    };
    // Black with alpha 90 over white blends to a grey of about 165, and white against that grey
    // gives about 2.5. In the last row the caption is centred on x = 512, where the two halves
    // meet.
    const Case cases[] = {
        {"black on white", kWhite, kWhite, kBlack, 256, 20.9, 21.0},
        {"white on pale orange", kPaleOrange, kPaleOrange, kWhite, 256, 1.6, 1.8},
        {"faded black on white", kWhite, kWhite, Color4B(0, 0, 0, 90), 256, 2.3, 2.6},
        // Half the word over black: the mean would pass, the letters over white do not.
        {"white across white and black", kWhite, kBlack, kWhite, 512, 1.0, 1.01},
    };
    for (const Case& c : cases) {
        showCaption(c.left, c.right, c.text, c.x);
        const auto readings = measure();
        ASSERT_EQ(readings.size(), 1u) << c.what;
        EXPECT_GE(readings[0].ratio, c.low) << c.what;
        EXPECT_LE(readings[0].ratio, c.high) << c.what;
        // Guards against a ratio that rests on a few stray pixels.
        EXPECT_GT(readings[0].pixels, 300) << c.what;
        m_root->release();
        // Without this, TearDown() would release the last scene a second time.
        m_root = nullptr;
    }
}

TEST_F(CaptionContrastMeterTest, ReadsTheCaptionsOfAWindowWithBars) {
    // The design size is 4:3. The first window is wider than that and the second is taller, so the
    // picture leaves bars at the sides in one and above and below in the other.
    for (const auto& window : {engine::Size(1280, 800), engine::Size(768, 1024)}) {
        useFrame(static_cast<int>(window.width), static_cast<int>(window.height));
        const engine::ViewportFit fit(window, engine::Size(1024, 768));
        // The director gets the size of the fitted picture and not that of the window, so the
        // scene is laid out without the bars.
        engine::Director::getInstance()->setFrameSize(fit.getViewport().size.width,
                                                      fit.getViewport().size.height);
        m_renderer->setViewport(fit);
        m_renderer->setBarColour(kBlack);
        showCaption(kWhite, kWhite, kBlack);
        const auto readings = measure();
        ASSERT_EQ(readings.size(), 1u) << window.width;
        EXPECT_GE(readings[0].ratio, 20.9) << window.width;
        EXPECT_GT(readings[0].pixels, 300) << window.width;
        m_root->release();
        m_root = nullptr;
    }
}

TEST_F(CaptionContrastMeterTest, AnOutlineStandsOutFromTheBackgroundOrTheFillFromIt) {
    struct Case {
        const char* what;
        Color4B fill;
        Color4B outline;
        bool readable;
    };
    // White on white is readable only through its dark edge, and black with a white edge only
    // through its fill. With an edge of 230 both colours are close to the background, at about
    // 1.25 or less, so the caption stays below the limit of 3.
    const Case cases[] = {
        {"white with a dark edge", kWhite, Color4B(60, 40, 20, 255), true},
        {"dark with a white edge", kBlack, kWhite, true},
        {"white with a pale edge", kWhite, Color4B(230, 230, 230, 255), false},
    };
    for (const Case& c : cases) {
        Label* label = showCaption(kWhite, kWhite, c.fill);
        label->enableOutline(c.outline, 2);
        const auto readings = measure();
        ASSERT_EQ(readings.size(), 1u) << c.what;
        EXPECT_EQ(readings[0].ratio >= 3.0, c.readable) << c.what << ": " << readings[0].ratio;
        m_root->release();
        m_root = nullptr;
    }
}

TEST_F(CaptionContrastMeterTest, ACoveredCaptionIsNotReadAndTheFrameShowsAsBefore) {
    showCaption(kWhite, kWhite, kPaleOrange);
    Label* shown = Label::createWithTTF("Start", "Roboto-Black.ttf", 28);
    shown->setTextColor(kBlack);
    shown->setPosition(Vec2(768, 384));
    m_root->addChild(shown);
    // The cover spans x 0 to 512 and y 284 to 484, so it hides the caption at (256, 384) and
    // leaves the one at x = 768 free. It is added last to lie on top.
    LayerColor* cover = LayerColor::create(kBlack, 512, 200);
    cover->setPosition(Vec2(0, 284));
    m_root->addChild(cover);
    drawFrame(m_root);
    // A copy, because the readPixels() call below fills m_frame again.
    const std::vector<std::uint8_t> before = m_frame;

    const auto readings = measure();
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].label, shown);
    // Reads the frame as the meter left it, with no new draw in between, so traces of its own
    // passes would show up as a difference.
    ASSERT_TRUE(m_renderer->readPixels(m_frame, m_frameWidth, m_frameHeight));
    EXPECT_EQ(m_frame, before);
    EXPECT_EQ(m_renderer->getTextPass(), engine::TextPass::Shown);
}

} // namespace
