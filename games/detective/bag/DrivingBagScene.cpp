/*
 * Runs the bag code game as a chain of queued conditions: a drive to a station, then the code
 * entry, which queues the next drive. The scene owns the widgets and passes results on to a
 * runtime record, its own in a story and normally the current player's in a game. init has to
 * leave a record with a code behind, because the conditions read both. The frame callbacks decide
 * the end: update loses a game without hearts, updateTimer wins a story with enough codes.
 */
#include "games/detective/bag/DrivingBagScene.h"

#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/RailroadTrigger.h"
#include "content/StoryData.h"
#include "driving/cab/BuiltInTrainSet.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "games/detective/bag/BagCodeHistoryViewController.h"
#include "games/detective/bag/DragBagsViewController.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"
#include "games/detective/bag/DrivingBagStateData.h"
#include "games/detective/bag/DrivingBag_DriveToAnyTrigger_Condition.h"
#include "games/detective/bag/SolvedCodesViewController.h"
#include "menus/frame/PopupController.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

// "point" for one, "points" otherwise.
std::string Unit(int count) {
    return L(count == 1 ? "point" : "points");
}

} // namespace

DrivingBagScene* DrivingBagScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingBagScene>(state, level);
}

engine::Scene* DrivingBagScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

DrivingBagScene::DrivingBagScene(StateData* state, LevelData* level) : DrivingBaseScene(state, level) {}

DrivingBagScene::~DrivingBagScene() = default;

DrivingBagStateData* DrivingBagScene::GetBagState() const {
    return dynamic_cast<DrivingBagStateData*>(GetState());
}

DrivingBagRuntimeData* DrivingBagScene::GetCurrentPlayersRuntimeData() const {
    // A story skips the game state's record even if there is one. The fallback is null until init
    // has made it, which init uses to see whether one is needed.
    if (!GOD::Instance()->IsStory()) {
        if (auto* runtime =
                dynamic_cast<DrivingBagRuntimeData*>(GOD::Instance()->GetCurrentPlayersRuntimeData())) {
            return runtime;
        }
    }
    return m_ownRuntime.get();
}

