/*
 * Puts a PopupController on stage through the SceneTest base and checks what it shows, which
 * buttons it offers, what it reports and where it lies. A test fills the dialog through a content
 * setter, which also makes it visible, then taps buttons by name and reads the answers from a
 * Recorder as integers. Showing and hiding write the inputBlocked flag of the GOD singleton, which
 * all dialogs share. The fitted-message tests near the end call FitMessagesInto before a content
 * setter and compare rectangles in screen coordinates, with y pointing up.
 */
#include "tests/support/SceneTest.h"

#include "content/StoryData.h"
#include "content/explanations/ExplanationData.h"
#include "content/explanations/TutorialData.h"
#include "content/explanations/TutorialDataSet.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "menus/frame/CustomCallback.h"
#include "menus/frame/LightBoxViewController.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/PopupController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the dialog reports back.
class Recorder : public CustomCallback {
public:
    // OK carries no button number, so it is stored as 0; this keeps it apart from the decision
    // answers 1 and 2 in the same list.
    void CustomCallbackCall() override { calls.push_back(0); }
    void CustomCallbackCallButtonPressed(int button) override { calls.push_back(button); }
    std::vector<int> calls;
};

class PopupControllerTest : public SceneTest {
protected:
    // The pictures have to exist before a dialog is created, because create() returns null without
    // its background. The flag is reset because the singleton outlives the single test, and a
    // dialog shown earlier could have left it set.
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        GOD::Instance()->inputBlocked = false;
    }

    // A dialog on stage at the screen centre.
    PopupController* showPopup() {
        PopupController* popup = PopupController::create();
        EXPECT_NE(popup, nullptr);
        popup->setPosition(512.0f, 384.0f);
        // The dialog starts hidden so that the input block is off when a test begins; the content
        // setters show it themselves.
        popup->setVisible(false);
        engine::Node* layer = engine::Node::create();
        // The layer keeps the dialog alive, and the returned pointer is just borrowed. The order
        // value matters too: the tutorial's dim is expected in this same layer at 100098, directly
        // behind the dialog.
        layer->addChild(popup, 100099);
        show(layer);
        return popup;
    }

    // Captions and texts are numbered from 0 like GetPage(), so the title alone tells which page
    // is showing. The dialog receives a raw pointer, so the tests hold the returned object until
    // they have finished paging.
    static std::unique_ptr<TutorialData> Tutorial(int pages) {
        auto tutorial = std::make_unique<TutorialData>();
        for (int i = 0; i < pages; ++i) {
            auto page = std::make_unique<TutorialDataSet>();
            page->caption = "Page " + std::to_string(i);
            page->text = "Text " + std::to_string(i);
            tutorial->pages.push_back(std::move(page));
        }
        return tutorial;
    }

    // Googletest builds a new fixture object for each test, so the list of calls starts empty.
    Recorder m_recorder;
};

TEST_F(PopupControllerTest, WithoutItsPictureThereIsNoDialog) {
    // The cache is emptied along with the file, otherwise a texture loaded earlier could stand in
    // for the missing picture.
    engine::TextureCache::getInstance().removeAllTextures();
    std::filesystem::remove(folder().path() + "images/popup_background.png");
    EXPECT_EQ(PopupController::create(), nullptr);
}

TEST_F(PopupControllerTest, ShowingAndHidingSetsTheInputBlock) {
    PopupController* popup = showPopup();
    EXPECT_FALSE(GOD::Instance()->inputBlocked);
    popup->SetTitle("Rules", &m_recorder);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(GOD::Instance()->inputBlocked);
    popup->setVisible(false);
    EXPECT_FALSE(GOD::Instance()->inputBlocked);
}

