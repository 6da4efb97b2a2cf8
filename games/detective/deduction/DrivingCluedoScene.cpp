/*
 * Runs the drive of the deduction game: it ensures a puzzle exists, prepares hearts, notepad and
 * station dialog, and queues the conditions. A timely stop comes back through OpenStation, which
 * hides the notepad and gives the dialog the witnesses of that station. Hearts and notes live in
 * one runtime record, the scene's own in a story and the current player's otherwise. SpendHeart
 * and AddNote change that record first and then update the views from it.
 */
#include "games/detective/deduction/DrivingCluedoScene.h"

#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/conditions/CountdownCondition.h"
#include "driving/controls/SpeedController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "engine/scene/Director.h"
#include "games/detective/deduction/CluedoLevelData.h"
#include "games/detective/deduction/CluedoStationViewController.h"
#include "games/detective/deduction/DrivingCluedoCondition.h"
#include "games/detective/deduction/DrivingCluedoRuntimeData.h"
#include "games/detective/deduction/DrivingCluedoStateData.h"
#include "games/detective/deduction/NoteViewController.h"

#include <algorithm>
#include <iostream>

DrivingCluedoScene* DrivingCluedoScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingCluedoScene>(state, level);
}

engine::Scene* DrivingCluedoScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

DrivingCluedoScene::DrivingCluedoScene(StateData* state, LevelData* level) : DrivingBaseScene(state, level) {}

DrivingCluedoScene::~DrivingCluedoScene() = default;

DrivingCluedoStateData* DrivingCluedoScene::GetCluedoState() const {
    return dynamic_cast<DrivingCluedoStateData*>(GetState());
}

