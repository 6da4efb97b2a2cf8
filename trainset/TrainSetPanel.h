#pragma once

#include "engine/scene/Node.h"
#include "trainset/TrainSetView.h"

#include <vector>

namespace engine {
class DrawNode;
class MenuItem;
} // namespace engine

// The simulated train set in a corner of the screen. A tap on it enlarges it to the middle of the
// screen and a second tap brings it back; its small button hides it, and the map button left in
// its place shows it again. The M key steps through small, large and hidden. While the screen shows
// a pop-up, the panel moves beside it, smaller where it must, and comes back when the pop-up goes.
class TrainSetPanel : public engine::Node {
public:
    enum class Look { Small, Large, Hidden };
    // The boxes on the screen (world space) the panel must leave clear now: none while no pop-up shows.
    using KeepClear = std::function<std::vector<engine::Rect>()>;

    TrainSetPanel(TrainSetView::StationSource source, KeepClear keepClear)
        : m_source(std::move(source)), m_keepClear(std::move(keepClear)) {}
    static TrainSetPanel* create(TrainSetView::StationSource source, KeepClear keepClear = {});
    bool init() override;
    // Hides the whole panel once its station has gone.
    void update(float dt) override;
    // Moves it first when the boxes to leave clear have changed.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

    void Show(Look look);
    void NextLook();
    Look GetLook() const { return m_look; }
    TrainSetView* GetView() const { return m_view; }
    // The panel's frame on the screen, or its map button while it is hidden; empty when neither shows.
    engine::Rect GetShownBox() const;
    // Whether it stands aside for a pop-up now, rather than in its own place.
    bool IsBesidePopups() const { return !m_keptClear.empty(); }

private:
    void Place();
    // Puts the node at the preferred centre and scale, or where it leaves the kept-clear boxes free;
    // hides it where nothing is free.
    void PlaceBesideBoxes(engine::Node* node, engine::Vec2 centre, float scale);

    TrainSetView::StationSource m_source;
    KeepClear m_keepClear;
    std::vector<engine::Rect> m_keptClear;
    Look m_look = Look::Small;
    engine::Node* m_frame = nullptr;
    TrainSetView* m_view = nullptr;
    engine::Node* m_hideButton = nullptr;
    engine::Node* m_showButton = nullptr;
};