TEST_F(PopupControllerTest, DestroyingAShownDialogLiftsTheBlockAndAHiddenOneLeavesIt) {
    PopupController* shown = showPopup();
    shown->SetTitle("Rules", nullptr);
    ASSERT_TRUE(GOD::Instance()->inputBlocked);
    // Leaving the layer drops the reference that kept the dialog alive. It is still visible at
    // this moment, so the flag has to be cleared on its way out, and the pointer must not be used
    // afterwards.
    shown->removeFromParent();
    EXPECT_FALSE(GOD::Instance()->inputBlocked);

    PopupController* other = showPopup();
    other->SetTitle("Other", nullptr);
    PopupController* hidden = PopupController::create();
    hidden->retain();
    hidden->setVisible(false);
    // Hiding a dialog clears the shared flag, whichever dialog set it. The other one is therefore
    // shown again after that, so that the flag is set when the hidden dialog is let go.
    other->setVisible(true);
    hidden->release();
    EXPECT_TRUE(GOD::Instance()->inputBlocked) << "a hidden dialog going away must not unblock another";
}

// One expectation drives three checks: whether the OK menu exists, whether a tap finds the button,
// and whether exactly one 0 is recorded.
struct OkCase {
    const char* name;
    bool withCallback;
    bool expectOk;
};

class OkButton : public PopupControllerTest, public testing::WithParamInterface<OkCase> {};

TEST_P(OkButton, OnlyWithACallbackAndItReportsThere) {
    const OkCase& c = GetParam();
    PopupController* popup = showPopup();
    popup->SetTitleAndDescription("Connect", "Join the train's network.",
                                  c.withCallback ? &m_recorder : nullptr, 25.0f);
    EXPECT_EQ(popup->GetOKMenu() != nullptr, c.expectOk);
    // A tap returns false when no button of that name can be hit, so the same comparison serves
    // both cases.
    EXPECT_EQ(tap(PopupController::kOkImage), c.expectOk);
    EXPECT_EQ(m_recorder.calls, c.expectOk ? std::vector<int>{0} : std::vector<int>{});
}

// The lambda turns the name field into the test's name, so names must be unique within a suite and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OkButton,
                         testing::Values(OkCase{"withCallback", true, true}, OkCase{"without", false, false}),
                         [](const testing::TestParamInfo<OkCase>& info) { return info.param.name; });

TEST_F(PopupControllerTest, ShowingAgainWithoutCallbackTakesTheOkAway) {
    PopupController* popup = showPopup();
    popup->SetTitleAndDescription("Connected", "Go on.", &m_recorder, 30.0f);
    ASSERT_NE(popup->GetOKMenu(), nullptr);
    // The dialog is filled a second time without being hidden or rebuilt in between. What the
    // first call built, including the OK with its callback, must not survive into the second.
    popup->SetTitleAndDescription("Connect", "Join the network.", nullptr, 20.0f);
    EXPECT_EQ(popup->GetOKMenu(), nullptr);
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Connect");
    EXPECT_EQ(popup->GetDescriptionLabel()->getString(), "Join the network.");
}

TEST_F(PopupControllerTest, HiddenDialogButtonsCannotBeTapped) {
    PopupController* popup = showPopup();
    popup->SetTitleAndDescription("Connected", "Go on.", &m_recorder, 30.0f);
    popup->setVisible(false);
    EXPECT_FALSE(tap(PopupController::kOkImage));
    // The menu still exists while the dialog is hidden, so its button can be located. A raw touch
    // is sent to that spot as well, because a failed lookup by name would not prove that the
    // button ignores touches.
    engine::Node* ok = popup->GetOKMenu()->getChildren().front();
    // The conversion takes a point in the button's own space, where the origin is the lower left
    // corner, so half the content size gives its middle.
    const engine::Vec2 centre = ok->convertToWorldSpace(
        engine::Vec2(ok->getContentSize().width / 2.0f, ok->getContentSize().height / 2.0f));
    director()->getEventDispatcher()->dispatchTouchBegan(0, centre);
    director()->getEventDispatcher()->dispatchTouchEnded(0, centre);
    EXPECT_TRUE(m_recorder.calls.empty());
}

TEST_F(PopupControllerTest, DecisionReportsYesAsOneAndNoAsTwo) {
    PopupController* popup = showPopup();
    popup->SetDecisionDescription("Wrong station", "Leave the game?", &m_recorder);
    EXPECT_EQ(popup->GetOKMenu(), nullptr);
    ASSERT_TRUE(tap("yes"));
    // A hidden dialog cannot be tapped, so the success of this second tap also shows that
    // answering yes leaves the dialog open. Closing it is left to the receiver of the callback.
    ASSERT_TRUE(tap("no"));
    EXPECT_EQ(m_recorder.calls, (std::vector<int>{1, 2}));
}

