/*
 * Checks measuring, fitting, wrapping and drawing of text labels with real fonts. Labels are
 * measured right after creation or a change, with no frame in between, which is what the fitting
 * loop depends on: it sets a size, reads the text size and decides whether to go on. Drawing is
 * judged by counting or sampling pixels against the black background. The font cache is a
 * singleton shared by the tests, so a changed fallback path has to be put back.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Label.h"
#include "engine/render/TextLayout.h"

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

const char* const kBlack = "Roboto-Black.ttf";

class LabelTest : public RenderFixture {
protected:
    // The fitting rule of the menus: from n down in steps of 2 until strictly narrower and lower
    // than the box, never below 1.
    static float fitFontSize(Label* label, float start, const Size& box) {
        float size = start;
        label->setFontSize(size);
        while (size > 1.0f &&
               !(label->getTextSize().width < box.width && label->getTextSize().height < box.height)) {
            // From 30 the sizes run 30, 28, and so on to 2, then 1, as max stops the step to 0. At
            // 1 the loop ends even if the text still doesn't fit.
            size = std::max(1.0f, size - 2.0f);
            label->setFontSize(size);
        }
        return size;
    }

    // Columns of the last frame between two design x values that hold a pixel unlike the background.
    int inkedColumns(float fromX, float toX, float y0, float y1) const {
        // The break leaves a column at its first inked pixel, so the result counts columns and not
        // pixels. The tolerance of 30 lets faint edge pixels pass as background.
        int columns = 0;
        for (float x = fromX; x < toX; x += 1.0f) {
            for (float y = y0; y < y1; y += 1.0f) {
                if (!colourNear(pixelAt(x, y), Color4B(0, 0, 0, 255), 30)) {
                    ++columns;
                    break;
                }
            }
        }
        return columns;
    }
};

TEST_F(LabelTest, MeasuresSynchronouslyAndGrowsWithFontSize) {
    Label* label = Label::createWithTTF("10:00", kBlack, 20);
    ASSERT_NE(label, nullptr);
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 20.0f);
    EXPECT_GT(small.height, 15.0f);
    label->setFontSize(40);
    EXPECT_NEAR(label->getContentSize().width, small.width * 2.0f, small.width * 0.15f);
    EXPECT_NEAR(label->getContentSize().height, small.height * 2.0f, small.height * 0.15f);
    label->setString("10:00:00");
    // Eight characters instead of five would be 1.6 times as wide if all were equal; a colon is
    // narrower than a digit, so only 1.4 is asked.
    EXPECT_GT(label->getContentSize().width, small.width * 2.0f * 1.4f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, ContentScaleFactorKeepsDesignSizes) {
    Label* label = Label::createWithTTF("Hallo Welt", kBlack, 30);
    const Size atOne = label->getContentSize();
    // The factor has to change before sharp is created. Sizes are in design units: reported in
    // pixels, sharp would come out about twice as large.
    engine::Director::getInstance()->setContentScaleFactor(2.0f);
    Label* sharp = Label::createWithTTF("Hallo Welt", kBlack, 30);
    EXPECT_NEAR(sharp->getContentSize().width, atOne.width, 2.0f);
    EXPECT_NEAR(sharp->getContentSize().height, atOne.height, 2.0f);
}

struct FitCase {
    std::string text;
    float start;
    Size box;
    // Wrapped into the box's width, as descriptions and speech bubbles are.
    bool wrapped;
};

class LabelFitTest : public LabelTest, public testing::WithParamInterface<FitCase> {};

TEST_P(LabelFitTest, FitLoopEndsAtTheLargestSizeStrictlyInsideTheBox) {
    const FitCase& c = GetParam();
    Label* label = Label::createWithTTF(c.text, kBlack, c.start);
    const float size = fitFontSize(label, c.start, c.box);
    EXPECT_LT(label->getContentSize().width, c.box.width);
    EXPECT_LT(label->getContentSize().height, c.box.height);
    // If the start size already fits, say 35, size + 2 is 37, which the loop never tried, so there
    // is no larger step to rule out.
    if (size + 2.0f <= c.start) {
        label->setFontSize(size + 2.0f);
        EXPECT_FALSE(label->getContentSize().width < c.box.width &&
                     label->getContentSize().height < c.box.height)
            << "size " << size + 2.0f << " fits as well";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LabelFitTest,
    testing::Values(FitCase{"Spieler mit langem Namen", 35, Size(200, 40), false},
                    FitCase{"retry download", 45, Size(120, 50), false},
                    FitCase{"ok", 35, Size(400, 100), false}, FitCase{"Wide", 150, Size(90, 40), false},
                    FitCase{"Bring den Koffer vorsichtig zur Station, ohne dass er vom Wagen "
                            "f\xc3\xa4llt. Halte an jedem Signal und warte.",
                            30, Size(380, 132), true},
                    FitCase{"Ein Wort Donaudampfschifffahrtsgesellschaft", 30, Size(200, 300), true}));

TEST_F(LabelTest, FitLoopStopsAtOneWhenNothingFits) {
    Label* label = Label::createWithTTF("Far too long for any box", kBlack, 35);
    // The loop has to end by its lower limit here: 35, 33 and so on down to 1.
    EXPECT_EQ(fitFontSize(label, 35, Size(2, 2)), 1.0f);
}

TEST_F(LabelTest, WrapsIntoTheBoxWidthAndReportsTheBoxAsContentSize) {
    const std::string text = "ein langer Satz der nicht in eine einzige Zeile des Kastens passt";
    Label* single = Label::createWithTTF(text, kBlack, 24);
    Label* wrapped = Label::createWithTTF(text, kBlack, 24, Size(200, 300));
    EXPECT_EQ(single->getLineCount(), 1);
    EXPECT_GT(wrapped->getLineCount(), 2);
    // Two sizes are kept apart: the content size is the box given, while the text size is the
    // extent of the lines in it.
    EXPECT_EQ(wrapped->getContentSize(), Size(200, 300));
    EXPECT_LE(wrapped->getTextSize().width, 200.0f);
    EXPECT_GT(wrapped->getTextSize().height, single->getTextSize().height * 2.0f);

    // Height 0 leaves the box open below, so the content height follows the text while the width
    // stays 200.
    wrapped->setDimensions(200, 0);
    EXPECT_EQ(wrapped->getContentSize().width, 200.0f);
    EXPECT_EQ(wrapped->getContentSize().height, wrapped->getTextSize().height);
}

TEST_F(LabelTest, AWordWiderThanTheBoxOverflowsSoFittingShrinksIt) {
    Label* label = Label::createWithTTF("Donaudampfschifffahrt", kBlack, 40, Size(100, 200));
    // The word stays whole on one line and reports a width beyond the box, which is what makes the
    // fitting loop go on to a smaller size.
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_GT(label->getTextSize().width, 100.0f);
}

TEST_F(LabelTest, LineBreaksMakeLinesAndBlankLinesCount) {
    Label* one = Label::createWithTTF("Punkte", kBlack, 20);
    // The middle line holds a single blank and still takes a full line's height.
    Label* three = Label::createWithTTF("Punkte\n \nZeit", kBlack, 20);
    EXPECT_EQ(three->getLineCount(), 3);
    EXPECT_NEAR(three->getContentSize().height, one->getContentSize().height * 3.0f, 3.0f);
}

TEST_F(LabelTest, OutlineEnlargesByTwiceItsWidth) {
    Label* plain = Label::createWithTTF("12", kBlack, 40);
    Label* outlined = Label::createWithTTF("12", kBlack, 40);
    outlined->enableOutline(Color4B(255, 255, 255, 255), 8);
    EXPECT_NEAR(outlined->getContentSize().width, plain->getContentSize().width + 16.0f, 1.0f);
    EXPECT_NEAR(outlined->getContentSize().height, plain->getContentSize().height + 16.0f, 1.0f);

    // The outline shows in its own colour around black text.
    outlined->setTextColor(Color4B(0, 0, 0, 255));
    outlined->setPosition(300, 300);
    drawFrame(outlined);
    // Text and background are both black, so the pixels counted are the outline's.
    EXPECT_GT(countPixelsUnlike(Color4B(0, 0, 0, 255)), 200);
}

struct ScriptCase {
    std::string name;
    std::string text;
    // False where Roboto has the glyph itself: swapping the fallback would then change nothing,
    // and the test ends after the first frame.
    bool robotoLacksGlyphs;
};

class LabelScriptTest : public LabelTest, public testing::WithParamInterface<ScriptCase> {};

TEST_P(LabelScriptTest, RendersAndTakesMissingGlyphsFromTheFallbackFont) {
    const std::string& text = GetParam().text;
    Label* label = Label::createWithTTF(text, kBlack, 40);
    EXPECT_GT(label->getContentSize().width, 15.0f);
    label->setPosition(400, 400);
    drawFrame(label);
    const int inked = countPixelsUnlike(Color4B(0, 0, 0, 255));
    EXPECT_GT(inked, 100);
    if (!GetParam().robotoLacksGlyphs) {
        return;
    }

    // Without a usable fallback the same characters draw as Roboto's empty boxes: fewer pixels.
    engine::FontCache& fonts = engine::FontCache::getInstance();
    const std::string fallback = fonts.getFallbackFontPath();
    // With Roboto as its own fallback a missing glyph has no other source. The path is shared
    // state and is put back right after the label is created, before the next check.
    fonts.setFallbackFontPath(fonts.resolveFontPath(kBlack));
    Label* boxes = Label::createWithTTF(text, kBlack, 40);
    fonts.setFallbackFontPath(fallback);
    boxes->setPosition(400, 400);
    drawFrame(boxes);
    EXPECT_NE(countPixelsUnlike(Color4B(0, 0, 0, 255)), inked);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LabelScriptTest,
    testing::Values(ScriptCase{"Chinese", "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c", true},
                    ScriptCase{"Infinity", "\xe2\x88\x9e", false},
                    ScriptCase{"Mixed", "Zeit: \xe2\x88\x9e \xe6\x97\xb6\xe9\x97\xb4", true}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST_F(LabelTest, ChineseWrapsBetweenCharacters) {
    const std::string text =
        "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96"
        "\xe7\x95\x8c\xe4\xbd\xa0\xe5\xa5\xbd";
    // Ten characters without a blank, roughly 30 wide each: about three fit into 100, so the
    // breaks must fall between characters.
    Label* label = Label::createWithTTF(text, kBlack, 30, Size(100, 0));
    EXPECT_GT(label->getLineCount(), 2);
    EXPECT_LE(label->getTextSize().width, 100.0f);
}

TEST_F(LabelTest, NoLineStartsWithClosingPunctuationAtAnyWidth) {
    // "你好，小火车。我们出发吧！" (closing marks after every few characters), then a Latin word.
    const std::string text =
        "\xe4\xbd\xa0\xe5\xa5\xbd\xef\xbc\x8c\xe5\xb0\x8f\xe7\x81\xab\xe8\xbd\xa6\xe3\x80\x82"
        "\xe6\x88\x91\xe4\xbb\xac\xe5\x87\xba\xe5\x8f\x91\xe5\x90\xa7\xef\xbc\x81 railplay";
    const std::string font = engine::FontCache::getInstance().resolveFontPath(kBlack);
    for (const char* mark : {"\xef\xbc\x8c", "\xe3\x80\x82", "\xef\xbc\x81"}) {
        // Sweeping the width in steps of 5 shifts the breaks through the text, which gives each
        // mark the chance to land right after one.
        for (int width = 35; width <= 400; width += 5) {
            const engine::TextLayout layout(text, font, 30, 0, static_cast<float>(width));
            std::string joined;
            for (int i = 0; i < layout.getLineCount(); ++i) {
                // rfind with position 0 can match only at the start, so 0 means the line begins
                // with the mark.
                EXPECT_NE(layout.getLineText(i).rfind(mark, 0), 0u) << "line " << i << " at width " << width;
                joined += layout.getLineText(i);
            }
            // Keeping marks off line starts may not cost characters: the joined lines are as long
            // as the text, less one byte at most.
            EXPECT_GE(joined.size() + 1, text.size())
                << "only the blank before the Latin word may go, at " << width;
        }
    }
}

TEST_F(LabelTest, UmlautsRenderInTheMainFont) {
    // The literal is split because a hex escape takes in the hex digits that follow: joined up,
    // the b of the second word would become part of \xbc.
    Label* label = Label::createWithTTF("f\xc3\xbcr \xc3\xbc"
                                        "brige Herzen",
                                        "Roboto-Light.ttf", 30);
    EXPECT_GT(label->getContentSize().width, 100.0f);
}

TEST_F(LabelTest, SizeChangedEveryFrameTracksTheSizeAndKeepsFontsBounded) {
    Label* countdown = Label::createWithTTF("3", kBlack, 150);
    countdown->setPosition(512, 384);
    const float heightPerPoint = countdown->getContentSize().height / 150.0f;
    float previousHeight = 1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        // Runs from 1 down to 1 / 60. The size goes from 150 through 75 at frame 30 and stays at 8
        // from frame 57, where 7.5 is raised to 8.
        const float remaining = 1.0f - frame / 60.0f;
        const float size = std::max(8.0f, 150.0f * remaining);
        countdown->setFontSize(size);
        const float height = countdown->getContentSize().height;
        EXPECT_LE(height, previousHeight + 0.01f) << "frame " << frame;
        EXPECT_NEAR(height / size, heightPerPoint, heightPerPoint * 0.1f) << "frame " << frame;
        previousHeight = height;
        drawFrame(countdown);
    }
    EXPECT_GT(countPixelsUnlike(Color4B(0, 0, 0, 255)), 0);
    // The loop goes through 58 different sizes; the number of open fonts must stay bounded while a
    // size keeps changing.
    EXPECT_LE(engine::FontCache::getInstance().getOpenFontCount(), 200u);

    // Fractional sizes scale smoothly between whole pixel sizes.
    countdown->setFontSize(100.0f);
    const float at100 = countdown->getContentSize().height;
    countdown->setFontSize(100.5f);
    // Half a point more is 0.5 % more height. On a line about 100 high that is 0.5, more than the
    // 0.2 allowed, so rounding to whole sizes would fail.
    EXPECT_NEAR(countdown->getContentSize().height, at100 * 1.005f, 0.2f);
}

struct AlignmentCase {
    TextHAlignment horizontal;
    TextVAlignment vertical;
    // Where the ink lies inside the 400 x 200 box: left / centre / right third, top / middle / bottom.
    int column;
    int row;
};

class LabelAlignmentTest : public LabelTest, public testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignmentTest, TextSitsWhereTheAlignmentSays) {
    const AlignmentCase& c = GetParam();
    Label* label = Label::createWithTTF("ab", kBlack, 30, Size(400, 210), c.horizontal, c.vertical);
    // With the anchor at the lower left, the box spans (100, 100) to (500, 310).
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(100, 100);
    drawFrame(label);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const float x0 = 100.0f + column * 133.0f;
            // y grows upwards while rows count down: row 0 is 240 to 310, row 2 is 100 to 170.
            const float y0 = 310.0f - (row + 1) * 70.0f;
            const bool inked = inkedColumns(x0, x0 + 133.0f, y0, y0 + 70.0f) > 0;
            EXPECT_EQ(inked, column == c.column && row == c.row) << "column " << column << " row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, LabelAlignmentTest,
                         testing::Values(AlignmentCase{TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0},
                                         AlignmentCase{TextHAlignment::CENTER, TextVAlignment::CENTER, 1, 1},
                                         AlignmentCase{TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 2, 2},
                                         AlignmentCase{TextHAlignment::RIGHT, TextVAlignment::TOP, 2, 0}));

TEST_F(LabelTest, TextColourAndNodeTintMultiply) {
    Label* label = Label::createWithTTF("IIII", kBlack, 80);
    label->setTextColor(Color4B(255, 203, 0, 255));
    label->setPosition(300, 300);
    // Each channel is multiplied, so this yellow tint leaves 255, 203, 0 as it is.
    label->setColor(engine::Color3B(255, 255, 0));
    drawFrame(label);
    bool sawYellow = false;
    // Samples one row across the letters until it meets solid colour, as the gaps and soft edges
    // of the strokes don't match.
    for (float x = 270; x < 330 && !sawYellow; x += 1.0f) {
        sawYellow = colourNear(pixelAt(x, 300), Color4B(255, 203, 0, 255), 4);
    }
    EXPECT_TRUE(sawYellow);
    // Blue against a text colour without blue multiplies to black, which vanishes on the black
    // background.
    label->setColor(engine::Color3B(0, 0, 255));
    drawFrame(label);
    EXPECT_EQ(countPixelsUnlike(Color4B(0, 0, 0, 255)), 0);
}

TEST_F(LabelTest, MissingFontFallsBackWithOneMessage) {
    testing::internal::CaptureStderr();
    Label* label = Label::createWithTTF("Hallo", "NoSuchFont.ttf", 30);
    Label* again = Label::createWithTTF("Hallo", "NoSuchFont.ttf", 30);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_GT(label->getContentSize().width, 0.0f);
    EXPECT_EQ(again->getContentSize(), label->getContentSize());
    const std::size_t first = messages.find("NoSuchFont.ttf");
    ASSERT_NE(first, std::string::npos);
    // Searching on from behind the first hit finds nothing only if both labels together caused a
    // single mention of the name.
    EXPECT_EQ(messages.find("NoSuchFont.ttf", first + 1), std::string::npos);
}

} // namespace