bool DrivingBagScene::init() {
    // A state of another game cannot be played here.
    if (GetBagState() == nullptr || !DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingBagScene");
    GetSpeedViewController()->setTimeEndless();
    // Fills only the records that the players already have; the scene's own record gets its code
    // further down.
    InitRandomCode();
    GOD* god = GOD::Instance();
    DrivingBagStateData* state = GetBagState();
    if (god->IsStory()) {
        m_solvedCodes = SolvedCodesViewController::create(state->codesToSolve);
        // Stays hidden until the first drive condition is entered.
        m_solvedCodes->setVisible(false);
        addChild(m_solvedCodes, kSolvedCodesZ);
    }
    m_history = BagCodeHistoryViewController::create();
    addChild(m_history, kHistoryZ);
    PlaceSolvedCodesAndHistory();
    if (god->IsStory() || GetCurrentPlayersRuntimeData() == nullptr) {
        m_ownRuntime = std::make_unique<DrivingBagRuntimeData>(GetLevel());
        // InitDifficultyValues is not called on this record, so the hearts are set by hand; the
        // bonus counter has its start value from the member initializer.
        m_ownRuntime->SetAttemptsLeft(DrivingBagRuntimeData::kStartHearts);
        if (god->IsStory()) {
            // Replaces the state's bags with the set of difficulty 0, so it must come before
            // GenerateRandomCode, which draws from that list.
            state->InitStateDataAccordingToDifficulty(0);
            m_ownRuntime->codesToSolve = state->codesToSolve;
        }
        m_ownRuntime->GenerateRandomCode(*state);
    }
    // Needs a record, so it stays below the block that makes the missing one.
    GetLifeViewController()->setLives(GetCurrentPlayersRuntimeData()->GetAttemptsLeft());
    LayOutBagsOnBuiltInTrainSet();
    return true;
}

void DrivingBagScene::LayOutBagsOnBuiltInTrainSet() const {
    BuiltInTrainSet* trainSet = BuiltInTrainSet::Current();
    if (trainSet == nullptr) {
        return;
    }
    // Every bag the introduction asks the family to put at the stations, each colour as often as it has bags.
    std::vector<std::string> colours;
    for (const BagData& bag : GetBagState()->availableBags) {
        // A count of 3 for red appends "red" three times. Without the clamp a negative count would
        // turn into a huge size_t.
        colours.insert(colours.end(), static_cast<std::size_t>(std::max(bag.count, 0)), bag.colour);
    }
    trainSet->LayOutBags(colours);
}

void DrivingBagScene::PlaceSolvedCodesAndHistory() {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const SpeedViewController* speed = GetSpeedViewController();
    // Lower edge of the speed display: its centre less half the scaled height. The widgets below
    // are placed by their centres too, hence the halves.
    float top = speed->getPositionY() - speed->getContentSize().height * speed->getScaleY() / 2;
    if (m_solvedCodes != nullptr) {
        const engine::Size size = m_solvedCodes->getContentSize();
        m_solvedCodes->setPosition(origin.x + size.width / 2 + 10.0f, top - size.height / 2);
        // The history starts right where the counter ends.
        top -= size.height;
    } else {
        // Without a counter nothing sits under the speed display, so the history moves up to the
        // lower edge of the scaled header.
        top = origin.y + visible.height - GetHeader()->getContentSize().height * GetHeaderScale();
    }
    const engine::Size history = m_history->getContentSize();
    m_history->setPosition(origin.x + history.width / 2, top - history.height / 2);
}

void DrivingBagScene::InitRandomCode() {
    GOD* god = GOD::Instance();
    for (int i = 0; i < god->PlayerCount(); ++i) {
        auto* runtime =
            dynamic_cast<DrivingBagRuntimeData*>(god->GetRuntimeData(god->GetPlayerAtPosition(i)));
        // A player whose record belongs to another game is left out.
        if (runtime == nullptr) {
            continue;
        }
        const auto* state = runtime->level != nullptr
                                ? dynamic_cast<const DrivingBagStateData*>(runtime->level->state.get())
                                : nullptr;
        // Each player's code comes from the state of that player's own level, so players can have
        // different bag pools; the scene's state steps in when that level has no bag state.
        runtime->GenerateRandomCode(state != nullptr ? *state : *GetBagState());
    }
}

void DrivingBagScene::initConditions() {
    GOD* god = GOD::Instance();
    DrivingBagStateData* state = GetBagState();
    // The text asks for 3 bags at difficulty 2 and for 2 at any other.
    const std::string description =
        L("put_x") + " " + std::to_string(god->GetDifficulty() == 2 ? 3 : 2) + " " + L("bags_to_stations");
    std::vector<std::string> images;
    for (const BagData& bag : state->availableBags) {
        // One picture per bag, not per colour: red with count 3 shows three red bags.
        for (int i = 0; i < bag.count; ++i) {
            images.push_back(bag.ImageName());
        }
    }
    // The conditions are queued below while the pop-up is showing, but the first is not popped
    // until CustomCallbackCall runs.
    if (PopupController* popup = GetPopupController()) {
        popup->SetTitleAndDescription(Localization::Instance()->Localize("you_need_following_bags"),
                                      description, images, AsCustomCallback());
        popup->setVisible(true);
        popup->CreateLightBox();
    }
    if (god->IsStory()) {
        ActivateSpeedControler(true);
        SetSpeedControlsVisibile(true);
    } else {
        RailroadTrigger start;
        // Picks one of the positions 0, 1 and 2; the trigger keeps its default name when the story
        // has no action point there.
        start.position = static_cast<RailroadTriggerPosition>(lrand48() % 3);
        if (const StoryData* story = GetStoryData()) {
            if (const ActionPoint* point = story->GetActionPoint(start.position)) {
                start.name = point->locaName;
            }
        }
        // Queued ahead of the player's first drive, so that the train is brought to the start
        // position before the player takes over.
        QueueCondition(AIDriveToPositionCondition::create(this, this, start));
    }
    QueueCondition(DrivingBag_DriveToAnyTrigger_Condition::create(this, this, this));
    // With no pop-up there is no closing callback, so the queue has to be started here.
    if (GetPopupController() == nullptr) {
        PopFromConditionQueue();
    }
}

void DrivingBagScene::CustomCallbackCall() {
    if (PopupController* popup = GetPopupController()) {
        popup->setVisible(false);
    }
    PopFromConditionQueue();
}

void DrivingBagScene::update(float dt) {
    // Checked even while a text holds the game: the last heart lost ends a game in the next frame.
    if (!GOD::Instance()->IsStory() && !GetLastResult().ended) {
        const DrivingBagRuntimeData* runtime = GetCurrentPlayersRuntimeData();
        if (runtime != nullptr && !runtime->HasAttemptsLeft()) {
            LostGame(L("lost_due_to_no_more_lives"));
            // The base update is left out in the frame that loses the game.
            return;
        }
    }
    DrivingBaseScene::update(dt);
}

void DrivingBagScene::updateTimer(float dt) {
    // The win is polled here instead of being declared where the code is cracked; the code entry
    // condition merely stops queueing drives when the story has its codes.
    if (GOD::Instance()->IsStory() && CollectedAllCodes()) {
        WonGame();
    }
}

void DrivingBagScene::IncrementCodesSolved() {
    if (DrivingBagRuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
        ++runtime->codesSolved;
    }
}

bool DrivingBagScene::CollectedAllCodes() const {
    const DrivingBagRuntimeData* runtime = GetCurrentPlayersRuntimeData();
    return runtime != nullptr && runtime->CollectedAllCodes();
}

void DrivingBagScene::DecrementMoves() {
    if (DrivingBagRuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
        runtime->RemoveAttempt();
        // The display is held at 0 even if the record's count should drop below it.
        GetLifeViewController()->setLives(std::max(runtime->GetAttemptsLeft(), 0));
    }
}

int DrivingBagScene::IncrementMoves() {
    DrivingBagRuntimeData* runtime = GetCurrentPlayersRuntimeData();
    if (runtime == nullptr || GetBagState() == nullptr) {
        return 0;
    }
    // Moves the bonus counter on, so the points text, which quotes the counter, must be built
    // before this call.
    const int extra = runtime->TakeExtraHearts();
    runtime->EarnAttempts(extra, -1);
    GetLifeViewController()->setLives(runtime->GetAttemptsLeft());
    return extra;
}

void DrivingBagScene::EnterCode(const std::vector<BagItem>& items, const std::vector<BagData>& code,
                                bool correct) {
    DrivingBagRuntimeData* runtime = GetCurrentPlayersRuntimeData();
    if (runtime == nullptr) {
        return;
    }
    // Copies both lists, so the caller may replace the player's code afterwards.
    BagCodeSnapshot snapshot{items, code};
    if (correct) {
        // The visible history and the record's history change together: both are emptied by a
        // cracked code and both gain the snapshot of a wrong one. The view is served first because
        // the record then takes the snapshot by move.
        m_history->Clear();
    } else {
        m_history->AddSnapshot(snapshot);
    }
    runtime->AddToHistory(std::move(snapshot), correct);
}

std::string DrivingBagScene::ScoreText(int solvedBefore, int heartsLeft, int bonusCounter) {
    // With no codes solved before, 5 hearts left and a counter of 7, the lines give 1 point for
    // code 1, 5 points for hearts, 6 in total and 6 extra hearts.
    const int code = solvedBefore + 1;
    std::string text = L("bag_code_solved") + "\n";
    text += std::to_string(code) + " " + Unit(code) + " " + L("bag_points_for_code") + std::to_string(code) +
            "\n";
    text +=
        std::to_string(heartsLeft) + " " + Unit(heartsLeft) + " " + L("bag_points_for_hearts_left") + "\n";
    text += std::to_string(code + heartsLeft) + " " + Unit(code + heartsLeft) + L("bag_points_in_total");
    // Below 2 the counter brings no hearts, so the line is dropped; the number matches what
    // TakeExtraHearts will return.
    if (bonusCounter >= 2) {
        text +=
            "\n" + L("bag_you_get_hearts_1") + std::to_string(bonusCounter - 1) + L("bag_you_get_hearts_2");
    }
    return text;
}

std::string DrivingBagScene::CodesLeftText(int codesLeft) {
    // The number goes into the text's one placeholder; the text itself is never used as a format.
    std::string text = L("bag_solve_more_codes");
    const std::size_t placeholder = text.find("%s");
    const std::string number = std::to_string(codesLeft);
    // A text without "%s" still shows the number, appended after a space.
    return placeholder == std::string::npos ? text + " " + number : text.replace(placeholder, 2, number);
}

// Must run before IncrementCodesSolved and IncrementMoves: the points and the text both use the
// solved count and the hearts as they were when the code was cracked. A story adds the points
// without showing the text.
void DrivingBagScene::EarnPointsAndDisplayEarnedPoints() {
    DrivingBagRuntimeData* runtime = GetCurrentPlayersRuntimeData();
    if (runtime == nullptr) {
        return;
    }
    const int hearts = runtime->GetAttemptsLeft();
    runtime->points += runtime->PointsForCrackedCode();
    if (!GOD::Instance()->IsStory()) {
        GetDisplayTextImageViewController()->pushBackText(
            ScoreText(runtime->codesSolved, hearts, runtime->bonusCounter), nullptr);
    }
}

void DrivingBagScene::ChangeToNextPlayer() {
    GOD* god = GOD::Instance();
    if (god->PlayerCount() > 1) {
        GetDisplayTextImageViewController()->pushBackText(L("next_player"), nullptr);
        // From here on GetCurrentPlayersRuntimeData can return another record, so everything that
        // belongs to the finished turn has to be booked before this method is called.
        god->SetNextPlayerAsCurrentPlayer();
        SetLocoDataAndDriverCabinAccordingToCurrentPlayer();
        CreatePlayerImage();
    }
    // Runs for a single player as well; after a switch it replaces the previous player's hearts
    // and attempts on the screen with those of the new one.
    if (const DrivingBagRuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
        GetLifeViewController()->setLives(std::max(runtime->GetAttemptsLeft(), 0));
        m_history->setHistory(runtime->history);
    }
}

DragBagsViewController* DrivingBagScene::createDragBagsViewController() {
    // The same pop-up serves every code entry; it is positioned and added to the scene once, and
    // the conditions then just show and hide it.
    if (m_dragBags == nullptr) {
        m_dragBags = DragBagsViewController::create();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        m_dragBags->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2 - 40.0f);
        addChild(m_dragBags, kDragBagsZ);
    }
    return m_dragBags;
}
