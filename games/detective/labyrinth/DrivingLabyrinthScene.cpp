/*
 * Builds the chase screen and keeps the clocks of player and thief. init() refuses any state that
 * is not a labyrinth state, then sets up the record, the hearts, the chase bar, the condition and
 * the maze, which gets the condition so that it can report an escape. initConditions() queues a
 * computer drive and behind it the chase. Both clocks live in the record that
 * GetCurrentPlayersRuntimeData() picks, so time changes must go through that method to reach the
 * right player.
 */
#include "games/detective/labyrinth/DrivingLabyrinthScene.h"

#include "app/state/GOD.h"
#include "content/RailroadTrigger.h"
#include "driving/conditions/AIDriveToNextPositionCondition.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "engine/scene/Director.h"
#include "games/detective/labyrinth/DrivingLabyrinthCondition.h"
#include "games/detective/labyrinth/DrivingLabyrinthRuntimeData.h"
#include "games/detective/labyrinth/DrivingLabyrinthStateData.h"
#include "games/detective/labyrinth/LabyrinthProgressBar.h"
#include "games/detective/labyrinth/LabyrinthViewController.h"
#include "link/DetectorData.h"

DrivingLabyrinthScene* DrivingLabyrinthScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingLabyrinthScene>(state, level);
}

engine::Scene* DrivingLabyrinthScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

DrivingLabyrinthScene::DrivingLabyrinthScene(StateData* state, LevelData* level)
    : DrivingBaseScene(state, level) {}

DrivingLabyrinthScene::~DrivingLabyrinthScene() {
    // Balances the retain() in init(); the pointer is still null when init() gave up early.
    if (m_condition != nullptr) {
        m_condition->release();
    }
}

DrivingLabyrinthStateData* DrivingLabyrinthScene::GetLabyrinthState() const {
    return dynamic_cast<DrivingLabyrinthStateData*>(GetState());
}

DrivingLabyrinthRuntimeData* DrivingLabyrinthScene::GetCurrentPlayersRuntimeData() const {
    // A story skips the player's record even if one exists. Outside a story a missing record, or
    // one of another game's type, falls through to m_ownRuntime, which is null until init() has
    // filled it.
    if (!GOD::Instance()->IsStory()) {
        if (auto* runtime =
                dynamic_cast<DrivingLabyrinthRuntimeData*>(GOD::Instance()->GetCurrentPlayersRuntimeData())) {
            return runtime;
        }
    }
    return m_ownRuntime.get();
}

bool DrivingLabyrinthScene::init() {
    // A state of another game cannot be played here.
    if (GetLabyrinthState() == nullptr || !DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingLabyrinthScene");
    GOD* god = GOD::Instance();
    DrivingLabyrinthStateData* state = GetLabyrinthState();
    GetSpeedViewController()->setTimeLabel(0.0f);
    // m_ownRuntime is still empty here, so a null result means that the game state has no
    // labyrinth record. The hearts below read the record without a test and rely on this step.
    if (god->IsStory() || GetCurrentPlayersRuntimeData() == nullptr) {
        m_ownRuntime = std::make_unique<DrivingLabyrinthRuntimeData>(GetLevel());
        // A story takes its hearts from the state, while a level driven on its own gets a single
        // one.
        m_ownRuntime->SetAttemptsLeft(god->IsStory() ? state->newAttempts : 1);
    }
    GetLifeViewController()->setLives(std::max(GetCurrentPlayersRuntimeData()->GetAttemptsLeft(), 0));

    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_progressBar = LabyrinthProgressBar::create("labyrinth_progress_bar_background.png",
                                                 "labyrinth_progress_bar_foreground.png");
    const float header = GetHeader()->getContentSize().height * GetHeaderScale();
    const float barHeight = m_progressBar->getContentSize().height;
    m_progressBar->setPosition(origin.x + visible.width / 2,
                               origin.y + visible.height - header -
                                   GetLifeViewController()->getContentSize().height -
                                   GetPrecisionViewController()->getContentSize().height - 1.8f * barHeight);
    m_progressBar->setEnemyImage(state->enemyImageName);
    addChild(m_progressBar, kProgressBarZ);

    m_condition = DrivingLabyrinthCondition::create(this, this, this);
    // The scene keeps a raw pointer and queues the condition only in initConditions(), so it holds
    // its own reference beyond the autorelease.
    m_condition->retain();
    m_maze = LabyrinthViewController::create(m_condition);
    m_maze->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    m_maze->SetEnemyImageName(state->enemyImageName);
    m_maze->SetLabyrinthSizeDifficulty(god->IsStory() ? state->labyrinthSizeStory : god->GetDifficulty());
    addChild(m_maze, kMazeZ);
    return true;
}

void DrivingLabyrinthScene::initConditions() {
    // The last detector report decides the computer's drive: to that position if one is known,
    // otherwise to the next position reached.
    if (const DetectorData* last = GOD::Instance()->GetLastDetectorData();
        last != nullptr && last->GetPosition() != RailroadTriggerPositionNone) {
        RailroadTrigger start;
        start.position = last->GetPosition();
        QueueCondition(AIDriveToPositionCondition::create(this, this, start));
    } else {
        QueueCondition(AIDriveToNextPositionCondition::create(this, this));
    }
    QueueCondition(m_condition);
    PopFromConditionQueue();
}

// Books one finished leg: the player's clock grows by the time given, the thief's by his fixed
// time. With legTime 25 and drivingTimeEnemy 30, GetPlayerAdvantage() rises by 5.
void DrivingLabyrinthScene::AddEnemyAndPlayerTime(float legTime) {
    DrivingLabyrinthRuntimeData* runtime = GetCurrentPlayersRuntimeData();
    const DrivingLabyrinthStateData* state = GetLabyrinthState();
    if (runtime != nullptr && state != nullptr) {
        runtime->playerTime += legTime;
        runtime->enemyTime += static_cast<float>(state->drivingTimeEnemy);
    }
}

// Replaces the player's clock instead of adding to it, so the advantage jumps accordingly.
void DrivingLabyrinthScene::SetPlayerTime(float seconds) {
    if (DrivingLabyrinthRuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
        runtime->playerTime = seconds;
    }
}

void DrivingLabyrinthScene::SetEnemyProgress(float fraction) {
    m_progressBar->setPercentage(fraction);
}
