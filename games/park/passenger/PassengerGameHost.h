#pragma once

class DrivingPassengerRuntimeData;
class PassengerContainer;

// What the passenger round asks of its scene beyond the driving: the stations' waiting passengers,
// the record of the player driving, the hearts and stars shown, and the map. The scene implements
// it; a test fakes it.
class PassengerGameHost {
public:
    static constexpr int kStations = 5;

    virtual ~PassengerGameHost() = default;

    // Station 0 to 4 (A to E); none for any other number.
    virtual PassengerContainer* GetStation(int station) = 0;
    virtual DrivingPassengerRuntimeData* GetCurrentPlayersRuntimeData() = 0;
    virtual void ShowLives(int lives) = 0;
    virtual void EarnStar() = 0;
    virtual void ShowMap() = 0;
};
