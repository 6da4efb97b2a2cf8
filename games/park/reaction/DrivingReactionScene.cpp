/*
 * Builds the widgets of the drive once in init, queues the driving steps, and from then on answers
 * the reaction step's calls through the host interface. The step names a task by number; that
 * number picks a card from m_indicators, while the button task goes to the panel. Loco speeds are
 * read afresh on each call with the current turbo setting. Story drives keep their own lives in
 * m_storyLives and hide the star count; other drives show the attempts they are handed and copy
 * the stars into the runtime data on a win.
 */
#include "games/park/reaction/DrivingReactionScene.h"

#include "app/state/GOD.h"
#include "content/StateData.h"
#include "driving/conditions/CountdownCondition.h"
#include "driving/controls/TurboController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/NextGoalViewController.h"
#include "driving/widgets/PrecisionImageViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "driving/widgets/StarCountViewController.h"
#include "driving/widgets/TargetCompletedViewController.h"
#include "engine/scene/Director.h"
#include "games/park/reaction/DrivingReactionCondition.h"
#include "games/park/reaction/DrivingReactionRuntimeData.h"
#include "games/park/reaction/ReactionButtonViewController.h"
#include "games/park/reaction/ReactionKeyControl.h"
#include "link/LocoDataProcessor.h"

namespace {

// A null entry makes the building loop skip that task, so its place in m_indicators stays null and
// code that looks up a card has to allow for it. The names below have their null at the same
// index.
const char* const kIndicatorImages[5] = {"btn_stop_normal.png", "btn_stop_normal.png", nullptr,
                                         "btn_maximum_speed_normal.png", "btn_drive_further.png"};
const char* const kIndicatorNames[5] = {"reaction_task_station", "reaction_task_full_stop", nullptr,
                                        "reaction_task_top_speed", "reaction_task_start_off"};

} // namespace

DrivingReactionScene* DrivingReactionScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingReactionScene>(state, level);
}

engine::Scene* DrivingReactionScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

bool DrivingReactionScene::init() {
    if (!DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingReactionScene");
    // The star count takes the next-goal panel's place: this game has no fixed goals.
    GetNextGoalViewController()->setVisible(false);
    BuildReactionWidgets();
    return true;
}

// The order matters: SlotY reads the star count, so that must exist before the first card is
// placed, and the panel must exist before its controls are unlocked or its keys are attached.
void DrivingReactionScene::BuildReactionWidgets() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const bool story = GOD::Instance()->IsStory();

    SpeedViewController* speed = GetSpeedViewController();
    m_starCount = StarCountViewController::create();
    const engine::Size starSize = m_starCount->getContentSize();
    m_starCount->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The anchor is the centre, so half the width is added to put the left edge kSpacing from the
    // screen's edge. With a width of 100 and a spacing of 10, x would be origin.x + 60.
    m_starCount->setPosition(origin.x + starSize.width / 2 + SpeedViewController::kSpacing,
                             speed->getPositionY() - speed->getContentSize().height / 2 - starSize.height);
    m_starCount->setVisible(!story);
    addChild(m_starCount, kIndicatorZ);

    for (int task = 0; task < 5; ++task) {
        if (kIndicatorImages[task] == nullptr) {
            continue;
        }
        PrecisionImageViewController* indicator =
            PrecisionImageViewController::create(kIndicatorImages[task]);
        indicator->setName(kIndicatorNames[task]);
        indicator->setScale(kIndicatorScale);
        indicator->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // This height is provisional, since ShowTaskIndicator sets it again for the slot in use.
        // While the first card is being placed, SlotY finds no station card yet and takes its half
        // height as 0.
        indicator->setPosition(origin.x + indicator->getContentSize().width * kIndicatorScale / 2, SlotY(1));
        indicator->setVisible(false);
        addChild(indicator, kIndicatorZ);
        m_indicators[static_cast<std::size_t>(task)] = indicator;
    }

    m_panel = ReactionButtonViewController::create();
    m_panel->setScale(0.7f * GOD::Instance()->displayScaleFactor);
    m_panel->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_panel->setPosition(origin.x + visible.width / 2, origin.y);
    addChild(m_panel, kPanelZ);
    const StateData* state = GetState();
    // A control left locked here can't be drawn for the button task. If the state switches on none
    // of the three, ActivateRandomReactionButton has nothing to light.
    if (state->showReactionButton0) {
        m_panel->UnlockButton(ReactionButtonViewController::Simple);
    }
    if (state->showReactionButton1) {
        m_panel->UnlockButton(ReactionButtonViewController::Gear);
    }
    if (state->showReactionButton2) {
        m_panel->UnlockButton(ReactionButtonViewController::Crank);
    }
    m_panelKeys = ReactionKeyControl::create(m_panel);
    addChild(m_panelKeys);

    m_targetCompleted = TargetCompletedViewController::create();
    // Below the row of the speed display and the lives, which sits just below the header.
    m_targetCompleted->setPosition(origin.x + visible.width / 2,
                                   speed->getPositionY() - speed->getContentSize().height / 2 -
                                       m_targetCompleted->getContentSize().height / 2);
    m_targetCompleted->setVisible(!story);
    addChild(m_targetCompleted, kTargetCompletedZ);
}

