#pragma once

#include "driving/cab/DrivingBaseScene.h"
#include "games/park/passenger/PassengerContainer.h"
#include "games/park/passenger/PassengerGameHost.h"

#include <array>
#include <memory>

class DrivingPassengerStateData;
class MapViewController;
class PassengerCondition;
class PassengerInTrainView;
class StarCountViewController;

// The passenger game's cab: the map of the stations with their waiting passengers beside the lever,
// the seats on the dashboard, the stars and the hearts. The game is won when the driving time has
// run out, lost when the hearts are used up or a troublemaker was left waiting.
class DrivingPassengerScene : public DrivingBaseScene, public PassengerGameHost {
public:
    static constexpr int kMapZ = 100008;

    static DrivingPassengerScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    DrivingPassengerScene(StateData* state, LevelData* level);
    ~DrivingPassengerScene() override;

    bool init() override;
    void onExit() override;
    void initConditions() override;
    void updateTimer(float dt) override;
    void WonGame() override;

    PassengerContainer* GetStation(int station) override;
    // In a story the scene's own record, else the one the game state keeps for the player.
    DrivingPassengerRuntimeData* GetCurrentPlayersRuntimeData() override;
    void ShowLives(int lives) override;
    void EarnStar() override;
    void ShowMap() override;
    // A single game starts every level with an empty train.
    void ClearRuntimeDataOnExit();

    PassengerCondition* GetPassengerCondition() const;
    MapViewController* GetMap() const { return m_map; }
    PassengerInTrainView* GetSeatPanel() const { return m_seatPanel; }
    StarCountViewController* GetStarCount() const { return m_starCount; }

private:
    void CreateStarsAndSeats();
    void CreateMap();

    DrivingPassengerStateData* m_passengerState;
    std::array<PassengerContainer, kStations> m_stations;
    std::unique_ptr<DrivingPassengerRuntimeData> m_storyRuntimeData;
    MapViewController* m_map = nullptr;
    PassengerInTrainView* m_seatPanel = nullptr;
    StarCountViewController* m_starCount = nullptr;
};