// The answers' captions stand under their thumbs, never over them, and inside the box.
TEST_F(PopupControllerTest, DecisionCaptionsStandBelowTheirThumbsInsideTheBox) {
    PopupController* popup = showPopup();
    popup->SetDecisionDescription("A pair?", "Do they show the same picture?", &m_recorder);
    step();
    // This box is in the parent's space while the ones below are in world space. The two can be
    // compared as long as the layer from showPopup() sits unscaled at the origin.
    const engine::Rect box = popup->getBoundingBox();
    for (const char* name : {"yes", "no"}) {
        SCOPED_TRACE(name);
        auto* answer = dynamic_cast<MenuItemImageFontSound*>(find(name));
        ASSERT_NE(answer, nullptr);
        // An empty thumb would make the comparison of positions meaningless, so its height is
        // checked first.
        ASSERT_GT(answer->getContentSize().height, 0.0f);
        const engine::Rect thumb = answer->getWorldBoundingBox();
        const engine::Rect caption = answer->GetLabel()->getWorldBoundingBox();
        // With y pointing up, a caption below its thumb has its top edge at or under the thumb's
        // bottom edge; half a unit is allowed for rounding.
        EXPECT_LE(caption.getMaxY(), thumb.getMinY() + 0.5f);
        EXPECT_GE(caption.getMinY(), box.getMinY());
    }
}

TEST_F(PopupControllerTest, TitleUsesTheWorldsHighlightColour) {
    PopupController* popup = showPopup();
    popup->SetTitle("Park", nullptr);
    EXPECT_EQ(popup->GetTitleLabel()->getTextColor(), engine::Color4B(229, 99, 21, 255));
    StoryData detective("no_such_line.xml");
    detective.package = 1;
    GOD::Instance()->InitStoryData(&detective);
    // The colour is picked when the title is set, from the story that GOD holds at that time. The
    // title therefore has to be set again after the story changes.
    popup->SetTitle("Detective", nullptr);
    EXPECT_EQ(popup->GetTitleLabel()->getTextColor(), engine::Color4B(46, 126, 161, 255));
    // GOD was handed the address of a local object and lives longer than this test, so it is reset
    // before that object goes out of scope.
    GOD::Instance()->Reset();
    EXPECT_FLOAT_EQ(popup->GetTitleLabel()->getPositionX(), 55.0f);
}

TEST_F(PopupControllerTest, LongDescriptionShrinksInStepsOfTwoAndLessWithASampleImage) {
    writeImage("sample.png", 100, 100);
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += "The loco stops at the station when the lever is pulled back. ";
    }
    PopupController* popup = showPopup();
    popup->SetTitleAndDescription("Rules", text, "", &m_recorder, 30.0f);
    const float plain = popup->GetDescriptionLabel()->getFontSize();
    EXPECT_LT(plain, 30.0f);
    // The size goes down 30, 28, 26 and so on, so the distance from 30 is a multiple of two: a
    // result of 18 gives 12, with remainder 0. Whole numbers this small are exact in a float, so
    // comparing with zero is sound.
    EXPECT_FLOAT_EQ(std::fmod(30.0f - plain, 2.0f), 0.0f);
    // The text has 400 - 110 = 290 of height to fill. With a sample image another 255 go, which
    // leaves 35, so the same text must end up smaller than it did without one.
    EXPECT_LE(popup->GetDescriptionLabel()->getTextSize().height, 400.0f - 110.0f);

    popup->SetTitleAndDescription("Rules", text, "sample.png", &m_recorder, 30.0f);
    ASSERT_NE(popup->GetSampleImage(), nullptr);
    EXPECT_LT(popup->GetDescriptionLabel()->getFontSize(), plain);
    EXPECT_LE(popup->GetDescriptionLabel()->getTextSize().height, 400.0f - 110.0f - 255.0f);

    // The same dialog now gets a short text with the same requested size. Fitting has to start
    // again from 30 rather than from the last shrunken size, and an empty image name has to remove
    // the earlier picture.
    popup->SetTitleAndDescription("Rules", "Short.", "", &m_recorder, 30.0f);
    EXPECT_FLOAT_EQ(popup->GetDescriptionLabel()->getFontSize(), 30.0f);
    EXPECT_EQ(popup->GetSampleImage(), nullptr);
}

