#pragma once

#include "driving/cab/DrivingBaseScene.h"
#include "games/detective/deduction/CluedoStationOpener.h"
#include "games/detective/deduction/NoteData.h"

#include <memory>
#include <string>

class CluedoLevelData;
class CluedoStationViewController;
struct CluedoStatementData;
class DrivingCluedoRuntimeData;
class DrivingCluedoStateData;
class NoteViewController;

// The deduction game: the detective drives from station to station, questions the witnesses the
// puzzle placed there and accuses the culprit at the culprit's station. Asking costs a heart,
// accusing one, a wrong accusation one more; the state is lost when the hearts run out. No clock.
class DrivingCluedoScene : public DrivingBaseScene, public CluedoStationOpener {
public:
    static constexpr int kNotepadZ = 100008;
    static constexpr int kStationZ = 100009;

    static DrivingCluedoScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    DrivingCluedoScene(StateData* state, LevelData* level);
    ~DrivingCluedoScene() override;

    bool init() override;
    void initConditions() override;
    void updateTimer(float dt) override {}
    void updateSpeedViewControllersTime() override {}

    // A story's own record; in a game the current player's.
    DrivingCluedoRuntimeData* GetCurrentPlayersRuntimeData() const;
    CluedoLevelData* GetCluedoLevelData() const;

    bool IsStationVisible() const override;
    void OpenStation(RailroadTriggerPosition position) override;

    int GetHeartsLeft() const;
    // One heart less; the lives view follows.
    void SpendHeart();
    // Appends a note to the current player's notes and refreshes the notepad.
    void AddNote(NoteData note);
    void ShowNotesPage();
    // The action point of the game state's last occupied detector report.
    RailroadTriggerPosition GetLastArrivedPosition() const;
    std::string GetActionPointName(RailroadTriggerPosition position) const;
    // The culprit accused at the culprit's station.
    bool IsSolution(const CluedoStatementData& slot, RailroadTriggerPosition where) const;

    CluedoStationViewController* GetStationView() const { return m_stationView; }
    NoteViewController* GetNoteView() const { return m_noteView; }

private:
    DrivingCluedoStateData* GetCluedoState() const;
    void CreateNotepad();
    void CreateStationView();

    std::unique_ptr<DrivingCluedoRuntimeData> m_storyRuntime;
    CluedoStationViewController* m_stationView = nullptr;
    NoteViewController* m_noteView = nullptr;
};
