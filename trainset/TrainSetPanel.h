#pragma once

#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class MenuItem;
}
namespace station {
class SimulatedStation;
}
class TrainSetView;

// The simulated train set in a corner of the screen. A tap on it enlarges it to the middle of the
// screen and a second tap brings it back; its small button hides it, and the map button left in
// its place shows it again. The M key steps through small, large and hidden.
class TrainSetPanel : public engine::Node {
public:
    enum class Look { Small, Large, Hidden };

    explicit TrainSetPanel(const station::SimulatedStation& station) : m_station(station) {}
    static TrainSetPanel* create(const station::SimulatedStation& station);
    bool init() override;

    void Show(Look look);
    void NextLook();
    Look GetLook() const { return m_look; }
    TrainSetView* GetView() const { return m_view; }

private:
    void Place();

    const station::SimulatedStation& m_station;
    Look m_look = Look::Small;
    engine::Node* m_frame = nullptr;
    TrainSetView* m_view = nullptr;
    engine::Node* m_hideButton = nullptr;
    engine::Node* m_showButton = nullptr;
};
