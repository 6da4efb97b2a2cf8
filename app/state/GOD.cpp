/*
 * Keeps the state of the running game: the setup with story, mode and players, each player's
 * results, whose turn it is, and the last detector reports. InitStoryData has to come first,
 * because difficulty, length and the start methods work on the setup it creates; the start methods
 * then build fresh results, and turns pass from player to player until the game-over flag is set.
 * Detector reports arrive separately as notifications. Player pointers are borrowed except for
 * guests, which are owned here and deleted by ResetPlayer or Reset. The same state decides which
 * scene comes first.
 */
#include "app/state/GOD.h"

#include "app/state/AssetSource.h"
#include "content/LevelData.h"
#include "content/StoryData.h"
#include "driving/balancing/tasks/BalancingTaskProvider.h"
#include "engine/audio/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "link/LocoDataProcessor.h"
#include "link/Network.h"
#include "players/profiles/PlayerProfileData.h"

#include <algorithm>

namespace {

// One picture stands for the whole generated set: if it is missing under the asset root, the
// content counts as not packaged.
const char* const kProbeFile =
    "Resources_Gen/ORBA Park/Character/resources-phone/Fun Park - Character - Didori.png";

// The position is set explicitly after creation, so the report carries the one passed in, whatever
// the tag stands for.
DetectorData::Owned MakeReport(int rawTag, RailroadTriggerPosition position, bool occupied) {
    DetectorData::Owned report = DetectorData::createWithTag(rawTag);
    report->SetPosition(position);
    report->SetOccupied(occupied);
    return report;
}

} // namespace

GOD* GOD::Instance() {
    static GOD instance;
    return &instance;
}

// Reset runs before the observer is added, so both last reports exist when the first notification
// comes. The tag resolver and the direction listener go through Instance(), whose static object is
// still being built here, so neither may be called before this constructor has returned.
GOD::GOD() {
    GameStateQueries::Install(this);
    Reset();
    engine::NotificationCenter::getInstance().addObserver(
        this, "NOTIFICATION_CHANGE_LAST_DETECTOR_DATA",
        [this](engine::Ref* object) { DetectorNotification(dynamic_cast<DetectorData*>(object)); });
    // Tag reports name the station of the story being played; the link asks us which one it is.
    DetectorData::setTagPositionResolver([](int rawTag) -> std::optional<RailroadTriggerPosition> {
        const GameSetup* setup = GOD::Instance()->GetGameSetup();
        if (setup == nullptr || setup->story == nullptr) {
            return std::nullopt;
        }
        std::optional<RailroadTriggerPosition> found;
        // The loop runs on after a match, so if two action points share a tag the later one
        // decides. A tag that the story does not use leaves the result empty.
        for (const auto& point : setup->story->actionPoints) {
            if (point->rfidTag == rawTag) {
                found = point->position;
            }
        }
        return found;
    });
    // The speed processing tells us which way it last asked the loco to go.
    LocoDataProcessor::setDirectionListener([](bool forward) { GOD::Instance()->direction = forward; });
}

// Takes back the observer and both callbacks, which would otherwise reach an object that no longer
// exists.
GOD::~GOD() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    DetectorData::setTagPositionResolver(nullptr);
    LocoDataProcessor::setDirectionListener(nullptr);
}

void GOD::Reset() {
    currentResource = tagResource();
    currentLanguage = nullptr;
    direction = true;
    displayScaleFactor = 1.0f;
    loadedSoundEffects.clear();
    inputBlocked = false;
    m_gameSetup.reset();
    m_runtimeData.clear();
    m_lastDetectorData = MakeReport(0, RailroadTriggerPositionNone, false);
    m_lastOccupiedDetectorData = MakeReport(0, RailroadTriggerPositionNone, true);
    m_players.clear();
    // Deletes the guest profiles. The setup, the results and the player list, which may point to
    // them, are emptied beforehand, and the signed-in pointer is cleared just below.
    m_guests.clear();
    m_lastRound = false;
    m_gameOver = false;
    m_currentPlayerIndex = 0;
    SignInPlayer(nullptr);
    m_drawnLevels.clear();
    m_highscoreDifficulty = -1;
    m_highscoreLength = -1;
    m_selectedBalancingTask.clear();
}