TEST_F(PopupControllerTest, SampleImageIsLimitedTo200High) {
    writeImage("tall.png", 50, 400);
    writeImage("small.png", 50, 100);
    PopupController* popup = showPopup();
    popup->SetTitleAndDescription("Rules", "Text", "tall.png", nullptr, 30.0f);
    // The scale is the height limit over the picture's height, 200 / 400 = 0.5. The picture of
    // height 100 is already below the limit and is not enlarged, so its scale stays 1.
    EXPECT_FLOAT_EQ(popup->GetSampleImage()->getScale(), 0.5f);
    popup->SetTitleAndDescription("Rules", "Text", "small.png", nullptr, 30.0f);
    EXPECT_FLOAT_EQ(popup->GetSampleImage()->getScale(), 1.0f);
    // The vertical position is 55 plus half of the picture's height of 100, so it depends on the
    // picture and has to be computed anew for each one.
    EXPECT_FLOAT_EQ(popup->GetSampleImage()->getPositionY(), 55.0f + 50.0f);
}

TEST_F(PopupControllerTest, PicturesSideBySideShareTheWidth) {
    writeImage("card.png", 100, 80);
    PopupController* popup = showPopup();
    popup->SetTitleAndDescription("Task", "Look.",
                                  std::vector<std::string>{"card.png", "card.png", "card.png"}, &m_recorder);
    engine::Node* row = popup->GetCustomView();
    ASSERT_NE(row, nullptr);
    // The count is asserted before the loop because the loop indexes the children directly.
    ASSERT_EQ(row->getChildrenCount(), 3u);
    // Width 600 - 110 = 490 in three slots of 163.
    const float slot = 163.0f;
    // Half the width is 245, and half a slot, cut to a whole number, is 81. The first picture thus
    // stands at 163 - 245 - 81 = -163 and the next two at 0 and 163, so the row is centred on its
    // own origin.
    const float first = slot - 245.0f - 81.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(row->getChildren()[i]->getPositionX(), first + slot * static_cast<float>(i));
        // A picture is scaled to the width of its slot, here 163 / 100 = 1.63. Unlike the sample
        // image, it may be enlarged.
        EXPECT_FLOAT_EQ(row->getChildren()[i]->getScale(), slot / 100.0f);
    }
}

TEST_F(PopupControllerTest, ExplanationShowsTheTextOfTheDifficulty) {
    ExplanationData explanation;
    explanation.caption = "Stop on time";
    // This general text would appear if the difficulty passed below were ignored; the entry stored
    // under 2 must take precedence.
    explanation.text = "Plain";
    explanation.textsByDifficulty[2] = "Hard";
    PopupController* popup = showPopup();
    popup->SetExplanationData(&explanation, 2, &m_recorder);
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Stop on time");
    EXPECT_EQ(popup->GetDescriptionLabel()->getString(), "Hard");
    EXPECT_NE(popup->GetOKMenu(), nullptr);
}

TEST_F(PopupControllerTest, ImageDialogDropsTheDescription) {
    writeImage("task.png", 200, 100);
    PopupController* popup = showPopup();
    // A description is shown first so that there is a label for the image dialog to remove.
    popup->SetTitleAndDescription("Rules", "Text", nullptr, 30.0f);
    popup->SetTitleAndImage("Task", "task.png", &m_recorder);
    EXPECT_EQ(popup->GetDescriptionLabel(), nullptr);
    ASSERT_NE(popup->GetFullFrameImage(), nullptr);
    EXPECT_NE(popup->GetOKMenu(), nullptr);
}

// Pages count from 0. A move of 'L' turns left and any other character turns right; left and right
// are the expected visibility of the two arrows after the last move.
struct PagingCase {
    const char* name;
    int pages;
    std::vector<char> moves;
    int expectedPage;
    bool left;
    bool right;
};

