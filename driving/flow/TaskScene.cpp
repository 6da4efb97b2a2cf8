/*
 * Presents the next drive on a track plan and opens it when the start button is pressed. init lets
 * the state generate its values, then builds the screen in an order where later steps use what
 * earlier ones made. Meanwhile m_driveToStart handles the drive to the start position, fed by the
 * trigger callbacks and by update, which calls ShowStartMenu once the drive reports its end. An
 * opening message holds the menu back until CustomCallbackCall. StartButtonPressed then leads to
 * StartDrivingScene, which gets the scene from the registry.
 */
#include "driving/flow/TaskScene.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/RailroadTrigger.h"
#include "content/SceneRouter.h"
#include "content/StateData.h"
#include "content/StateTypeRegistry.h"
#include "content/StoryData.h"
#include "driving/cab/BuiltInTrainSet.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/PopupController.h"
#include "menus/frame/SoundItemSupport.h"

#include <sstream>

namespace {

// The highest position CreateArrows accepts; a start or target above it gets no arrow and no part
// of m_route.
constexpr int kLastLayoutPosition = 90;
constexpr float kSlideSeconds = 0.25f;
constexpr float kStartDelaySeconds = 0.3f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kButtonScale = 0.6f;
// The time and precision badges: their icon fills the left 28 % of the picture.
constexpr float kBadgeTextStart = 0.28f;
constexpr float kBadgeRightMargin = 0.04f;
constexpr float kBadgeMarginY = 0.2f;

engine::Vec2 Origin() {
    return engine::Director::getInstance()->getVisibleOrigin();
}

engine::Size Visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

// Stream output drops trailing zeros, so 20.0f becomes "20" and 2.5f stays "2.5".
std::string Decimal(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

TaskScene* TaskScene::create(StoryData* story, LevelData* level) {
    return engine::createAutoreleased<TaskScene>(story, level);
}

engine::Scene* TaskScene::createScene(StoryData* story, LevelData* level) {
    return createSceneWithLayer(create(story, level));
}

// m_state is a plain pointer into level->state and owns nothing: it is valid just as long as the
// level keeps that state object.
TaskScene::TaskScene(StoryData* story, LevelData* level)
    : m_story(story), m_level(level), m_state(level != nullptr ? level->state.get() : nullptr) {}

std::string TaskScene::ArrowImageName(const StoryData& story, const StateData& state, int from, int to) {
    // The worlds' pictures name the two directions the other way round.
    const bool park = story.package == 0;
    const std::string stem = std::to_string(story.storyRailroalLayoutID) + "_arrow_" + std::to_string(from) +
                             "_" + std::to_string(to);
    // The comparison works as an exclusive or. For package 0 a forward drive ends in "_r" and a
    // reverse one in "_f"; for other packages it is the other way round. Layout 3 of package 1,
    // driven forward from 10 to 20, gives "3_arrow_10_20_f.png".
    return park != state.directionReverse ? stem + "_r.png" : stem + "_f.png";
}

std::string TaskScene::TimeText(const StateData& state) {
    // A type without a row in the registry is treated as timed and shows its seconds.
    const StateTypeRow* row = StateTypeRegistry::Instance()->Find(state.type);
    if (row != nullptr && row->showsEndlessTime) {
        return "\xE2\x88\x9E";
    }
    return Decimal(state.GetTaskScreenTime()) + " " + L("seconds");
}

bool TaskScene::init() {
    // m_state is null both without a level and with a level that has no state, so this one test
    // covers both.
    if (m_state == nullptr || m_story == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    setName("TaskScene");
    GOD* god = GOD::Instance();
    // Comes before the building steps, because they read the state: its name, times, positions,
    // obstacle and change text.
    m_state->GenerateForTaskScene(god->GetDifficulty(), god->GetLength());
    CreateNavigationButtons(false, false, false, false, true, true);
    CreateRulesButton(m_level);
    CreateTitle();
    CreatePictures();
    CreateStartMenu();
    const StateTypeRow* row = StateTypeRegistry::Instance()->Find(m_state->type);
    // A type without a row still gets the badges. Free driving goes without them whatever the row
    // says, and then m_timeItem, m_precisionItem and m_difficultyLabel stay null.
    if ((row == nullptr || row->showsTimeAndPrecision) && !god->IsFreeDriving()) {
        CreateTimeAndPrecisionButtons();
    }
    // The order matters: CreateArrows fills m_route and m_arrows, which CreateLiveLayout passes on
    // and hides. Both need m_layout from CreatePictures.
    CreateArrows();
    CreateLiveLayout();
    // Needs the start menu to exist already, since a message hides it.
    ShowTaskMessage(row);
    scheduleUpdate();
    if (m_driveToStart.Start(this, *m_state)) {
        SetLocoDrivesToStartLabelVisible(true);
    }
    AddDetectorButtons();
    if (god->IsSingleplayer() || god->IsMultiplayer()) {
        if (RuntimeData* runtime = god->GetCurrentPlayersRuntimeData()) {
            // Called after GenerateForTaskScene, so that the players' values are set from the
            // state as it stands for this round.
            runtime->InitDifficultyValuesAccordingToStateData(m_level, god->GetDifficulty());
        }
    }
    return true;
}

void TaskScene::CreateTitle() {
    engine::Label* title = engine::Label::createWithTTF(m_state->GetLocacedStateName(), kFont, 25.0f,
                                                        engine::Size::ZERO, engine::TextHAlignment::CENTER);
    const engine::Size size = title->getContentSize();
    // The content size leaves out a node's own scale, so the header's scale is multiplied in to
    // get its height on screen.
    const float header = GetHeader()->getContentSize().height * GetHeaderScale();
    // The position is that of the label's centre. With the origin at 0, a view 600 high, a header
    // of 60 and a title of 200 by 30, it is 120 and 525: the text begins 20 from the left edge and
    // touches the header from below.
    title->setPosition(Origin().x + size.width / 2 + 20,
                       Origin().y + Visible().height - header - size.height / 2);
    addChild(title, 1);
}

engine::Sprite* TaskScene::AddLayoutPicture(const std::string& file, int z) {
    engine::Sprite* picture = SoundItemSupport::CreateSpriteOrEmpty(file);
    picture->setName(file);
    picture->setPosition(Origin().x + Visible().width / 2, Origin().y + Visible().height / 2);
    // Fitting the height and centring makes pictures of equal size lie exactly over one another,
    // which the obstacle and the arrows need to meet the track. A picture 1000 high in a view 500
    // high gets the scale 0.5; one without height is added unscaled.
    if (picture->getContentSize().height > 0) {
        picture->setScale(Visible().height / picture->getContentSize().height);
    }
    addChild(picture, z);
    return picture;
}

void TaskScene::CreatePictures() {
    SetBackgroundImage(kBackground);
    const std::string own = m_state->GetTaskBackgroundImageName();
    // A picture named by the state wins over the story's general layout.
    m_layout = AddLayoutPicture(own.empty() ? m_story->GetStoryRailroadLayoutImageName() : own, kLayoutZ);
    if (m_state->obstacle != RailroadTriggerPositionNone) {
        m_obstacle = AddLayoutPicture("railroad_layout_with_icons_2_obstacle_" +
                                          std::to_string(static_cast<int>(m_state->obstacle)) + ".png",
                                      kOverlayZ);
    }
}

void TaskScene::CreateStartMenu() {
    MenuItemImageFontSound* start = MenuItemImageFontSound::create(
        L("start"), 25.0f, kStartImage, kStartSelectedImage, [this](engine::Ref*) { StartButtonPressed(); });
    start->setName("start");
    start->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    m_startMenu = engine::Menu::create(start);
    // Half a button's width in from the left, so the button touches the edge and has a short way
    // out when it slides off.
    m_startMenu->setPosition(Origin().x + start->getContentSize().width / 2,
                             Origin().y + Visible().height / 2);
    addChild(m_startMenu, kStartMenuZ);
}

void TaskScene::CreateTimeAndPrecisionButtons() {
    const auto button = [](const std::string& text, const char* image) {
        // The caption starts right of the badge's icon and shrinks to the room left of it.
        const engine::Size badge = SoundItemSupport::CreateSpriteOrEmpty(image)->getContentSize();
        // These are menu items for their look alone: the callback is empty, the sound is off and
        // the item is disabled, so a tap does nothing.
        MenuItemImageFontSound* item = MenuItemImageFontSound::create(
            text, 40.0f, image, image, [](engine::Ref*) {},
            engine::Size(kBadgeRightMargin * badge.width, kBadgeMarginY * badge.height), 0.0f,
            kBadgeTextStart * badge.width, true, false);
        item->setName(image);
        item->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
        item->UseSound(false);
        item->setEnabled(false);
        item->setScale(kButtonScale);
        return item;
    };
    m_timeItem = button(TimeText(*m_state), kTimeImage);
    m_precisionItem = button(Decimal(m_state->precision) + " " + L("seconds"), kPrecisionImage);
    engine::Menu* menu = engine::Menu::create(m_timeItem, m_precisionItem);
    constexpr float kGap = 10.0f;
    menu->alignItemsHorizontallyWithPadding(kGap);
    const engine::Size item = m_timeItem->getContentSize();
    // Both badges whole on the screen, a gap from its right edge.
    const float rowWidth = 2.0f * item.width * kButtonScale + kGap;
    menu->setPosition(Origin().x + Visible().width - kGap - rowWidth / 2.0f,
                      Origin().y + item.height * kButtonScale * 0.5f);
    addChild(menu, kStartMenuZ);

    // What made this round harder than the last one; empty for a first round.
    m_difficultyLabel = engine::Label::createWithTTF(m_state->changeText, kFont, 25.0f, engine::Size::ZERO,
                                                     engine::TextHAlignment::RIGHT);
    m_difficultyLabel->setName("difficultyText");
    m_difficultyLabel->setColor(engine::Color3B::RED);
    // With the lower right corner as anchor a longer text grows to the left and keeps its distance
    // from the screen's edge. Its bottom lies on the upper edge of the badges.
    m_difficultyLabel->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    m_difficultyLabel->setPosition(Origin().x + Visible().width - 20,
                                   Origin().y + item.height * kButtonScale);
    addChild(m_difficultyLabel, 1);
}

void TaskScene::CreateArrows() {
    const int start = static_cast<int>(m_state->startPosition);
    // A start that is not on the plan leaves both m_route and m_arrows empty.
    if (start < 0 || start > kLastLayoutPosition) {
        return;
    }
    int from = start;
    for (const auto& target : m_state->targets) {
        if (!target) {
            continue;
        }
        const int to = static_cast<int>(target->position);
        // Ends the route instead of skipping the target, since the next arrow would have to begin
        // at a place the plan does not show. From 10 with targets 20, 95 and 30 only the pair 10
        // to 20 remains.
        if (to > kLastLayoutPosition) {
            break;
        }
        // Recorded before the file test, so the live view gets the full route even where an arrow
        // picture is missing.
        m_route.emplace_back(from, to);
        const std::string name = ArrowImageName(*m_story, *m_state, from, to);
        if (engine::FileUtils::getInstance().isFileExist(name)) {
            m_arrows.push_back(AddLayoutPicture(name, kOverlayZ));
        }
        from = to;
    }
}

void TaskScene::CreateLiveLayout() {
    // The built-in set gets the story's track before the computer drive.
    BuiltInTrainSet* trainSet = BuiltInTrainSet::Current();
    if (trainSet == nullptr) {
        return;
    }
    // Stays above the early return below: the set needs the story's layout even when the picture
    // remains on screen.
    trainSet->UseLayout(m_story->storyRailroalLayoutID);
    // A game's own task picture and an obstacle tell what the live set cannot: they stay.
    const engine::Size picture = m_layout->getContentSize();
    if (!m_state->GetTaskBackgroundImageName().empty() || m_obstacle != nullptr || picture.height <= 0.0f) {
        return;
    }
    // The view is made in the picture's unscaled size and then takes over its position and scale,
    // so it covers the same area. A null result leaves the picture in use.
    m_liveLayout = trainSet->CreateLayoutView(picture, *m_story, m_route, m_state->directionReverse);
    if (m_liveLayout == nullptr) {
        return;
    }
    m_liveLayout->setName("trainset_layout");
    m_liveLayout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_liveLayout->setPosition(m_layout->getPosition());
    m_liveLayout->setScale(m_layout->getScale());
    addChild(m_liveLayout, kLayoutZ);
    ShowLiveLayout();
}

void TaskScene::ShowLiveLayout() {
    // The picture and its arrows come back whenever the set goes (the parents chose a real one).
    const bool live = m_liveLayout != nullptr && m_liveLayout->isVisible();
    // Picture and live view are never shown together. m_obstacle needs no switching here, because
    // CreateLiveLayout makes no live view when there is one.
    m_layout->setVisible(!live);
    for (engine::Sprite* arrow : m_arrows) {
        arrow->setVisible(!live);
    }
}

void TaskScene::ShowTaskMessage(const StateTypeRow* row) {
    if (row == nullptr || !row->taskMessage) {
        return;
    }
    const TaskMessage message = row->taskMessage(*m_state);
    PopupController* popup = GetPopupController();
    // An empty title means the type has no message for this state; the start menu is then left as
    // it is.
    if (message.title.empty() || popup == nullptr) {
        return;
    }
    popup->SetTitleAndDescription(message.title, message.text, AsCustomCallback(), 30.0f);
    SpeakText(message.clip);
    m_startMenu->setVisible(false);
    // While this is set ShowStartMenu does nothing, so a drive that ends behind the pop-up cannot
    // bring the button back early.
    m_messageShowing = true;
}

void TaskScene::ShowStartMenu() {
    // update calls this at the end of the drive and CustomCallbackCall when the message is closed.
    // A call that comes too early is dropped here, and CustomCallbackCall makes up for it.
    if (m_messageShowing) {
        return;
    }
    m_startMenu->setVisible(true);
    m_startMenu->setEnabled(true);
}

void TaskScene::update(float dt) {
    Menu_BaseScene::update(dt);
    // Checked in every frame, because the live view's visibility can change without a call to this
    // scene.
    ShowLiveLayout();
    // The label goes as soon as the drive reports its end, even if a message still holds the start
    // menu back.
    if (m_driveToStart.Update(dt)) {
        ShowStartMenu();
        SetLocoDrivesToStartLabelVisible(false);
    }
}

void TaskScene::RailroadTriggerAChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerAChanged(occupied);
    // Tells the drive to the start which position the event belongs to, after the base class has
    // handled it. The four handlers below do the same for their own positions.
    m_driveToStart.PassTrigger(RailroadTriggerPositionA, occupied);
}

void TaskScene::RailroadTriggerBChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerBChanged(occupied);
    m_driveToStart.PassTrigger(RailroadTriggerPositionB, occupied);
}

void TaskScene::RailroadTriggerCChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerCChanged(occupied);
    m_driveToStart.PassTrigger(RailroadTriggerPositionC, occupied);
}

