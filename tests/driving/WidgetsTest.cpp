/*
 * Checks the driving widgets one by one: times, the precision bar, the next goals, the lives and
 * the star counter. Most tests create a widget, call a setter and read back labels, sizes or
 * visibility at once. The lives differ, as they change over several frames and need the scene to
 * be stepped, and the star counter is fed through the notification centre. The goal tests share a
 * fixture with a story whose action points supply the thumbnails.
 */
#include "DrivingFixture.h"

#include "content/ActionPoint.h"
#include "content/Localization.h"
#include "content/RailroadTrigger.h"
#include "content/StoryData.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/NextGoalViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "driving/widgets/StarCountViewController.h"
#include "driving/widgets/TimeText.h"
#include "driving/widgets/TimerView.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/services/NotificationCenter.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Fractions of a second are dropped, not rounded: 59.9 stays at 00:59, and 75.5 is one minute and
// 15.5 seconds, shown as 01:15.
TEST(TimeTextTest, MinutesAndSecondsAreTruncatedAndPadded) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {59.9f, "00:59"}, {600.0f, "10:00"}, {0.0f, "00:00"},
        {75.5f, "01:15"}, {9.0f, "00:09"},   {3599.0f, "59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeText::MinutesSeconds(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(DrivingFixture, SpeedViewShowsTimesAndPrecision) {
    SpeedViewController* view = SpeedViewController::create();
    ASSERT_NE(view, nullptr);
    // A new view already shows ten minutes before a time has been set.
    EXPECT_EQ(view->GetTimeLabel()->getString(), "10:00");
    view->setTimeLabel(61.0f);
    EXPECT_EQ(view->GetTimeLabel()->getString(), "01:01");
    view->setTimeEndless();
    EXPECT_EQ(view->GetTimeLabel()->getString(), "\xE2\x88\x9E");

    // The fixtures have no texts, so the unit shows as its key in capitals.
    const std::string unit = " " + Localization::Instance()->Localize("seconds");
    // The number is shown without trailing zeros but with the decimals it needs. The samples are
    // exact in binary, so no rounding error can creep into the text.
    const struct {
        float precision;
        std::string shown;
    } cases[] = {{3.0f, "3" + unit}, {2.5f, "2.5" + unit}, {1.125f, "1.125" + unit}};
    for (const auto& c : cases) {
        view->setPrecisionLabel(c.precision);
        EXPECT_EQ(view->GetPrecisionLabel()->getString(), c.shown);
    }
    // Width and left edge are noted in the full layout, as the reference for both changes that
    // follow. Hiding the label must keep the width, while the time-only mode must reduce it.
    const float fullWidth = view->getContentSize().width;
    const float leftEnd = view->getBoundingBox().getMinX();
    // The stop window's bar takes the label's place in the same panel.
    view->SetPrecisionLabelVisible(false);
    EXPECT_FALSE(view->GetPrecisionLabel()->isVisible());
    EXPECT_EQ(view->getContentSize().width, fullWidth);
    view->SetPrecisionLabelVisible(true);
    // Without a stopping time the panel holds the time field and no empty half.
    view->ShowTimeOnly();
    EXPECT_FALSE(view->GetPrecisionLabel()->isVisible());
    // The left edge stays where it was, so the width is taken off on the right and the time field
    // does not move on screen.
    EXPECT_FLOAT_EQ(view->getBoundingBox().getMinX(), leftEnd);
    EXPECT_LT(view->getContentSize().width, fullWidth);
    EXPECT_GE(view->getContentSize().width,
              view->GetTimeFieldRect().getMaxX() + SpeedViewController::kSpacing);
}

TEST_F(DrivingFixture, TimerViewShowsMinutesAndSeconds) {
    TimerView* timer = TimerView::create();
    EXPECT_EQ(timer->GetLabel()->getString(), "10:00");
    timer->setTime(125.9f);
    EXPECT_EQ(timer->GetLabel()->getString(), "02:05");
}

TEST_F(DrivingFixture, PrecisionBarStartsFullAndFollowsTheFraction) {
    PrecisionViewController* bar =
        PrecisionViewController::create("zeitlimit_voll.png", "", "zeitlimit_leer.png");
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getContentSize().width, 200.0f);
    // The setter takes a fraction and the getter returns a percentage, so 0.25 reads back as 25. A
    // negative fraction is held at 0.
    bar->setPercentage(0.25f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25.0f);
    bar->setPercentage(-0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);
}

class NextGoalViewTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        m_story = std::make_unique<StoryData>("");
        for (int p = 0; p < 5; ++p) {
            auto point = std::make_unique<ActionPoint>();
            point->position = static_cast<RailroadTriggerPosition>(p);
            // The letter follows the position, so 0 gets thumb_a.png and 4 gets thumb_e.png.
            point->buttonImage = std::string("thumb_") + static_cast<char>('a' + p) + ".png";
            m_story->actionPoints.push_back(std::move(point));
        }
        m_view = NextGoalViewController::create();
    }

    // The list shares ownership of its targets. The current goal is later passed as a raw pointer
    // taken from the same list, so the list has to outlive the call.
    static std::vector<std::shared_ptr<RailroadTrigger>> targets(const std::vector<int>& positions) {
        std::vector<std::shared_ptr<RailroadTrigger>> list;
        for (int p : positions) {
            auto target = std::make_shared<RailroadTrigger>();
            target->position = static_cast<RailroadTriggerPosition>(p);
            list.push_back(target);
        }
        return list;
    }

    std::vector<int> slots() const {
        std::vector<int> shown;
        // Each entry pairs a slot number with its sprite; the numbers alone show which slots are
        // filled and which are left free.
        for (const auto& goal : m_view->GetGoalSprites()) {
            shown.push_back(goal.first);
        }
        return shown;
    }

    std::unique_ptr<StoryData> m_story;
    NextGoalViewController* m_view = nullptr;
};

