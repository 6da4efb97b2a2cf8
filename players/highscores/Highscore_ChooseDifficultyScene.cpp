/*
 * Stores the chosen difficulty in GOD and pushes the next ranking scene: the task selection, the
 * length selection or the table itself.
 */
#include "players/highscores/Highscore_ChooseDifficultyScene.h"

#include "app/state/GOD.h"
#include "content/StoryData.h"
#include "menus/MenuFlowSupport.h"
#include "players/balancing/Highscore_BalancingTaskSelection.h"
#include "players/highscores/HighscoreScene.h"
#include "players/highscores/HighscoreTables.h"
#include "players/highscores/Highscore_ChooseLengthScene.h"

Highscore_ChooseDifficultyScene* Highscore_ChooseDifficultyScene::create() {
    return engine::createAutoreleased<Highscore_ChooseDifficultyScene>();
}

engine::Scene* Highscore_ChooseDifficultyScene::createScene() {
    return createSceneWithLayer(create());
}

void Highscore_ChooseDifficultyScene::DificultyButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    const StoryData* line = HighscoreTables::CurrentGameLine();
    if (item == nullptr || line == nullptr) {
        return;
    }
    // The button's tag is the difficulty. It is stored before the next scene is built, so that
    // scene can already rely on it.
    GOD::Instance()->InitHighscoreDifficulty(item->getTag());
    // Tasks are tested before lengths, so a line with tables per task goes to the task selection
    // even if it has tables per length too.
    if (line->HasHighscoresPerBalancingTask()) {
        MenuFlowSupport::PushScene(Highscore_BalancingTaskSelection::createScene());
    } else if (line->HasHighscoresPerLength()) {
        MenuFlowSupport::PushScene(Highscore_ChooseLengthScene::createScene());
    } else {
        MenuFlowSupport::PushScene(HighscoreScene::createScene());
    }
}