void TaskScene::RailroadTriggerDChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerDChanged(occupied);
    m_driveToStart.PassTrigger(RailroadTriggerPositionD, occupied);
}

void TaskScene::RailroadTriggerEChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerEChanged(occupied);
    m_driveToStart.PassTrigger(RailroadTriggerPositionE, occupied);
}

void TaskScene::StartButtonPressed() {
    // m_starting is not reset anywhere in this class, so a second tap during the slide cannot
    // queue another scene change.
    if (GOD::Instance()->inputBlocked || m_starting) {
        return;
    }
    m_starting = true;
    const float width = m_startMenu->getChildren().front()->getContentSize().width;
    // The button's centre starts half a width in from the edge and ends one and a half widths
    // outside it, fully out of view.
    m_startMenu->runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2(-2 * width, 0)));
    // The delay of 0.3 s is a little longer than the slide of 0.25 s, so the button is gone before
    // the fade begins.
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelaySeconds),
                                       engine::CallFunc::create([this] { StartDrivingScene(); })));
}

void TaskScene::StartDrivingScene() {
    // A null scene leaves this one on screen.
    if (engine::Scene* scene = StateTypeRegistry::Instance()->CreateDrivingScene(m_state, m_level)) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
    }
}

void TaskScene::CustomCallbackCall() {
    if (PopupController* popup = GetPopupController()) {
        popup->setVisible(false);
    }
    // Has to be cleared before ShowStartMenu, which would otherwise return without showing the
    // button.
    m_messageShowing = false;
    SpeakText("");
    ShowStartMenu();
}

void TaskScene::WrongTriggerDetected(engine::Ref*) {
    if (PopupController* popup = GetPopupController()) {
        popup->SetDecisionDescription(L("wrong_action_point_detected_caption"),
                                      L("wrong_action_point_detected"), AsCustomCallback());
        SpeakText("wrong_action_point_detected.mp3");
    }
}

void TaskScene::CustomCallbackCallButtonPressed(int button) {
    // Button 1 leaves the task for the story selection, while other buttons get the base class's
    // handling.
    if (button != 1) {
        SpeakText("");
        Menu_BaseScene::CustomCallbackCallButtonPressed(button);
        return;
    }
    SceneRouter::Instance()->OpenAsRoot(SceneRouter::SceneKey::StorySelection);
}

void TaskScene::onExit() {
    // onExit runs whichever way the scene is left, by the start button or by navigation, so the
    // drive to the start is ended here and not in the single exits.
    m_driveToStart.Finish();
    Menu_BaseScene::onExit();
}
