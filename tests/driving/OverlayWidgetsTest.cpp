/*
 * Tests the widgets laid over a drive: tutorial pages, the stars for a completed target and the
 * precision card. A widget whose animation matters is added to the fixture's scene, and step()
 * then runs the frames it needs. The tables of page turns and star counts are worked through on a
 * single widget, so each row starts from what the row before it left behind and the order of rows
 * matters.
 */
#include "DrivingFixture.h"

#include "content/explanations/TutorialData.h"
#include "content/explanations/TutorialDataSet.h"
#include "driving/widgets/PrecisionImageViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "driving/widgets/TargetCompletedViewController.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Texture.h"
#include "engine/services/NotificationCenter.h"
#include "menus/frame/CustomCallback.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/TutorialTextImageViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Numbers the pages from 0, so a caption or text tells which page is showing.
TutorialData pages(int count) {
    TutorialData tutorial;
    for (int i = 0; i < count; ++i) {
        auto page = std::make_unique<TutorialDataSet>();
        page->caption = "title " + std::to_string(i);
        page->text = "text " + std::to_string(i);
        tutorial.pages.push_back(std::move(page));
    }
    return tutorial;
}

struct Listener : CustomCallback {
    void CustomCallbackCall() override { ++calls; }
    int calls = 0;
};

TEST_F(DrivingFixture, TutorialTurnsPagesAndHidesTheButtonsAtTheEnds) {
    TutorialTextImageViewController* view = TutorialTextImageViewController::create(nullptr);
    scene()->addChild(view);
    const TutorialData tutorial = pages(3);
    Listener listener;
    // The view is handed addresses only, so the tutorial and the listener stay in scope until the
    // last check.
    view->setTutorialData(&tutorial, &listener);
    EXPECT_EQ(view->GetTitleLabel()->getString(), "title 0");
    EXPECT_FALSE(view->GetPreviousButton()->isVisible());
    EXPECT_TRUE(view->GetNextButton()->isVisible());
    EXPECT_FLOAT_EQ(view->GetPanel()->getScale(), 1.0f);

    // Three pages are numbered 0 to 2, and the view starts at 0. The repeated rows press on at an
    // end: next on page 2 stays at 2, and previous on page 0 stays at 0.
    const struct {
        bool next;
        int page;
        bool previousShown;
        bool nextShown;
    } turns[] = {{true, 1, true, true},  {true, 2, true, false},  {true, 2, true, false},
                 {false, 1, true, true}, {false, 0, false, true}, {false, 0, false, true}};
    for (const auto& turn : turns) {
        turn.next ? view->NextPage() : view->PreviousPage();
        EXPECT_EQ(view->GetPage(), turn.page);
        EXPECT_EQ(view->GetTextLabel()->getString(), "text " + std::to_string(turn.page));
        EXPECT_EQ(view->GetPreviousButton()->isVisible(), turn.previousShown) << turn.page;
        EXPECT_EQ(view->GetNextButton()->isVisible(), turn.nextShown) << turn.page;
    }
    view->HideVC();
    step(30);
    EXPECT_FLOAT_EQ(view->GetPanel()->getScale(), 0.0f);
    EXPECT_EQ(listener.calls, 0) << "closing does not call back";
}

// A single page is first and last at once, so both buttons are hidden. This holds as soon as the
// data is set, so the view needs neither a scene nor a frame.
TEST_F(DrivingFixture, TutorialOfOnePageShowsNoPageButtons) {
    TutorialTextImageViewController* view = TutorialTextImageViewController::create(nullptr);
    const TutorialData tutorial = pages(1);
    view->setTutorialData(&tutorial, nullptr);
    EXPECT_FALSE(view->GetNextButton()->isVisible());
    EXPECT_FALSE(view->GetPreviousButton()->isVisible());
}

TEST_F(DrivingFixture, CompletedTargetShowsEarnedStarsWithOneDingEach) {
    TargetCompletedViewController* view = TargetCompletedViewController::create();
    scene()->addChild(view);
    // Gives the widget a frame in the scene before the first notification is posted.
    step();
    // Only 1 to 3 light stars. The last two rows lie just outside that range and give neither a
    // lit star nor a sound, so 4 is not cut down to 3.
    const struct {
        int earned;
        std::vector<bool> lit;
        int dings;
    } cases[] = {{1, {true, false, false}, 1},
                 {2, {true, true, false}, 2},
                 {3, {true, true, true}, 3},
                 {0, {false, false, false}, 0},
                 {4, {false, false, false}, 0}};
    for (const auto& c : cases) {
        // Cleared for each row, so the count of dings belongs to that row alone.
        engine::AudioEngine::getInstance().clearRecordedCalls();
        engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_EARNED_POINTS",
                                                                   engine::IntValue::create(c.earned));
        step(60);
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string picture = view->GetStars()[i]->getTexture()->getSourcePath();
            // Compares only the file name after the last slash, because the folder in front of it
            // depends on where the pictures are kept.
            EXPECT_EQ(picture.substr(picture.rfind('/') + 1), c.lit[i] ? "star.png" : "star_inactive.png")
                << c.earned << " star " << i;
        }
        EXPECT_EQ(playCount("ding.mp3"), c.dings) << c.earned;
        EXPECT_FLOAT_EQ(view->GetStars()[2]->getScale(), 0.25f) << "all shown within a second";
        // The second set of frames lets the stars shrink away again, so the next row does not
        // begin in the middle of an animation.
        step(60);
        EXPECT_FLOAT_EQ(view->GetStars()[0]->getScale(), 0.0f) << "and gone again";
    }
}

TEST_F(DrivingFixture, StoryCompletedTargetOnlyDings) {
    GOD::Instance()->InitStoryData(nullptr);
    GOD::Instance()->GetGameSetup()->mode = 0;
    TargetCompletedViewController* view = TargetCompletedViewController::create();
    scene()->addChild(view);
    step();
    // The same three stars that ding three times above give one ding in mode 0. The frames that
    // follow cover both the showing and the hiding, so a late extra ding would be counted too.
    view->ShowEarnedStars(3);
    step(120);
    EXPECT_EQ(playCount("ding.mp3"), 1);
}

TEST_F(DrivingFixture, PrecisionCardGrowsAndShrinksWithBounce) {
    PrecisionImageViewController* card = PrecisionImageViewController::create("thumb_a.png");
    scene()->addChild(card);
    step();
    // The card starts without size even though it is already in the scene; it only grows once it
    // is told to be visible.
    EXPECT_FLOAT_EQ(card->GetBar()->getScale(), 0.0f);
    card->SetPrecisionViewControllerVisible(true);
    step(30);
    EXPECT_FLOAT_EQ(card->GetBar()->getScale(), 1.0f);
    // The card takes a fraction while its bar counts in percent, so 0.5 has to arrive as 50.
    card->SetPercentage(0.5f);
    EXPECT_FLOAT_EQ(card->GetBar()->getPercentage(), 50.0f);
    card->SetPrecisionViewControllerVisible(false);
    step(30);
    EXPECT_FLOAT_EQ(card->GetBar()->getScale(), 0.0f);
}

} // namespace
