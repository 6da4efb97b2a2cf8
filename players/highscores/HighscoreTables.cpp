/*
 * Works out which ranking file belongs to a game line and records a finished single game in it.
 * The line itself builds the file name, either from GOD's values for the running game or from
 * those chosen in the ranking menus. Recording loads the table, saves the result, asks whether it
 * is a high score and only then replaces the running scene.
 */
#include "players/highscores/HighscoreTables.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/StoryData.h"
#include "driving/balancing/DrivingBalanceStateData.h"
#include "engine/scene/Director.h"
#include "players/highscores/Menu_HighscoreScene.h"
#include "players/highscores/records/BaseHighScoreDataProvider.h"
#include "players/profiles/PlayerProfileData.h"

StoryData* HighscoreTables::CurrentGameLine() {
    const GameSetup* setup = GOD::Instance()->GetGameSetup();
    if (setup == nullptr) {
        return nullptr;
    }
    // Without a game the story is returned as it stands, null included, so callers test the result
    // before using it.
    return setup->game != nullptr ? setup->game : setup->story;
}

std::string HighscoreTables::BalancingTaskOfLine(const StoryData& line) {
    if (line.levels.empty()) {
        return std::string();
    }
    // The cast gives null for a missing state or one of another type; that and an empty picture
    // list both end in an empty task name.
    const auto* state = dynamic_cast<const DrivingBalanceStateData*>(line.levels.front()->state.get());
    return state != nullptr && !state->taskPictures.empty() ? state->taskPictures.front() : std::string();
}

std::string HighscoreTables::TableOfGamePlayed(const StoryData& line) {
    const GOD* god = GOD::Instance();
    return line.GetHighscoreFilename(god->GetDifficulty(), god->GetLength(), BalancingTaskOfLine(line));
}

std::string HighscoreTables::TableOfRankingChoice(const StoryData& line) {
    const GOD* god = GOD::Instance();
    return line.GetHighscoreFilename(god->GetHighscoreDifficulty(), god->GetHighscoreLength(),
                                     god->GetBalancingHighscoreTask());
}

bool HighscoreTables::RecordSinglePlayerHighscore(LevelData* level) {
    GOD* god = GOD::Instance();
    if (level == nullptr || level->story == nullptr) {
        return false;
    }
    const PlayerProfileData* player = god->GetCurrentPlayer();
    const RuntimeData* runtime = god->GetCurrentPlayersRuntimeData();
    BaseHighScoreDataProvider* tables = BaseHighScoreDataProvider::Instance();
    // Loading comes first: it selects the file that saveNewHighScore writes to and fills the list
    // whose size becomes the new id.
    tables->InitWithFileName(TableOfGamePlayed(*level->story));
    BaseHighScoreData entry;
    entry.player_id = player != nullptr ? player->playerId : std::string();
    entry.locoType = runtime != nullptr ? static_cast<int>(runtime->selectedLocoType) : 0;
    entry.points = runtime != nullptr ? runtime->points : 0;
    entry.difficulty = god->GetDifficulty();
    tables->saveNewHighScore(entry);
    // A result that is no high score stays saved; only the change of scene is left out.
    if (!tables->IsLastEntryNewHighscore()) {
        return false;
    }
    engine::Scene* ranking = Menu_HighscoreScene::createScene();
    if (ranking == nullptr) {
        return false;
    }
    engine::Director::getInstance()->replaceScene(ranking);
    return true;
}
