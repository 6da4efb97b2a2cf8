/*
 * Types into a text field by calling insertText and deleteBackward or by tapping it, and checks
 * its text, its callbacks and the drawn pixels. The field keeps its text apart from the
 * placeholder shown while that text is empty. Callbacks get the field as sender after the text has
 * changed, so an owner may adjust it from inside them. One field at a time is attached for input,
 * and the class can be asked which.
 */
#include "tests/engine/RenderFixture.h"

#include "engine/render/Label.h"
#include "engine/ui/TextFieldTTF.h"

using engine::Color4B;
using engine::Size;
using engine::TextFieldTTF;
using engine::Vec2;

namespace {

class TextFieldTTFTest : public RenderFixture {
protected:
    TextFieldTTF* makeField() {
        return TextFieldTTF::textFieldWithPlaceHolder("player1", Size(300, 80),
                                                      engine::TextHAlignment::CENTER, "Roboto-Black.ttf", 35);
    }
};

TEST_F(TextFieldTTFTest, PlaceholderShowsWhileEmptyButIsNotTheText) {
    TextFieldTTF* field = makeField();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getPlaceHolder(), "player1");
    EXPECT_EQ(field->getContentSize(), Size(300, 80));
    // The text size measures what is shown. It is positive here through the placeholder although
    // the string is empty, and again after the text has been cleared.
    EXPECT_GT(field->getTextSize().width, 0.0f);
    field->setString("Anna");
    EXPECT_EQ(field->getString(), "Anna");
    field->setString("");
    EXPECT_GT(field->getTextSize().width, 0.0f);
}

TEST_F(TextFieldTTFTest, InsertAndDeleteWorkOnWholeCharactersAndReport) {
    TextFieldTTF* field = makeField();
    std::vector<std::string> events;
    field->setOnInsertText([&](TextFieldTTF* sender, const std::string& text) {
        events.push_back("+" + text + "=" + sender->getString());
    });
    field->setOnDeleteBackward([&](TextFieldTTF* sender, const std::string& text) {
        events.push_back("-" + text + "=" + sender->getString());
    });
    // The characters take one, two and three bytes in UTF-8. A delete that removed single bytes
    // would leave broken text behind.
    field->insertText("J");
    field->insertText("\xc3\xbc");
    field->insertText("\xe4\xbd\xa0");
    field->deleteBackward();
    field->deleteBackward();
    field->deleteBackward();
    // The fourth delete meets an empty field and reports nothing: seven calls give six events.
    field->deleteBackward();
    const std::vector<std::string> expected = {"+J=J",
                                               "+\xc3\xbc=J\xc3\xbc",
                                               "+\xe4\xbd\xa0=J\xc3\xbc\xe4\xbd\xa0",
                                               "-\xe4\xbd\xa0=J\xc3\xbc",
                                               "-\xc3\xbc=J",
                                               "-J="};
    EXPECT_EQ(events, expected);
}

TEST_F(TextFieldTTFTest, OwnerCanRefitTheFontSizeFromTheCallback) {
    TextFieldTTF* field = makeField();
    field->setOnInsertText([](TextFieldTTF* sender, const std::string&) {
        engine::Label* probe = engine::Label::createWithTTF(sender->getString(), "Roboto-Black.ttf", 35);
        float size = 35;
        // Starts at 35 on every insertion and goes down by 2 until the text is less than 300 wide
        // and 80 high. The size > 1 condition ends the loop even if nothing fits.
        while (size > 1 && !(probe->getContentSize().width < 300 && probe->getContentSize().height < 80)) {
            size -= 2;
            probe->setFontSize(size);
        }
        // Changes the field while its own insertText is still running, which the field has to
        // allow.
        sender->setFontSize(size);
    });
    for (int i = 0; i < 40; ++i) {
        field->insertText("W");
    }
    EXPECT_LT(field->getFontSize(), 35.0f);
    EXPECT_LT(field->getTextSize().width, 300.0f);
    EXPECT_EQ(field->getString().size(), 40u);
}

TEST_F(TextFieldTTFTest, TouchInsideAttachesAndOutsideDetaches) {
    engine::Scene* scene = showScene();
    TextFieldTTF* field = makeField();
    field->setPosition(400, 400);
    scene->addChild(field);
    EXPECT_FALSE(field->isAttachedWithIME());
    tap(Vec2(420, 410));
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_EQ(TextFieldTTF::getAttached(), field);
    tap(Vec2(100, 100));
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(TextFieldTTF::getAttached(), nullptr);

    tap(Vec2(420, 410));
    // The field is attached again when it leaves the scene. It must detach itself then, or
    // getAttached would go on returning a field that may already be gone.
    field->removeFromParent();
    EXPECT_EQ(TextFieldTTF::getAttached(), nullptr);
}

TEST_F(TextFieldTTFTest, TypedTextDrawsInTheTextColour) {
    TextFieldTTF* field = makeField();
    field->setTextColor(Color4B(255, 0, 0, 255));
    field->setPosition(400, 400);
    field->insertText("IIII");
    drawFrame(field);
    bool sawRed = false;
    // Where the strokes fall depends on the font, so a whole row of pixels is searched until one
    // is red. The tolerance of 4 allows for small differences in drawing.
    for (float x = 300; x < 500 && !sawRed; x += 1.0f) {
        sawRed = colourNear(pixelAt(x, 400), Color4B(255, 0, 0, 255), 4);
    }
    EXPECT_TRUE(sawRed);
}

} // namespace
