/*
 * Covers the menu items that click when tapped and carry captions or pictures, and the caption
 * fitting they use. Items are shown alone in a menu and tapped by name, while m_calls and the
 * recorded effects tell how often callback and click ran. MenuItemImageFontSound acts within the
 * tap; the kinds listed for PostponedActivation act one frame later and then lock for a while.
 * Pictures are written before they are used, because caption room and front-picture scale derive
 * from their sizes.
 */
#include "tests/support/SceneTest.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemFontFontSound.h"
#include "menus/frame/MenuItemFontSound.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "menus/frame/MenuItemImageSound.h"
#include "menus/frame/SoundItemSupport.h"

#include <functional>

namespace {

class SoundItemTest : public SceneTest {
protected:
    // The caption tests rely on the 120 x 50 size of the plain pictures: it is the room a caption
    // has to fit.
    void SetUp() override {
        SceneTest::SetUp();
        writeFramePictures();
        writeImage("plain_normal.png", 120, 50);
        writeImage("plain_selected.png", 120, 50);
    }

    // Shows the item alone in a menu at the screen centre.
    engine::Menu* showInMenu(engine::MenuItem* item) {
        engine::Menu* menu = engine::Menu::create(item);
        show(menu);
        return menu;
    }

    int m_calls = 0;
};

TEST_F(SoundItemTest, ImmediateItemActsOnTheTapAndClicks) {
    auto* item = MenuItemImageFontSound::create("go", 20.0f, "plain_normal.png", "plain_selected.png",
                                                [this](engine::Ref*) { ++m_calls; });
    showInMenu(item);
    ASSERT_TRUE(tap("go"));
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(playedEffects("btn_click.mp3"), 1);
}

// once and sound are independent. A tap refused by the limit is silent too, so three taps with
// once and sound give 1 call and 1 click, not 3 clicks.
struct LimitCase {
    const char* name;
    bool once;
    bool sound;
    int taps;
    int expectedCalls;
    int expectedClicks;
};

class ActivationLimit : public SoundItemTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(ActivationLimit, CountsTapsAgainstTheLimit) {
    const LimitCase& c = GetParam();
    auto* item = MenuItemImageFontSound::create("go", 20.0f, "plain_normal.png", "plain_selected.png",
                                                [this](engine::Ref*) { ++m_calls; });
    if (c.once) {
        item->ActivateOnce();
    }
    item->UseSound(c.sound);
    showInMenu(item);
    // A used-up item can still be tapped, so tap() returns true for refused taps as well and the
    // limit shows up in the counts.
    for (int i = 0; i < c.taps; ++i) {
        ASSERT_TRUE(tap("go"));
        step();
    }
    EXPECT_EQ(m_calls, c.expectedCalls);
    EXPECT_EQ(playedEffects("btn_click.mp3"), c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivationLimit,
                         testing::Values(LimitCase{"unlimited", false, true, 3, 3, 3},
                                         LimitCase{"once", true, true, 3, 1, 1},
                                         LimitCase{"silent", false, false, 2, 2, 0},
                                         LimitCase{"onceSilent", true, false, 2, 1, 0}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(SoundItemTest, EnteringTheStageAgainResetsTheActivationCount) {
    auto* item = MenuItemImageFontSound::create("go", 20.0f, "plain_normal.png", "plain_selected.png",
                                                [this](engine::Ref*) { ++m_calls; });
    // The limit is set before the item enters the stage. Entering resets the count but keeps the
    // limit, so an item shown twice acts twice in all.
    item->ActivateOnce();
    engine::Menu* menu = showInMenu(item);
    ASSERT_TRUE(tap("go"));
    ASSERT_TRUE(tap("go"));
    EXPECT_EQ(m_calls, 1);

    // Removing the menu from its parent drops the parent's reference. retain() keeps the menu
    // alive until the scene has taken it back, and release() then gives up the extra hold.
    menu->retain();
    menu->removeFromParent();
    director()->getRunningScene()->addChild(menu);
    menu->release();
    step();
    ASSERT_TRUE(tap("go"));
    EXPECT_EQ(m_calls, 2);
}

TEST_F(SoundItemTest, CaptionIsBlackAndTurnsToTheSelectedColourWhilePressed) {
    auto* item =
        MenuItemImageFontSound::create("go", 20.0f, "plain_normal.png", "plain_selected.png", nullptr);
    showInMenu(item);
    EXPECT_EQ(item->GetLabel()->getTextColor(), engine::Color4B::BLACK);
    EXPECT_FALSE(item->GetLabel()->hasOutline());
    // Called directly, without a touch, to hold the item in its pressed look. The edge follows the
    // colour: white gets an outline, black loses it.
    item->selected();
    EXPECT_EQ(item->GetLabel()->getTextColor(), engine::Color4B::WHITE);
    EXPECT_TRUE(item->GetLabel()->hasOutline()) << "a light caption gets its edge";
    item->unselected();
    EXPECT_EQ(item->GetLabel()->getTextColor(), engine::Color4B::BLACK);
    EXPECT_FALSE(item->GetLabel()->hasOutline());
}

TEST_F(SoundItemTest, LightCaptionsGetTheDarkEdgeAndStillFitTheirItem) {
    auto* item =
        MenuItemImageFontSound::create("Lindenweg", 30.0f, "plain_normal.png", "plain_selected.png", nullptr);
    engine::Label* label = item->GetLabel();
    // The caption was fitted in black, without an edge. The outline makes it larger, so setting
    // the colours has to fit it again to stay under 120 x 50.
    item->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    EXPECT_TRUE(label->hasOutline());
    EXPECT_EQ(label->getOutlineColor(), SoundItemSupport::kCaptionEdge);
    EXPECT_LT(label->getContentSize().width, 120.0f) << "fitted again with the edge";
    EXPECT_LT(label->getContentSize().height, 50.0f);
}

TEST_F(SoundItemTest, FramedCaptionKeepsItsSmallestSizeAndItsEdge) {
    auto* item = MenuItemImageInImageFontSound::create("Maximilian Mustermann", 24.0f, "plain_normal.png",
                                                       "plain_selected.png", "", nullptr, 25.0f);
    EXPECT_LT(item->GetLabel()->getFontSize(), 24.0f) << "too wide for the frame";
    // Setting the smallest size to the starting size of 24 leaves the fitting no step to take. The
    // colour change fits the caption again with its edge, and it ends at 24 though that is too
    // wide.
    item->SetSmallestFontSize(24.0f);
    item->SetNormalColor(engine::Color4B::WHITE);
    EXPECT_FLOAT_EQ(item->GetLabel()->getFontSize(), 24.0f);
    EXPECT_TRUE(item->GetLabel()->hasOutline());
}

TEST_F(SoundItemTest, CaptionLeftAlignedAtTheTextOffsetWhenNotCentred) {
    auto* item = MenuItemImageFontSound::create("go", 20.0f, "plain_normal.png", "plain_selected.png",
                                                nullptr, engine::Size::ZERO, 4.0f, 50.0f, false, false);
    EXPECT_FLOAT_EQ(item->GetLabel()->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(item->GetLabel()->getAnchorPoint().x, 0.0f);
    // Half the item height of 50 is 25, and the vertical offset of 4 raises it to 29.
    EXPECT_FLOAT_EQ(item->GetLabel()->getPositionY(), 29.0f);
    EXPECT_FLOAT_EQ(item->GetLabel()->getFontSize(), 20.0f);
}

struct FitCase {
    const char* name;
    float start;
    engine::Size available;
};

class CaptionFitting : public SoundItemTest, public testing::WithParamInterface<FitCase> {};

TEST_P(CaptionFitting, StepsDownByTwoUntilStrictlySmallerButNotBelowOne) {
    const FitCase& c = GetParam();
    engine::Label* label = SoundItemSupport::CreateCaption("Station Lindenweg", c.start);
    // Sizes go down from the start by 2, so 41 gives 39, 37 and so on, until both sides are
    // strictly smaller than the room; a text exactly as wide as the room does not fit.
    const float size = SoundItemSupport::FitLabel(label, c.start, c.available);
    EXPECT_GE(size, 1.0f);
    EXPECT_FLOAT_EQ(label->getFontSize(), size);
    const bool fits = label->getContentSize().width < c.available.width &&
                      label->getContentSize().height < c.available.height;
    // At size 1 the fitting ends whether or not the text fits, and the step before may have been 2
    // rather than 3, so neither check applies there.
    if (size > 1.0f) {
        EXPECT_TRUE(fits);
        // The size before this step did not fit.
        engine::Label* larger = SoundItemSupport::CreateCaption("Station Lindenweg", size + 2.0f);
        if (size < c.start) {
            EXPECT_FALSE(larger->getContentSize().width < c.available.width &&
                         larger->getContentSize().height < c.available.height);
        }
    }
}

// narrow is limited by width and low by height, from an odd start. nothing has no room at all: no
// text is smaller than 0, so it ends at 1.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionFitting,
                         testing::Values(FitCase{"roomy", 20.0f, engine::Size(2000.0f, 500.0f)},
                                         FitCase{"narrow", 40.0f, engine::Size(120.0f, 500.0f)},
                                         FitCase{"low", 41.0f, engine::Size(2000.0f, 20.0f)},
                                         FitCase{"nothing", 30.0f, engine::Size(0.0f, 0.0f)}),
                         [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(SoundItemTest, NoRoomAtAllEndsAtSizeOneOrAtTheSmallestSizeGiven) {
    engine::Label* label = SoundItemSupport::CreateCaption("Station", 30.0f);
    EXPECT_FLOAT_EQ(SoundItemSupport::FitLabel(label, 30.0f, engine::Size(0.0f, 0.0f)), 1.0f);
    // From 30 the steps of 2 reach 16 and would go on to 14, so the limit of 15 is returned
    // instead. The label was left at size 1 by the call before, which shows that fitting begins
    // from the given start, not from the label's current size.
    EXPECT_FLOAT_EQ(SoundItemSupport::FitLabel(label, 30.0f, engine::Size(0.0f, 0.0f), 15.0f), 15.0f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 15.0f);
}

// One maker per postponed item kind, each named "it".
struct PostponedCase {
    const char* name;
    std::function<engine::MenuItem*(engine::MenuItem::Callback)> make;
};

class PostponedActivation : public SoundItemTest, public testing::WithParamInterface<PostponedCase> {};

TEST_P(PostponedActivation, ActsNextFrameThenLocksForHalfASecond) {
    engine::MenuItem* item = GetParam().make([this](engine::Ref*) { ++m_calls; });
    // Image items carry their picture's name, so a common name lets the same taps find any kind.
    item->setName("it");
    showInMenu(item);

    ASSERT_TRUE(tap("it"));
    EXPECT_EQ(m_calls, 0) << "acts one frame after the tap";
    step();
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(playedEffects("btn_click.mp3"), 1);
    EXPECT_FALSE(item->isEnabled());

    // tap() succeeds on a disabled item too; the unchanged count is what shows that the lock
    // holds.
    ASSERT_TRUE(tap("it"));
    step();
    EXPECT_EQ(m_calls, 1) << "a second tap within 0.5 s is ignored";

    // With the step above, 31 frames have passed since the callback ran, which covers the lock of
    // 0.5 s.
    step(30);
    EXPECT_TRUE(item->isEnabled());
    ASSERT_TRUE(tap("it"));
    step();
    EXPECT_EQ(m_calls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PostponedActivation,
    testing::Values(
        PostponedCase{"ImageSound",
                      [](engine::MenuItem::Callback cb) {
                          return MenuItemImageSound::create("plain_normal.png", "plain_selected.png", cb);
                      }},
        PostponedCase{"FontSound",
                      [](engine::MenuItem::Callback cb) { return MenuItemFontSound::create("Go", cb); }},
        PostponedCase{"FontFontSound",
                      [](engine::MenuItem::Callback cb) {
                          return MenuItemFontFontSound::create("short", 30.0f, "Length", 40.0f, cb,
                                                               engine::Size(200.0f, 200.0f));
                      }},
        PostponedCase{"ImageInImageFontSound",
                      [](engine::MenuItem::Callback cb) {
                          return MenuItemImageInImageFontSound::create("Anna", 20.0f, "plain_normal.png",
                                                                       "plain_selected.png", "", cb, 25.0f);
                      }}),
    [](const testing::TestParamInfo<PostponedCase>& info) { return info.param.name; });

TEST_F(SoundItemTest, ItemTakenOutOfItsMenuByTheCallbackStaysEnabled) {
    MenuItemImageSound* item = nullptr;
    // Captures the pointer by reference, because it is still null when the lambda is made and gets
    // its value from create(). retain() comes before the removal so that the item outlives its own
    // callback; the release() at the end of the test pairs with it.
    item = MenuItemImageSound::create("plain_normal.png", "plain_selected.png", [&item, this](engine::Ref*) {
        ++m_calls;
        item->retain();
        item->removeFromParent();
    });
    showInMenu(item);
    ASSERT_TRUE(tap("plain_normal.png"));
    step();
    EXPECT_EQ(m_calls, 1);
    EXPECT_TRUE(item->isEnabled());
    item->release();
}

TEST_F(SoundItemTest, ReenablingSurvivesTheSceneBeingCovered) {
    auto* item = MenuItemImageSound::create("plain_normal.png", "plain_selected.png",
                                            [this](engine::Ref*) { ++m_calls; });
    showInMenu(item);
    ASSERT_TRUE(tap("plain_normal.png"));
    step();
    ASSERT_FALSE(item->isEnabled());
    director()->pushScene(engine::Scene::create());
    step(60);
    director()->popScene();
    // The 40 frames after the return are longer than the whole lock, so the item must be enabled
    // again even if its wait stood still while the scene was covered.
    step(40);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(SoundItemTest, ImageItemsAreNamedAfterTheirNormalImage) {
    EXPECT_EQ(MenuItemImageSound::create("plain_normal.png", "plain_selected.png", nullptr)->getName(),
              "plain_normal.png");
    EXPECT_EQ(MenuItemImageInImageFontSound::create("", 20.0f, "plain_normal.png", "plain_selected.png", "",
                                                    nullptr, 25.0f)
                  ->getName(),
              "plain_normal.png");
}

TEST_F(SoundItemTest, TwoCaptionItemPlacesTheSmallTextBelowTheBigOne) {
    auto* item =
        MenuItemFontFontSound::create("short", 30.0f, "5", 80.0f, nullptr, engine::Size(200.0f, 200.0f));
    // The big text sits at half the height of 200; y grows upwards, so the small one at 20 is
    // below it.
    EXPECT_FLOAT_EQ(item->GetLabel2()->getPositionY(), 100.0f);
    EXPECT_FLOAT_EQ(item->GetLabel()->getPositionY(), 20.0f);
    EXPECT_EQ(item->GetLabel()->getTextColor(), engine::Color4B::WHITE);
    item->unselected();
    EXPECT_EQ(item->GetLabel()->getTextColor(), engine::Color4B::BLACK);
    EXPECT_EQ(item->GetLabel2()->getTextColor(), engine::Color4B::BLACK);
}

struct FrontFitCase {
    const char* name;
    int itemWidth, itemHeight, frontWidth, frontHeight;
    float expectedScale;
};

class FrontImageFit : public SoundItemTest, public testing::WithParamInterface<FrontFitCase> {};

TEST_P(FrontImageFit, ScalesTheFrontPictureIntoTheFrame) {
    const FrontFitCase& c = GetParam();
    writeImage("frame_normal.png", c.itemWidth, c.itemHeight);
    writeImage("front.png", c.frontWidth, c.frontHeight);
    auto* item = MenuItemImageInImageFontSound::create("", 20.0f, "frame_normal.png", "frame_normal.png",
                                                       "front.png", nullptr, 25.0f);
    ASSERT_NE(item->GetFrontImage(), nullptr);
    EXPECT_NEAR(item->GetFrontImage()->getScale(), c.expectedScale, 1e-4);
    EXPECT_FLOAT_EQ(item->GetFrontImage()->getPositionX(), c.itemWidth / 2.0f);
}

// The scale may also enlarge: upright gives 1.4 and a 70 x 140 picture, wide 0.7 and 70 x 35,
// wideFrame 1.8 and 180 x 90.
INSTANTIATE_TEST_SUITE_P(Cases, FrontImageFit,
                         testing::Values(
                             // Upright picture in a tall frame: (height - 60) / front height.
                             FrontFitCase{"upright", 100, 200, 50, 100, (200.0f - 60.0f) / 100.0f},
                             // Wide picture in a tall frame: (width - 30) / front width.
                             FrontFitCase{"wide", 100, 200, 100, 50, (100.0f - 30.0f) / 100.0f},
                             // A wide frame always fits by height: (height - 10) / front height.
                             FrontFitCase{"wideFrame", 300, 100, 100, 50, (100.0f - 10.0f) / 50.0f}),
                         [](const testing::TestParamInfo<FrontFitCase>& info) { return info.param.name; });

TEST_F(SoundItemTest, FrontPictureByPaddingSitsOnTheBottomPadding) {
    writeImage("frame_normal.png", 100, 200);
    writeImage("front.png", 50, 100);
    auto* item = MenuItemImageInImageFontSound::create("", 20.0f, "frame_normal.png", "frame_normal.png",
                                                       "front.png", nullptr, 25.0f, 20, 0, 30, 0);
    // The room is 200 - 20 - 30 = 150, so the scale is 1.5 and the picture reaches from y 30 to
    // 180. The anchor y of 0 makes the position its lower edge.
    EXPECT_NEAR(item->GetFrontImage()->getScale(), (200.0f - 20.0f - 30.0f) / 100.0f, 1e-4);
    EXPECT_FLOAT_EQ(item->GetFrontImage()->getPositionY(), 30.0f);
    EXPECT_FLOAT_EQ(item->GetFrontImage()->getAnchorPoint().y, 0.0f);
}

TEST_F(SoundItemTest, SetImageIgnoresAnEmptyNameAndCreatesTheFrontOnFirstUse) {
    auto* item = MenuItemImageInImageFontSound::create("", 20.0f, "plain_normal.png", "plain_selected.png",
                                                       "", nullptr, 25.0f);
    EXPECT_EQ(item->GetFrontImage(), nullptr);
    // An empty name is ignored while no front picture exists, so the item stays without one; the
    // first real name creates it.
    item->setImage("", false);
    EXPECT_EQ(item->GetFrontImage(), nullptr);
    writeImage("photo.png", 40, 40);
    item->setImage("photo.png", false);
    ASSERT_NE(item->GetFrontImage(), nullptr);
    EXPECT_FLOAT_EQ(item->GetFrontImage()->getContentSize().width, 40.0f);
}

} // namespace