class Paging : public PopupControllerTest, public testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, StaysWithinThePagesAndShowsTheUsefulArrows) {
    const PagingCase& c = GetParam();
    std::unique_ptr<TutorialData> tutorial = Tutorial(c.pages);
    PopupController* popup = showPopup();
    popup->SetTutorialData(tutorial.get(), &m_recorder);
    for (char move : c.moves) {
        if (move == 'L') {
            // The turns are called directly rather than tapped, since a hidden arrow could not be
            // tapped and the limits at both ends would stay untested. With three pages, three
            // turns right go 0, 1, 2 and stay at 2.
            popup->PageLeft();
        } else {
            popup->PageRight();
        }
    }
    EXPECT_EQ(popup->GetPage(), c.expectedPage);
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Page " + std::to_string(c.expectedPage));
    // Both arrow menus exist even when they lead nowhere; a useless arrow is hidden, not removed.
    EXPECT_EQ(popup->GetLeftPageMenu()->isVisible(), c.left);
    EXPECT_EQ(popup->GetRightPageMenu()->isVisible(), c.right);
}

INSTANTIATE_TEST_SUITE_P(Cases, Paging,
                         testing::Values(PagingCase{"singlePage", 1, {}, 0, false, false},
                                         PagingCase{"firstOfThree", 3, {}, 0, false, true},
                                         PagingCase{"leftOnFirst", 3, {'L'}, 0, false, true},
                                         PagingCase{"middle", 3, {'R'}, 1, true, true},
                                         PagingCase{"rightOnLast", 3, {'R', 'R', 'R'}, 2, true, false},
                                         PagingCase{"backFromLast", 3, {'R', 'R', 'L'}, 1, true, true}),
                         [](const testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST_F(PopupControllerTest, ArrowsTurnThePages) {
    std::unique_ptr<TutorialData> tutorial = Tutorial(2);
    PopupController* popup = showPopup();
    // Without a callback there is no OK, yet the arrows must still work, because the dialog
    // handles them itself and reports nothing. The left arrow can be tapped just after the first
    // turn, as it is hidden on page 0.
    popup->SetTutorialData(tutorial.get(), nullptr);
    EXPECT_EQ(popup->GetOKMenu(), nullptr);
    ASSERT_TRUE(tap(PopupController::kPageRightName));
    EXPECT_EQ(popup->GetPage(), 1);
    ASSERT_TRUE(tap(PopupController::kPageLeftName));
    EXPECT_EQ(popup->GetPage(), 0);
}

TEST_F(PopupControllerTest, BalancingTaskPagesShowOnePictureEachAndOkOnlyWhenAsked) {
    // The two pictures differ in shape so that the width of the shown image reveals whether it
    // really changed with the page.
    writeImage("ball.png", 200, 100);
    writeImage("paper.png", 100, 200);
    const std::vector<std::string> pictures = {"ball.png", "paper.png"};
    PopupController* popup = showPopup();
    popup->SetBalanceStateData("Task", &pictures, &m_recorder);
    EXPECT_EQ(popup->GetPagingMode(), PopupController::PagingBalanceTask);
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Task");
    EXPECT_EQ(popup->GetOKMenu(), nullptr);
    ASSERT_NE(popup->GetFullFrameImage(), nullptr);
    // The number is copied, not the node, since turning the page may replace the image.
    const float firstWidth = popup->GetFullFrameImage()->getContentSize().width;
    EXPECT_FALSE(popup->GetLeftPageMenu()->isVisible());
    EXPECT_TRUE(popup->GetRightPageMenu()->isVisible());
    popup->PageRight();
    // There are just two pictures, so this second turn has to leave the dialog on page 1.
    popup->PageRight();
    EXPECT_EQ(popup->GetPage(), 1);
    ASSERT_NE(popup->GetFullFrameImage(), nullptr);
    EXPECT_NE(popup->GetFullFrameImage()->getContentSize().width, firstWidth);
    EXPECT_TRUE(popup->GetLeftPageMenu()->isVisible());
    EXPECT_FALSE(popup->GetRightPageMenu()->isVisible());
    EXPECT_EQ(popup->GetTitleLabel()->getString(), "Task");
    // A callback alone brings no OK in this mode, in contrast to the text dialogs. The button
    // appears on this call and then reports to the callback handed over at the start.
    popup->ShowOKButton();
    ASSERT_TRUE(tap(PopupController::kOkImage));
    EXPECT_EQ(m_recorder.calls, std::vector<int>{0});
}

TEST_F(PopupControllerTest, OnlyTheTutorialDimsAndShowingAgainRemovesTheDim) {
    std::unique_ptr<TutorialData> tutorial = Tutorial(2);
    PopupController* popup = showPopup();
    popup->SetTutorialData(tutorial.get(), &m_recorder);
    engine::Sprite* dim = popup->GetLightBox();
    ASSERT_NE(dim, nullptr);
    // The dim is a sibling of the dialog, not its child, and lies one step behind it: 100099 - 1 =
    // 100098. It therefore has to be removed separately when the dialog is used again.
    EXPECT_EQ(dim->getParent(), popup->getParent());
    EXPECT_EQ(dim->getLocalZOrder(), 100098);
    EXPECT_FLOAT_EQ(dim->getScale(), 100.0f);
    EXPECT_EQ(dim->getOpacity(), 0);
    // The dim fades in from fully transparent; after 70 frames, a little over a second, it must be
    // fully opaque.
    step(70);
    EXPECT_EQ(dim->getOpacity(), 255);

    // Showing the dialog again takes the dim down, so the earlier pointer is not used from here
    // on. The single child left in the layer is the dialog itself.
    popup->setVisible(true);
    EXPECT_EQ(popup->GetLightBox(), nullptr);
    EXPECT_EQ(popup->getParent()->getChildrenCount(), 1u);
    popup->SetTitleAndDescription("Rules", "Text", &m_recorder, 30.0f);
    EXPECT_EQ(popup->GetLightBox(), nullptr);
}

TEST_F(PopupControllerTest, LightBoxViewHidesOnItsDialogsOk) {
    LightBoxViewController* view = LightBoxViewController::create();
    view->setContentSize(engine::Size(800.0f, 600.0f));
    view->setPosition(512.0f, 384.0f);
    view->initLightBox();
    ASSERT_NE(view->GetPopupController(), nullptr);
    show(view);
    view->setVisible(true);
    // The view passes itself as the callback. Tapping OK thus leads from the dialog back to the
    // view, which hides and thereby also lifts the input block that the dialog had set.
    view->GetPopupController()->SetTitleAndDescription("Station", "Who was here?", view, 30.0f);
    EXPECT_TRUE(GOD::Instance()->inputBlocked);
    ASSERT_TRUE(tap(PopupController::kOkImage));
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(GOD::Instance()->inputBlocked);
    EXPECT_EQ(LightBoxViewController::GetLightBoxBackgroundName(), "lightbox_background.png");
}

// The screen rectangle of a node's content.
engine::Rect OnScreen(const engine::Node* node, const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Vec2 a = node->convertToWorldSpace(from);
    const engine::Vec2 b = node->convertToWorldSpace(to);
    // The minimum and the absolute difference give a rectangle of positive size whichever corner
    // comes first on screen.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

engine::Rect OnScreen(const engine::Node* node) {
    return OnScreen(node, engine::Vec2::ZERO,
                    engine::Vec2(node->getContentSize().width, node->getContentSize().height));
}

// Where a top-left anchored label's text is drawn.
engine::Rect TextOnScreen(const engine::Label* label) {
    // The label can be taller than its text, which starts at the top. With a label 200 high and
    // text 60 high, the written part runs from 140 to 200 in the label's own space.
    const float top = label->getContentSize().height;
    return OnScreen(label, engine::Vec2(0.0f, top - label->getTextSize().height),
                    engine::Vec2(label->getTextSize().width, top));
}

::testing::AssertionResult Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Half a unit is tolerated on every side for rounding; touching edges count as inside.
    if (inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
        inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << inner.getMinX() << ", " << inner.getMinY() << ") " << inner.size.width << " x "
           << inner.size.height << " is not inside (" << outer.getMinX() << ", " << outer.getMinY() << ") "
           << outer.size.width << " x " << outer.size.height;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that share just an edge do not overlap: one ending
    // at 10 and one beginning at 10 are apart.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// The area beside a character in the lower left corner, below a header of 110.
const engine::Rect kMessageArea(300.0f, 0.0f, 724.0f, 658.0f);

// The two expectations are separate: a text may wrap at the full font size, and shrinking is
// expected just for the one that would not fit even then.
struct MessageCase {
    const char* name;
    std::string text;
    bool decision;
    // Wrapped lines nearly as wide as the frame, and a font smaller than asked, only for texts that
    // need them.
    bool wraps;
    bool shrinks;
};

class FittedMessage : public PopupControllerTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(FittedMessage, HoldsItsTextAndButtonsWithinTheAreaAndTheFrame) {
    const MessageCase& c = GetParam();
    PopupController* popup = showPopup();
    // The area is set before the message, because the box is measured and placed when the text is
    // set.
    popup->FitMessagesInto(kMessageArea);
    if (c.decision) {
        popup->SetDecisionDescription("Oh no!", c.text, &m_recorder);
    } else {
        popup->SetTitleAndDescription("Oh no!", c.text, &m_recorder, 30.0f);
    }
    ASSERT_TRUE(popup->IsFittedToMessage());
    const engine::Rect box = OnScreen(popup);
    EXPECT_TRUE(Inside(box, kMessageArea));
    EXPECT_LE(box.size.width, 600.0f);
    EXPECT_LE(box.size.height, 400.0f);
    // The area's centre is 300 + 724 / 2 = 662 across and 658 / 2 = 329 up, so a fitted dialog
    // leaves the position 512, 384 that showPopup() gave it.
    EXPECT_FLOAT_EQ(box.getMidX(), kMessageArea.getMidX()) << "centred in the area";
    EXPECT_FLOAT_EQ(box.getMidY(), kMessageArea.getMidY());
    // The threshold is 0.85 * 600 = 510. A wrapped text must take more width than that, while a
    // message with short lines must get a narrower box.
    EXPECT_EQ(box.size.width > 0.85f * 600.0f, c.wraps);

    engine::Label* text = popup->GetDescriptionLabel();
    EXPECT_EQ(text->getFontSize() < 30.0f, c.shrinks);
    // These are the lines the text has through its own breaks; five breaks make six lines. If the
    // label counts more, it has wrapped some of them.
    const auto lines = static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n')) + 1;
    EXPECT_EQ(text->getLineCount() > lines, c.wraps);
    EXPECT_LE(text->getTextSize().height, text->getDimensions().height + 0.5f);
    const engine::Rect written = TextOnScreen(text);
    EXPECT_TRUE(Inside(written, box));
    EXPECT_TRUE(Inside(OnScreen(popup->GetTitleLabel()), box));
    // A decision offers its own menu in place of the OK, so the buttons to check depend on the
    // kind of message.
    engine::Menu* buttons = c.decision ? popup->GetDecisionMenu() : popup->GetOKMenu();
    ASSERT_NE(buttons, nullptr);
    for (engine::Node* button : buttons->getChildren()) {
        EXPECT_TRUE(Inside(OnScreen(button), box));
        EXPECT_FALSE(Overlap(OnScreen(button), written)) << "a button covers the text";
    }
    // The expression below comes down to the gap between the end of the text and the lower edge of
    // the box. In a box 250 high whose text ends 150 below the top, 100 remain for the buttons,
    // which is under the limit.
    if (!c.shrinks) {
        // No taller than title, text and buttons need.
        EXPECT_LT(box.size.height - (box.getMaxY() - written.getMinY()), 130.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FittedMessage,
    testing::Values(MessageCase{"oneLine", "Try again!", false, false, false},
                    MessageCase{"lines", "You get 19 points!\n \n8 points\n10 points\n \nYour score is 19",
                                false, false, false},
                    MessageCase{"wrapped", Repeated("Versuche die Aufgabe noch einmal. ", 4), false, true,
                                false},
                    MessageCase{"tooLong", Repeated("Versuche die Aufgabe in der naechsten Runde. ", 30),
                                false, true, true},
                    MessageCase{"question", "Leave the game?", true, false, false}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST_F(PopupControllerTest, AShortMessageGetsASmallerBoxThanALongOne) {
    PopupController* popup = showPopup();
    popup->FitMessagesInto(kMessageArea);
    popup->SetTitleAndDescription("Oh no!", "Try again!", &m_recorder, 30.0f);
    const engine::Size shortBox = popup->getContentSize();
    // The same dialog is filled again with more lines, so its size has to be computed for the new
    // message and not kept from the first. Both sizes are copies, which keeps the first one valid
    // for comparison.
    popup->SetTitleAndDescription("Oh no!", "Try again!\nAnd again!\nAnd once more!", &m_recorder, 30.0f);
    const engine::Size longBox = popup->getContentSize();
    EXPECT_LT(shortBox.height, longBox.height);
    EXPECT_LT(shortBox.width, 600.0f);
    EXPECT_GE(shortBox.width, PopupController::kMinimumMessageWidth);
}

TEST_F(PopupControllerTest, OnlyAToldDialogFitsAndPicturesOrViewsGetTheFullFrameBack) {
    writeImage("task.png", 200, 100);
    PopupController* untold = showPopup();
    untold->SetTitleAndDescription("Oh no!", "Try again!", &m_recorder, 30.0f);
    EXPECT_FALSE(untold->IsFittedToMessage());
    EXPECT_EQ(untold->getContentSize(), engine::Size(600.0f, 400.0f));

    std::unique_ptr<TutorialData> tutorial = Tutorial(2);
    // Each entry fills a dialog with content that needs the full frame. The lambdas capture local
    // objects by reference, so they may run only within this test.
    const std::vector<std::function<void(PopupController*)>> fullFrames = {
        [&](PopupController* p) { p->SetTitleAndImage("Task", "task.png", &m_recorder); },
        [&](PopupController* p) { p->SetCustomView(engine::Node::create()); },
        [&](PopupController* p) { p->SetTutorialData(tutorial.get(), &m_recorder); },
        [&](PopupController* p) { p->SetTitle("Ranking", nullptr); }};
    for (std::size_t i = 0; i < fullFrames.size(); ++i) {
        PopupController* popup = showPopup();
        popup->FitMessagesInto(kMessageArea);
        // The dialog is fitted first, so that the call after it really has a smaller, displaced
        // box to undo.
        popup->SetTitleAndDescription("Oh no!", "Try again!", &m_recorder, 30.0f);
        ASSERT_TRUE(popup->IsFittedToMessage());
        fullFrames[i](popup);
        EXPECT_FALSE(popup->IsFittedToMessage()) << i;
        EXPECT_EQ(popup->getContentSize(), engine::Size(600.0f, 400.0f)) << i;
        // The old position has to come back along with the size; without that the full frame would
        // stay at the centre of the message area. The title is checked too, since its height
        // depends on the height of the frame.
        EXPECT_EQ(popup->getPosition(), engine::Vec2(512.0f, 384.0f)) << i;
        EXPECT_FLOAT_EQ(popup->GetTitleLabel()->getPositionY(),
                        400.0f - popup->GetTitleLabel()->getContentSize().height * 0.5f - 25.0f)
            << i;
    }
}

TEST_F(PopupControllerTest, TheRoomBelowTheTextLiesBetweenTextAndOk) {
    PopupController* popup = showPopup();
    popup->FitMessagesInto(kMessageArea);
    // The room is requested before the message so that it is counted when the box is measured: 400
    // wide plus 110 gives at least 510, far more than this short text needs.
    popup->SetRoomBelowText(engine::Size(400.0f, 80.0f));
    popup->SetTitleAndDescription("Well done!", "Two new hearts!", &m_recorder, 30.0f);
    const engine::Rect box = OnScreen(popup);
    EXPECT_GE(box.size.width, 400.0f + 110.0f);
    const engine::Vec2 centre = popup->GetRoomBelowTextCentre();
    // The centre is used without conversion next to screen rectangles, so it has to be given in
    // screen coordinates. Half of 400 by 80 is taken off to get the lower left corner.
    const engine::Rect room(centre.x - 200.0f, centre.y - 40.0f, 400.0f, 80.0f);
    EXPECT_TRUE(Inside(room, box));
    EXPECT_FALSE(Overlap(room, TextOnScreen(popup->GetDescriptionLabel())));
    EXPECT_FALSE(Overlap(room, OnScreen(popup->GetOKMenu()->getChildren().front())));
    EXPECT_FLOAT_EQ(centre.x, box.getMidX());
}

} // namespace
