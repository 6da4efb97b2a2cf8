/*
 * Turns the task page into the step before a ranking: the chosen task's picture goes into the game
 * state and the table scene is pushed on top. No add item is created, as the base class's default
 * stays in force.
 */
#include "players/balancing/Highscore_BalancingTaskSelection.h"

#include "app/state/GOD.h"
#include "driving/balancing/tasks/BalancingTaskData.h"
#include "menus/MenuFlowSupport.h"
#include "players/highscores/HighscoreScene.h"

Highscore_BalancingTaskSelection* Highscore_BalancingTaskSelection::create() {
    return engine::createAutoreleased<Highscore_BalancingTaskSelection>();
}

engine::Scene* Highscore_BalancingTaskSelection::createScene() {
    return createSceneWithLayer(create());
}

bool Highscore_BalancingTaskSelection::init() {
    if (!BalancingTaskPage::init()) {
        return false;
    }
    setName("Highscore_BalancingTaskSelection");
    return true;
}

void Highscore_BalancingTaskSelection::TaskChosen(const BalancingTaskData& task) {
    // Must come before createScene, because HighscoreScene picks its table while it initialises.
    GOD::Instance()->InitSelectedBalancingTask(task.picture);
    MenuFlowSupport::PushScene(HighscoreScene::createScene());
}
