#pragma once

#include "app/state/GameSetup.h"
#include "app/state/RuntimeData.h"
#include "app/state/tagResource.h"
#include "content/records/ContentTypes.h"
#include "content/GameStateQueries.h"
#include "content/SceneRouter.h"
#include "engine/base/Ref.h"
#include "link/DetectorData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class LevelData;
class PlayerProfileData;
class StoryData;
struct SupportedLanguage;

// The global game state: what is played, by whom, whose turn it is, each player's results, the
// last detector reports, and which scene the game starts with.
class GOD : public engine::Ref, public GameStateQueries {
public:
    struct PlayerRuntimeDataContainer {
        PlayerProfileData* player = nullptr;
        RuntimeData* runtimeData = nullptr;
    };

    static GOD* Instance();

    // Mode and choice.
    bool HasGameSetup() const override { return m_gameSetup != nullptr; }
    GameSetup* GetGameSetup() const { return m_gameSetup.get(); }
    bool IsStory() const override;
    bool IsSingleplayer() const override;
    bool IsMultiplayer() const override;
    bool IsGames() const;
    bool IsFreeDriving() const override;
    GameDifficulty GetDifficulty() const override;
    GameLength GetLength() const;
    void InitStoryData(StoryData* story);
    void InitDifficulty(GameDifficulty difficulty);
    void InitLength(GameLength length);
    void InitHighscoreDifficulty(GameDifficulty difficulty) { m_highscoreDifficulty = difficulty; }
    GameDifficulty GetHighscoreDifficulty() const { return m_highscoreDifficulty; }
    void InitHighscoreLength(GameLength length) { m_highscoreLength = length; }
    GameLength GetHighscoreLength() const { return m_highscoreLength; }
    void InitSelectedBalancingTask(std::string task) { m_selectedBalancingTask = std::move(task); }
    std::string GetBalancingHighscoreTask() const { return m_selectedBalancingTask; }

    // Players and turns.
    // Also drops the balancing tasks, so that the new player's own tasks are read on next use.
    void SignInPlayer(PlayerProfileData* player);
    PlayerProfileData* GetSignedInPlayer() const override { return m_signedInPlayer; }
    int PlayerCount() const { return static_cast<int>(m_players.size()); }
    PlayerProfileData* GetPlayerAtPosition(int index) const;
    PlayerProfileData* GetCurrentPlayer() const;
    int GetCurrentPlayerIndex() const { return m_currentPlayerIndex; }
    void InitStartSPLevel();
    void InitStartMPLevel();
    void InitRuntimeData();
    RuntimeData* GetCurrentPlayersRuntimeData();
    LocoType GetCurrentPlayersSelectedLocoType() const override;
    RuntimeData* GetRuntimeData(PlayerProfileData* player) const;
    void SetNextPlayerAsCurrentPlayer();
    bool IsLastRound() const { return m_lastRound; }
    bool IsGameOver() const { return m_gameOver; }
    void ResetLastRoundAndGameOver();
    void ResetPlayer();
    std::vector<PlayerRuntimeDataContainer> GetSortedPlayerRuntimeDataContainer() const;
    static bool SortPlayerRuntimeDataContainer(const PlayerRuntimeDataContainer& a,
                                               const PlayerRuntimeDataContainer& b);
    // Keeps a level drawn for the next round of this game; it lives until the next game starts, so
    // the line's own levels stay as the catalogue read them.
    LevelData* AdoptDrawnLevel(std::unique_ptr<LevelData> level);
    // A temporary multiplayer guest; it lives until ResetPlayer drops it.
    PlayerProfileData* AdoptGuestPlayer(std::unique_ptr<PlayerProfileData> guest);

    // Scenes and files.
    bool CheckIfLoadFilesFromWeb() const;
    // Which scene the game starts with.
    SceneRouter::SceneKey GetStartSceneKind(bool checkDownload) const;
    engine::Scene* StartSceneAccordingToPlayerState(bool checkDownload) const;
    SceneRouter::SceneKey GetSceneKindAccordingToPlayerSignedIn() const;
    engine::Scene* GetSceneAccordingToPlayerSignedIn() const;
    void UnloadAllLoadedAudioFiles();
    void DetectorNotification(DetectorData* report);

    // Detector reports.
    DetectorData* GetLastDetectorData() const { return m_lastDetectorData.get(); }
    void ClearLastDetectorData() { m_lastDetectorData.reset(); }
    DetectorData* GetLastOccupiedDetectorData() const { return m_lastOccupiedDetectorData.get(); }
    int GetLastOccupiedPosition() const override;

    // Back to the state of a fresh launch (a scenario or a test starting over in one process).
    void Reset();

    tagResource currentResource;
    const SupportedLanguage* currentLanguage = nullptr;
    bool direction = true;
    float displayScaleFactor = 1.0f;
    std::vector<std::string> loadedSoundEffects;
    bool inputBlocked = false;

    const SupportedLanguage* GetCurrentLanguage() const override { return currentLanguage; }

private:
    GOD();
    ~GOD() override;

    std::unique_ptr<GameSetup> m_gameSetup;
    std::map<PlayerProfileData*, std::unique_ptr<RuntimeData>> m_runtimeData;
    std::vector<std::unique_ptr<LevelData>> m_drawnLevels;
    DetectorData::Owned m_lastDetectorData;
    DetectorData::Owned m_lastOccupiedDetectorData;
    std::vector<PlayerProfileData*> m_players;
    std::vector<std::unique_ptr<PlayerProfileData>> m_guests;
    bool m_lastRound = false;
    bool m_gameOver = false;
    int m_currentPlayerIndex = 0;
    PlayerProfileData* m_signedInPlayer = nullptr;
    GameDifficulty m_highscoreDifficulty = -1;
    GameLength m_highscoreLength = -1;
    std::string m_selectedBalancingTask;
};