bool GOD::IsStory() const {
    return m_gameSetup && m_gameSetup->mode == 0;
}
bool GOD::IsSingleplayer() const {
    return m_gameSetup && m_gameSetup->mode == 1;
}
bool GOD::IsMultiplayer() const {
    return m_gameSetup && m_gameSetup->mode == 2;
}
// Without a setup this is the only mode query that answers true. After ResetPlayer has set the
// mode to -1, all five answer false.
bool GOD::IsGames() const {
    return !m_gameSetup || m_gameSetup->mode == 1 || m_gameSetup->mode == 2;
}
bool GOD::IsFreeDriving() const {
    return m_gameSetup && m_gameSetup->mode == 3;
}
GameDifficulty GOD::GetDifficulty() const {
    return m_gameSetup ? m_gameSetup->difficulty : -1;
}
GameLength GOD::GetLength() const {
    return m_gameSetup ? m_gameSetup->length : -1;
}

// Replaces the whole setup, so difficulty, length and players have to be chosen again. Results of
// an earlier game stay until InitRuntimeData.
void GOD::InitStoryData(StoryData* story) {
    m_gameSetup = std::make_unique<GameSetup>(story);
}

// Reaches both the level states and the results already built, so a change after the start applies
// to each. Levels without a state and players without results are skipped.
void GOD::InitDifficulty(GameDifficulty difficulty) {
    if (!m_gameSetup) {
        return;
    }
    m_gameSetup->difficulty = difficulty;
    if (m_gameSetup->game != nullptr) {
        for (const auto& level : m_gameSetup->game->levels) {
            if (level->state) {
                level->state->InitStateDataAccordingToDifficulty(difficulty);
            }
        }
    }
    for (const auto& entry : m_runtimeData) {
        if (entry.second) {
            entry.second->InitDifficultyValues(difficulty);
        }
    }
    ResetLastRoundAndGameOver();
}

// Passes the stored difficulty along with the length, so the difficulty should be chosen first.
void GOD::InitLength(GameLength length) {
    if (!m_gameSetup) {
        return;
    }
    m_gameSetup->length = length;
    if (m_gameSetup->game != nullptr) {
        for (const auto& level : m_gameSetup->game->levels) {
            if (level->state) {
                level->state->InitStateDataAccordingToDifficultyAndLength(m_gameSetup->difficulty, length);
            }
        }
    }
    for (const auto& entry : m_runtimeData) {
        if (entry.second) {
            entry.second->InitDifficultyAndLengthValues(m_gameSetup->difficulty, length);
        }
    }
    ResetLastRoundAndGameOver();
}

PlayerProfileData* GOD::GetPlayerAtPosition(int index) const {
    if (index < 0 || index >= PlayerCount()) {
        return nullptr;
    }
    return m_players[static_cast<size_t>(index)];
}

// In modes 1 and 2 the turn index decides, and the result is null when there are no players. In
// any other mode, including -1 after ResetPlayer, it is the signed-in player.
PlayerProfileData* GOD::GetCurrentPlayer() const {
    if (!m_gameSetup) {
        return nullptr;
    }
    if (m_gameSetup->mode != 1 && m_gameSetup->mode != 2) {
        return m_signedInPlayer;
    }
    return GetPlayerAtPosition(m_currentPlayerIndex);
}

void GOD::InitStartSPLevel() {
    if (!m_gameSetup || (m_gameSetup->mode != 1 && m_gameSetup->mode != 2)) {
        return;
    }
    // Has to happen before InitRuntimeData, which builds the player list and the results from the
    // setup's players.
    m_gameSetup->players.push_back(m_signedInPlayer);
    InitRuntimeData();
}

// Adds nobody itself: the players must already be in the setup.
void GOD::InitStartMPLevel() {
    InitRuntimeData();
}

void GOD::SignInPlayer(PlayerProfileData* player) {
    m_signedInPlayer = player;
    BalancingTaskProvider::Instance()->SignInPlayer(player != nullptr ? player->playerId : std::string());
}

// Keeps the level until the next InitRuntimeData or Reset. The returned pointer stays valid while
// more levels are added, because the list holds pointers and not the levels themselves.
LevelData* GOD::AdoptDrawnLevel(std::unique_ptr<LevelData> level) {
    m_drawnLevels.push_back(std::move(level));
    return m_drawnLevels.back().get();
}