// Stacks the slots downwards, one scaled station card apart, so cards of that height touch without
// overlapping. With the star count at y 800 and 100 high, and a scaled card height of 100, slot 1
// is at 800 - 150 - 50 = 600, slot 2 at 500 and slot 3 at 400.
float DrivingReactionScene::SlotY(int slot) const {
    const float starHeight = m_starCount->getContentSize().height;
    const PrecisionImageViewController* station = m_indicators[DrivingReactionCondition::ReachTrigger];
    const float halfIndicator =
        station != nullptr ? station->getContentSize().height * kIndicatorScale / 2 : 0.0f;
    return m_starCount->getPositionY() - 1.5f * starHeight - static_cast<float>(2 * slot - 1) * halfIndicator;
}

void DrivingReactionScene::initConditions() {
    if (GOD::Instance()->IsStory()) {
        DrivingBaseScene::initConditions();
        // Puts the scene's own count on the display, as RemoveStoryLife later lowers that count
        // and not the attempts in the runtime data.
        GetLifeViewController()->setLives(m_storyLives);
    } else {
        // Outside the stories the loco starts where it stands: no computer drive to a start.
        GOD::Instance()->ClearLastDetectorData();
        QueueCondition(CountdownCondition::create(this, this));
    }
    // Both branches queue this step after their own, so it comes last. The pop below follows the
    // queueing, so that it finds the steps in place.
    QueueCondition(DrivingReactionCondition::create(this, this, this));
    PopFromConditionQueue();
}

void DrivingReactionScene::DrivingTimeRanOut() {
    // Lasting the driving time is the win of this game.
    GetLocoDataProcessor()->StopLoco();
    WonGame();
}

void DrivingReactionScene::WonGame() {
    if (!GOD::Instance()->IsStory()) {
        // The stars are copied before the base class handles the win, because the valuation reads
        // its task points from the runtime data and not from this scene's widget. Runtime data of
        // another type is left alone.
        if (auto* runtime = dynamic_cast<DrivingReactionRuntimeData*>(GetRuntimeData())) {
            runtime->taskPoints = m_starCount->getStars();
        }
    }
    DrivingBaseScene::WonGame();
}

DrivingReactionCondition* DrivingReactionScene::GetReactionCondition() const {
    return dynamic_cast<DrivingReactionCondition*>(GetCurrentCondition());
}

// Gives null for the button task as well as for a number outside 0 to 4, so one null check in a
// caller covers both.
PrecisionImageViewController* DrivingReactionScene::GetTaskIndicator(int task) const {
    return task >= 0 && task < 5 ? m_indicators[static_cast<std::size_t>(task)] : nullptr;
}

// A drive without a turbo controller counts as turbo off.
bool DrivingReactionScene::Turbo() const {
    return GetTurboController() != nullptr && GetTurboController()->GetTurboEnabled();
}

int DrivingReactionScene::GetReactionSpeedKmh() const {
    return GetLocoDataProcessor()->getKmh(Turbo());
}

int DrivingReactionScene::GetReactionTopSpeedKmh() const {
    return GetLocoDataProcessor()->getMaxSpeedInKmH(Turbo());
}

void DrivingReactionScene::ShowTaskIndicator(int task, int slot) {
    PrecisionImageViewController* indicator = GetTaskIndicator(task);
    if (indicator == nullptr) {
        return;
    }
    // The card is moved and refilled before it appears; otherwise it could show the place and the
    // remaining time of its previous task. The button task has no card and has already returned
    // above.
    indicator->setPositionY(SlotY(slot));
    indicator->SetPercentage(1.0f);
    indicator->setVisible(true);
    indicator->SetPrecisionViewControllerVisible(true);
}

void DrivingReactionScene::HideTaskIndicator(int task) {
    if (PrecisionImageViewController* indicator = GetTaskIndicator(task)) {
        indicator->SetPrecisionViewControllerVisible(false);
    }
}

void DrivingReactionScene::SetTaskIndicatorPercentage(int task, float fraction) {
    if (task == DrivingReactionCondition::Buttons) {
        m_panel->SetPercentage(fraction);
    } else if (PrecisionImageViewController* indicator = GetTaskIndicator(task)) {
        indicator->SetPercentage(fraction);
    }
}

void DrivingReactionScene::SetStationIndicatorImage(const std::string& image) {
    // Needs BuildReactionWidgets to have run: there is no null check here, and the station card
    // exists only from then on.
    m_indicators[DrivingReactionCondition::ReachTrigger]->SetImage(image);
}

int DrivingReactionScene::ActivateRandomReactionButton() {
    // The control is chosen before the panel is shown, because SetButtonsVisible reads the active
    // button to decide which control grows to the larger, active scale.
    const ReactionButtonViewController::Button button = m_panel->ActivateRandomButton();
    m_panel->SetPercentage(1.0f);
    m_panel->SetButtonsVisible(true);
    return button;
}

int DrivingReactionScene::GetActiveReactionButton() const {
    return m_panel->GetActiveButton();
}

void DrivingReactionScene::HideReactionButtons() {
    m_panel->SetButtonsVisible(false);
}

void DrivingReactionScene::ShowAttemptsLeft(int attempts) {
    // Only the display changes: the caller owns this number, and m_storyLives stays as it is.
    GetLifeViewController()->setLives(attempts);
}

int DrivingReactionScene::RemoveStoryLife() {
    // Stops at 0, so a further loss after the last life still returns 0 and never a negative
    // count.
    m_storyLives = m_storyLives > 0 ? m_storyLives - 1 : 0;
    GetLifeViewController()->setLives(m_storyLives);
    return m_storyLives;
}
