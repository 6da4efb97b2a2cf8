/*
 * Adds the ranking difficulty menu and the balancing task choice to the router as functions that
 * create their scenes when called.
 */
#include "players/highscores/HighscoreScenes.h"

#include "content/SceneRouter.h"
#include "players/balancing/Menu_BalancingTaskSelection.h"
#include "players/highscores/HighscoreTables.h"
#include "players/highscores/Highscore_ChooseDifficultyScene.h"

void RegisterHighscoreScenes() {
    using Key = SceneRouter::SceneKey;
    SceneRouter* router = SceneRouter::Instance();
    router->Register(Key::HighscoreChooseDifficulty,
                     [](const SceneRequest&) { return Highscore_ChooseDifficultyScene::createScene(); });
    router->Register(Key::BalancingTaskSelection,
                     [](const SceneRequest&) { return Menu_BalancingTaskSelection::createScene(); });
    // Hands over the function itself; nothing is recorded at this point.
    router->SetHighscoreRecorder(HighscoreTables::RecordSinglePlayerHighscore);
}