// Gives each chosen player fresh results for the game's first level. The old results go before the
// drawn levels, since a result may refer to one of them. Clearing comes before the setup check, so
// without a setup all three stay empty. The turn index is not touched.
void GOD::InitRuntimeData() {
    m_runtimeData.clear();
    m_drawnLevels.clear();
    m_players.clear();
    if (!m_gameSetup) {
        return;
    }
    LevelData* first = m_gameSetup->game != nullptr && !m_gameSetup->game->levels.empty()
                           ? m_gameSetup->game->levels.front().get()
                           : nullptr;
    for (PlayerProfileData* player : m_gameSetup->players) {
        m_runtimeData[player] = RuntimeData::GetRuntimeDataAccordingToLevelData(first);
        m_players.push_back(player);
    }
}

RuntimeData* GOD::GetCurrentPlayersRuntimeData() {
    PlayerProfileData* player = GetCurrentPlayer();
    // An empty entry is kept for a player without results, as the menus expect.
    return m_runtimeData[player].get();
}

// Looks the entry up through GetRuntimeData, which adds nothing to the map, so this can be const,
// unlike GetCurrentPlayersRuntimeData.
LocoType GOD::GetCurrentPlayersSelectedLocoType() const {
    const RuntimeData* runtime = GetRuntimeData(GetCurrentPlayer());
    return runtime != nullptr ? runtime->selectedLocoType : LocoTypeNone;
}

RuntimeData* GOD::GetRuntimeData(PlayerProfileData* player) const {
    auto found = m_runtimeData.find(player);
    return found != m_runtimeData.end() ? found->second.get() : nullptr;
}

// The last round begins when the current player has no attempts, level or results left, but the
// game ends only when the turn wraps around, so later players still get theirs. With two players,
// if the first runs out, the index goes from 0 to 1 and the second plays; the next call wraps to 0
// and sets game over.
void GOD::SetNextPlayerAsCurrentPlayer() {
    const RuntimeData* runtime = GetCurrentPlayersRuntimeData();
    if (runtime == nullptr || runtime->level == nullptr || !runtime->HasAttemptsLeft()) {
        m_lastRound = true;
    }
    bool wrapped = false;
    ++m_currentPlayerIndex;
    if (m_currentPlayerIndex > PlayerCount() - 1) {
        m_currentPlayerIndex = 0;
        wrapped = true;
    }
    if (m_lastRound && wrapped) {
        m_gameOver = true;
    }
}

void GOD::ResetLastRoundAndGameOver() {
    m_lastRound = false;
    m_gameOver = false;
}

// Ends the game for its players: the mode becomes -1 and the guests who took part are deleted. The
// signed-in player and saved profiles keep their results, and a guest who was adopted but is not
// in the player list stays.
void GOD::ResetPlayer() {
    if (m_gameSetup) {
        m_gameSetup->mode = -1;
    }
    m_currentPlayerIndex = 0;
    for (PlayerProfileData* player : m_players) {
        auto guest =
            std::find_if(m_guests.begin(), m_guests.end(),
                         [player](const std::unique_ptr<PlayerProfileData>& g) { return g.get() == player; });
        if (player == m_signedInPlayer || guest == m_guests.end()) {
            continue;
        }
        // Nothing may keep pointing at a guest that is gone.
        if (m_gameSetup) {
            auto& chosen = m_gameSetup->players;
            chosen.erase(std::remove(chosen.begin(), chosen.end(), player), chosen.end());
        }
        m_runtimeData.erase(player);
        m_guests.erase(guest);
    }
    // Emptied only now because the loop walks this list; it still held pointers to the guests just
    // deleted.
    m_players.clear();
}

// The guest lives here until ResetPlayer or Reset, so the returned pointer must not be used beyond
// that.
PlayerProfileData* GOD::AdoptGuestPlayer(std::unique_ptr<PlayerProfileData> guest) {
    m_guests.push_back(std::move(guest));
    return m_guests.back().get();
}

// Sorts upwards, with missing results counting as 0: points of 5, none and 3 come out as none, 3,
// 5, so the best player is last.
bool GOD::SortPlayerRuntimeDataContainer(const PlayerRuntimeDataContainer& a,
                                         const PlayerRuntimeDataContainer& b) {
    const int left = a.runtimeData != nullptr ? a.runtimeData->points : 0;
    const int right = b.runtimeData != nullptr ? b.runtimeData->points : 0;
    return left < right;
}