bool DrivingCluedoScene::init() {
    // The state's type is checked before the base init runs, because the code below uses the cast
    // pointer without testing it again.
    if (GetCluedoState() == nullptr || !DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingCluedoScene");
    GOD* god = GOD::Instance();
    DrivingCluedoStateData* state = GetCluedoState();
    if (state->GetCluedoLevelData() == nullptr) {
        // Opened without its task screen (a direct drive): the puzzle is made now.
        state->GenerateInTaskScene(god->GetDifficulty(), god->GetLength());
    }
    if (god->IsStory()) {
        // Has to exist before the lives view and the notepad are filled, since both read through
        // GetCurrentPlayersRuntimeData, which prefers this record.
        m_storyRuntime = std::make_unique<DrivingCluedoRuntimeData>(GetLevel());
        // A story level without hearts of its own gets those of its difficulty, or of easy.
        const int difficulty = state->difficulty >= 0 ? state->difficulty : 0;
        // For example, hearts -1 with difficulty -1 gives the 9 of easy, hearts -1 with difficulty
        // 1 gives 12, and hearts 4 gives 4 at any difficulty.
        const int hearts = state->hearts > 0
                               ? state->hearts
                               : DrivingCluedoStateData::GetLivesAccordingToDifficultLevel(difficulty);
        m_storyRuntime->SetAttemptsLeft(hearts);
    }
    GetSpeedViewController()->setTimeEndless();
    GetLifeViewController()->setVisible(true);
    GetLifeViewController()->setLives(GetHeartsLeft());
    // Clears the notes of all players, not just the current one, and does so before the notepad is
    // filled. Records of another type fail the cast and are skipped.
    for (int i = 0; i < god->PlayerCount(); ++i) {
        if (auto* record =
                dynamic_cast<DrivingCluedoRuntimeData*>(god->GetRuntimeData(god->GetPlayerAtPosition(i)))) {
            record->notes.clear();
        }
    }
    CreateNotepad();
    CreateStationView();
    return true;
}

void DrivingCluedoScene::CreateNotepad() {
    m_noteView = NoteViewController::create();
    if (m_noteView == nullptr) {
        return;
    }
    m_noteView->SetCluedoLevelData(GetCluedoLevelData(), GetStoryData());
    if (const DrivingCluedoRuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
        m_noteView->SetNotes(runtime->notes);
    }
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float headerHeight = GetHeader()->getContentSize().height * GetHeaderScale();
    // The lever slides in later; the pad is placed by where the lever comes to rest.
    float leverWidth = 0.0f;
    // Without a lever the width stays 0 and the pad is placed against the right screen edge.
    if (SpeedController* lever = GetSpeedController()) {
        leverWidth = lever->getContentSize().width * lever->getScaleX() * GOD::Instance()->displayScaleFactor;
    }
    const float leverX = origin.x + visible.width - leverWidth / 2;
    const float padWidth = m_noteView->getContentSize().width;
    const float room = visible.height - headerHeight - 20.0f;
    // The pad is only ever shrunk, and the test for positive room prevents a zero or negative
    // scale. With 640 visible and a header of 80 the room is 540, so a pad 600 high gets scale
    // 0.9. This must come before shownX, which uses the scale.
    if (m_noteView->getContentSize().height > room && room > 0) {
        m_noteView->setScale(room / m_noteView->getContentSize().height);
    }
    // With origin 0, visible width 1000, lever width 100 and an unscaled pad 600 wide, leverX is
    // 950, hiddenX 1010 and shownX 550.
    const float hiddenX = leverX + padWidth / 2 - 140.0f - leverWidth;
    const float shownX = leverX - leverWidth - padWidth * m_noteView->getScaleX() / 2;
    m_noteView->SetMinMaxXOffset(hiddenX, shownX);
    m_noteView->SetSpeedController(GetSpeedController());
    // Starts at the hidden offset, vertically in the middle of the area below the header.
    m_noteView->setPosition(hiddenX, origin.y + (visible.height - headerHeight) / 2);
    addChild(m_noteView, kNotepadZ);
}

void DrivingCluedoScene::CreateStationView() {
    m_stationView = CluedoStationViewController::create(this);
    // On failure the pointer stays null and the drive goes on; IsStationVisible and OpenStation
    // both check for it.
    if (m_stationView == nullptr) {
        std::cout << "deduction: the station dialog cannot be shown" << std::endl;
        return;
    }
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_stationView->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // Has to start hidden, because IsStationVisible reads this flag and the condition ignores
    // detector reports while it is true.
    m_stationView->setVisible(false);
    addChild(m_stationView, kStationZ);
}

void DrivingCluedoScene::initConditions() {
    QueueCondition(CountdownCondition::create(this, this));
    // Queued behind the countdown. The scene is passed three times: as the node, as the condition
    // host and as the station opener.
    QueueCondition(DrivingCluedoCondition::create(this, this, this));
    PopFromConditionQueue();
}

DrivingCluedoRuntimeData* DrivingCluedoScene::GetCurrentPlayersRuntimeData() const {
    if (m_storyRuntime) {
        return m_storyRuntime.get();
    }
    // Yields null when the player's record belongs to another game type, so callers have to test
    // the result.
    return dynamic_cast<DrivingCluedoRuntimeData*>(GetRuntimeData());
}

CluedoLevelData* DrivingCluedoScene::GetCluedoLevelData() const {
    const DrivingCluedoStateData* state = GetCluedoState();
    return state != nullptr ? state->GetCluedoLevelData() : nullptr;
}

bool DrivingCluedoScene::IsStationVisible() const {
    return m_stationView != nullptr && m_stationView->isVisible();
}

void DrivingCluedoScene::OpenStation(RailroadTriggerPosition position) {
    CluedoLevelData* puzzle = GetCluedoLevelData();
    // The condition has already marked the position as visited when it calls this, so a station
    // without a container is silently used up until another one is visited.
    if (m_stationView == nullptr || puzzle == nullptr || puzzle->GetContainer(position) == nullptr) {
        return;
    }
    if (m_noteView != nullptr) {
        m_noteView->HideNotes();
    }
    m_stationView->SetCluedoStatementContainer(puzzle->GetContainer(position));
}

int DrivingCluedoScene::GetHeartsLeft() const {
    const DrivingCluedoRuntimeData* runtime = GetCurrentPlayersRuntimeData();
    return runtime != nullptr ? runtime->GetAttemptsLeft() : 0;
}

// Only counts down and shows the result; whether the state is lost is not decided here. The clamp
// to 0 affects the display, not the stored count.
void DrivingCluedoScene::SpendHeart() {
    if (DrivingCluedoRuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
        runtime->RemoveAttempt();
    }
    GetLifeViewController()->setLives(std::max(GetHeartsLeft(), 0));
}

void DrivingCluedoScene::AddNote(NoteData note) {
    DrivingCluedoRuntimeData* runtime = GetCurrentPlayersRuntimeData();
    if (runtime == nullptr) {
        return;
    }
    // The note is moved into the record, so the views are refreshed from the stored list and not
    // from the parameter.
    runtime->notes.push_back(std::move(note));
    if (m_noteView != nullptr) {
        m_noteView->SetNotes(runtime->notes);
        // The markers on the map show who was asked and accused.
        m_noteView->SetCluedoLevelData(GetCluedoLevelData(), GetStoryData());
    }
}

void DrivingCluedoScene::ShowNotesPage() {
    if (m_noteView != nullptr) {
        m_noteView->ShowNotes(NoteViewController::NotesPage);
    }
}

// Reads the shared game state, which is separate from the candidate and last visited positions
// kept by the condition.
RailroadTriggerPosition DrivingCluedoScene::GetLastArrivedPosition() const {
    return static_cast<RailroadTriggerPosition>(GOD::Instance()->GetLastOccupiedPosition());
}

std::string DrivingCluedoScene::GetActionPointName(RailroadTriggerPosition position) const {
    const StoryData* story = GetStoryData();
    // A missing story or an unknown action point ends in an empty string, not in an error.
    const ActionPoint* point = story != nullptr ? story->GetActionPoint(position) : nullptr;
    return point != nullptr ? Localization::Instance()->Localize(point->locaName) : std::string();
}

bool DrivingCluedoScene::IsSolution(const CluedoStatementData& slot, RailroadTriggerPosition where) const {
    const CluedoLevelData* puzzle = GetCluedoLevelData();
    // The null test keeps a slot without a name from matching a puzzle without a solution name.
    // The right person at the wrong station is still a wrong accusation.
    return puzzle != nullptr && slot.name != nullptr && slot.name == puzzle->solutionName &&
           puzzle->solutionPosition == where;
}