TEST_F(NextGoalViewTest, ShowsTheCurrentGoalAndThoseAfterIt) {
    const auto list = targets({0, 1, 2});
    // The current goal is the second of three, so it moves to slot 0 and the one after it to slot
    // 1, while the goal already passed is dropped. The centre of slot 1 lies at one and a half
    // slot widths.
    m_view->SetGoalImage(list, list[1].get(), m_story.get());
    EXPECT_EQ(slots(), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(m_view->GetGoalSprites()[1].second->getPositionX(), 1.5f * m_view->GetSlotWidth());

    // Going back to an earlier goal must bring its picture back, so the slots are filled anew on
    // every call.
    m_view->SetGoalImage(list, list[0].get(), m_story.get());
    EXPECT_EQ(slots(), (std::vector<int>{0, 1, 2}));
}

TEST_F(NextGoalViewTest, AnEmptyThumbIsLeftOutButAnEmptyListEntryLeavesItsSlotFree) {
    m_story->GetActionPoint(RailroadTriggerPositionB)->buttonImage.clear();
    const auto list = targets({0, 1, 2});
    // Here a goal without a picture takes no slot, and the third goal moves up into slot 1.
    m_view->SetGoalImage(list, list[0].get(), m_story.get());
    EXPECT_EQ(slots(), (std::vector<int>{0, 1}));

    // With a plain list of names the position counts: the empty name keeps slot 1 free and the
    // third picture stays in slot 2.
    m_view->setGoalImage(std::vector<std::string>{"thumb_a.png", "", "thumb_c.png"}, "");
    EXPECT_EQ(slots(), (std::vector<int>{0, 2}));
    m_view->setGoalImage(std::vector<std::string>{}, "");
    EXPECT_TRUE(slots().empty());
}

// The panel is as wide as the slots in use, every picture lies inside it, and with no goal (free
// driving, the games without targets) nothing of it is drawn: no empty slot is ever shown.
TEST_F(NextGoalViewTest, ThePanelFitsTheSlotsInUseAndHoldsItsPictures) {
    // The count includes slots left free by an empty name, so an empty name followed by a picture
    // makes two.
    struct Case {
        std::vector<std::string> images;
        int slots;
    };
    const float slot = m_view->GetSlotWidth();
    EXPECT_EQ(m_view->GetShownSlotCount(), 0) << "nothing before the first goal";
    EXPECT_EQ(m_view->getTexture(), nullptr);
    for (const Case& c :
         {Case{{"thumb_a.png", "thumb_b.png", "thumb_c.png"}, 3}, Case{{"thumb_b.png"}, 1},
          Case{{"thumb_a.png", "thumb_c.png"}, 2}, Case{{"", "thumb_c.png"}, 2}, Case{{}, 0}}) {
        // One view runs through all the cases, so the panel must also shrink again. The empty list
        // comes last and has to take away the texture of the case before it.
        m_view->setGoalImage(c.images, "");
        EXPECT_EQ(m_view->GetShownSlotCount(), c.slots);
        if (c.slots == 0) {
            EXPECT_EQ(m_view->getTexture(), nullptr);
            continue;
        }
        const engine::Size panel = m_view->getContentSize();
        EXPECT_FLOAT_EQ(panel.width, slot * static_cast<float>(c.slots));
        for (const auto& goal : m_view->GetGoalSprites()) {
            // The sprite's box is in the panel's own space, which is why it is compared with 0 and
            // the panel's size rather than with its place on screen.
            const engine::Rect box = goal.second->getBoundingBox();
            EXPECT_GE(box.getMinX(), 0.0f);
            EXPECT_LE(box.getMaxX(), panel.width);
            EXPECT_GE(box.getMinY(), 0.0f) << "not across the panel's lower edge";
            EXPECT_LE(box.getMaxY(), panel.height);
        }
    }
    m_view->setGoalImage("thumb_a.png", "loco_drives_to_start");
    EXPECT_EQ(m_view->GetShownSlotCount(), 1);
    EXPECT_EQ(m_view->GetImageSlot()->getPosition(), m_view->SlotCentre(0));
}

TEST_F(NextGoalViewTest, SingleImageWithAnEmptyNameHidesTheSlot) {
    m_view->setGoalImage("thumb_a.png", "loco_drives_to_start");
    EXPECT_TRUE(m_view->GetImageSlot()->isVisible());
    m_view->setGoalImage("", "");
    EXPECT_FALSE(m_view->GetImageSlot()->isVisible());
}

TEST_F(DrivingFixture, LivesWalkOneStepEveryFifthOfASecondIntoTheBigHeart) {
    LifeViewController* lives = LifeViewController::create(3);
    // The view is put in the scene so that stepping the frames drives its timed changes.
    scene()->addChild(lives);
    step();
    lives->setLives(3);
    EXPECT_EQ(lives->getLifes(), 3);

    lives->setLives(12);
    EXPECT_EQ(lives->getLifes(), 4) << "the first step comes at once";
    std::vector<int> counts;
    // Going from 3 to 12 takes nine steps. The first has already happened, so eight remain, one
    // for every 12 frames.
    for (int i = 0; i < 8; ++i) {
        step(12); // 0.2 s
        counts.push_back(lives->getLifes());
    }
    EXPECT_EQ(counts, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(lives->GetBigHeart()->isVisible());
    EXPECT_EQ(lives->GetNumberLabel()->getString(), "12");
    EXPECT_FALSE(lives->AreSmallHeartsVisible());
    // Above ten, the big heart and its number stand for the lives, while the ten small hearts are
    // kept but hidden.
    EXPECT_EQ(lives->GetSmallHeartCount(), 10u);
}

TEST_F(DrivingFixture, RemovingFromElevenBringsTheTenSmallHeartsBack) {
    LifeViewController* lives = LifeViewController::create(11);
    EXPECT_TRUE(lives->GetBigHeart()->isVisible());
    // Ten is the limit between the two displays. No frames are stepped here, because removing a
    // life takes effect at once, and the number is updated even though the big heart disappears.
    lives->removeLife();
    EXPECT_EQ(lives->getLifes(), 10);
    EXPECT_EQ(lives->GetNumberLabel()->getString(), "10");
    EXPECT_FALSE(lives->GetBigHeart()->isVisible());
    EXPECT_TRUE(lives->AreSmallHeartsVisible());
    EXPECT_EQ(lives->GetSmallHeartCount(), 10u);
    lives->removeLife();
    EXPECT_EQ(lives->GetSmallHeartCount(), 9u);
}

TEST_F(DrivingFixture, StarCounterCountsEarnedPointsUntilItIsGone) {
    StarCountViewController* stars = StarCountViewController::create();
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    // The points travel inside the notification and are added as soon as it is posted. Posting 0
    // must leave the count at 2.
    centre.postNotification("NOTIFICATION_EARNED_POINTS", engine::IntValue::create(2));
    centre.postNotification("NOTIFICATION_EARNED_POINTS", engine::IntValue::create(0));
    EXPECT_EQ(stars->getStars(), 2);
    EXPECT_EQ(stars->GetLabel()->getString(), "2");
    // Nothing else holds the view, so emptying the pool destroys it, and it has to unregister by
    // then because the notification centre lives on. Below, the pointer serves merely as a key for
    // the lookup and is not followed.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_FALSE(centre.hasObserver(stars, "NOTIFICATION_EARNED_POINTS"));
}

} // namespace