std::vector<GOD::PlayerRuntimeDataContainer> GOD::GetSortedPlayerRuntimeDataContainer() const {
    std::vector<PlayerRuntimeDataContainer> sorted;
    // The containers borrow the results from the map, so they must be used before it is cleared or
    // rebuilt.
    for (const auto& entry : m_runtimeData) {
        sorted.push_back({entry.first, entry.second.get()});
    }
    std::sort(sorted.begin(), sorted.end(), SortPlayerRuntimeDataContainer);
    return sorted;
}

bool GOD::CheckIfLoadFilesFromWeb() const {
    // Without an asset server there is nothing to fetch: the packaged content is all there is.
    const AssetSource& source = AssetSource::Instance();
    if (source.GetBaseURL().empty()) {
        return false;
    }
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // A run that ignores the packaged resources downloads even if the probe picture is there.
    return source.IgnoresPackagedResources() || !files.isAbsoluteFileExist(files.getAssetRoot() + kProbeFile);
}

// Needs both a signed-in player and a setup; if either is missing, a story has to be selected
// first.
SceneRouter::SceneKey GOD::GetSceneKindAccordingToPlayerSignedIn() const {
    return m_signedInPlayer != nullptr && m_gameSetup ? SceneRouter::SceneKey::StoryHome
                                                      : SceneRouter::SceneKey::StorySelection;
}

engine::Scene* GOD::GetSceneAccordingToPlayerSignedIn() const {
    return SceneRouter::Instance()->CreateScene(GetSceneKindAccordingToPlayerSignedIn());
}

// The download comes before everything else when it is asked for and needed. After that, a loco
// that is already connected skips the intro.
SceneRouter::SceneKey GOD::GetStartSceneKind(bool checkDownload) const {
    if (checkDownload && CheckIfLoadFilesFromWeb()) {
        return SceneRouter::SceneKey::Download;
    }
    if (Network::Instance().isConnectedWithLoco()) {
        return GetSceneKindAccordingToPlayerSignedIn();
    }
    return SceneRouter::SceneKey::Intro;
}

engine::Scene* GOD::StartSceneAccordingToPlayerState(bool checkDownload) const {
    return SceneRouter::Instance()->CreateScene(GetStartSceneKind(checkDownload));
}

void GOD::UnloadAllLoadedAudioFiles() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    for (const std::string& file : loadedSoundEffects) {
        audio.unloadEffect(file);
    }
    // Emptied so that a second call does not unload the same effects again.
    loadedSoundEffects.clear();
}

void GOD::DetectorNotification(DetectorData* report) {
    // Null also when the notification carried an object of another type, because the observer
    // casts it.
    if (report == nullptr) {
        return;
    }
    // Has to run before the last report is replaced below, as it compares with the previous tag.
    // An unknown tag 7 reported twice in a row posts one notice, while 7, 8, 7 posts three if both
    // are unknown.
    if (report->GetPosition() == RailroadTriggerPositionNone &&
        (!m_lastDetectorData || m_lastDetectorData->GetRawRFIDTAG() != report->GetRawRFIDTAG())) {
        engine::NotificationCenter::getInstance().postNotification(
            "NOTIFICATION_WRONG_RAILROAD_TRIGGER_DETECTED");
    }
    // Copies the values into a report of its own, so nothing depends on how long the sender's
    // object lives.
    m_lastDetectorData = MakeReport(report->GetRawRFIDTAG(), report->GetPosition(), report->IsOccupied());
    // A detector becoming free or an unknown tag does not change this report, so it keeps naming
    // the last known place where the loco was detected.
    if (report->IsOccupied() && report->GetPosition() != RailroadTriggerPositionNone) {
        m_lastOccupiedDetectorData = MakeReport(0, report->GetPosition(), true);
    }
}

// After Reset the report exists with no position, so this gives the value of
// RailroadTriggerPositionNone; -1 is returned only when there is no report at all.
int GOD::GetLastOccupiedPosition() const {
    return m_lastOccupiedDetectorData ? static_cast<int>(m_lastOccupiedDetectorData->GetPosition()) : -1;
}
