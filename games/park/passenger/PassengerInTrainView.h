#pragma once

#include "engine/render/Sprite.h"

#include <array>
#include <string>

class DrivingPassengerRuntimeData;
class StoryData;

// The six seats of the train on the loco's dashboard: each rider shows in the colour of its
// destination, with the destination's letter.
class PassengerInTrainView : public engine::Sprite {
public:
    static constexpr int kSeats = 6;
    static constexpr const char* kSeatImage = "passenger_train_icon.png";

    static PassengerInTrainView* create(const std::string& dashboard, const StoryData* story);
    PassengerInTrainView(std::string dashboard, const StoryData* story);
    bool init() override;
    void update(float dt) override;

    void SetRuntimeData(DrivingPassengerRuntimeData* runtime) { m_runtime = runtime; }
    engine::Sprite* GetSeat(int seat) const { return m_seats[static_cast<std::size_t>(seat)]; }
    int GetShownDestination(int seat) const { return m_shown[static_cast<std::size_t>(seat)]; }

private:
    void ShowDestination(int seat, int destination);

    std::string m_dashboard;
    const StoryData* m_story;
    DrivingPassengerRuntimeData* m_runtime = nullptr;
    std::array<engine::Sprite*, kSeats> m_seats{};
    // The destinations' letters beside the seats, not on them: a seat's tint would colour its letter.
    std::array<engine::Sprite*, kSeats> m_letters{};
    std::array<int, kSeats> m_shown{};
};
