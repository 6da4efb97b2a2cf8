#pragma once

#include "engine/scene/Node.h"
#include "trainset/TrainSetView.h"

namespace engine {
class DrawNode;
class MenuItem;
} // namespace engine

// The simulated train set in a corner of the screen. A tap on it enlarges it to the middle of the
// screen and a second tap brings it back; its small button hides it, and the map button left in
// its place shows it again. The M key steps through small, large and hidden.
class TrainSetPanel : public engine::Node {
public:
    enum class Look { Small, Large, Hidden };

    explicit TrainSetPanel(TrainSetView::StationSource source) : m_source(std::move(source)) {}
    static TrainSetPanel* create(TrainSetView::StationSource source);
    bool init() override;
    // Hides the whole panel once its station has gone.
    void update(float dt) override;

    void Show(Look look);
    void NextLook();
    Look GetLook() const { return m_look; }
    TrainSetView* GetView() const { return m_view; }

private:
    void Place();

    TrainSetView::StationSource m_source;
    Look m_look = Look::Small;
    engine::Node* m_frame = nullptr;
    TrainSetView* m_view = nullptr;
    engine::Node* m_hideButton = nullptr;
    engine::Node* m_showButton = nullptr;
};
