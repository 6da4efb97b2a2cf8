#pragma once

#include "engine/scene/Node.h"
#include "trainset/TrackPlan.h"
#include "trainset/TrainSetView.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class CachedDrawing;
class DrawNode;
} // namespace engine

// The games' things on the simulated train set, drawn over its view: the bag code game's bags at
// the stations and on the wagon, the shell game's packages at the stations, closed, open and empty,
// or open with the loot. It reads the station once a frame and draws anew only what changed.
class TrainSetGoods : public engine::Node {
public:
    TrainSetGoods(TrainSetView::StationSource source, engine::Size size);
    static TrainSetGoods* create(TrainSetView::StationSource source, engine::Size size);
    bool init() override;
    void update(float dt) override;
    // The view's stations where a layout picture has them: the things stand on the same track.
    void UseStationPlaces(const TrackPlan::StationPlaces& places);

    // What is drawn: bags standing at a station (0 to 4 = A to E) and riding on the wagon, packages
    // closed and open, and whether an open one shows the loot.
    int GetBagsAt(int station) const { return m_bagsAt[static_cast<std::size_t>(station)]; }
    int GetBagsOnWagon() const { return m_bagsOnWagon; }
    int GetClosedPackages() const { return m_closedPackages; }
    int GetOpenPackages() const { return m_openPackages; }
    bool IsLootShown() const { return m_lootShown; }

private:
    void DrawAtStations(const station::SimulatedStation& station);
    void DrawOnWagon(const station::SimulatedStation& station);
    // Where the k-th of count things stands beside a station, in rows along the track.
    engine::Vec2 PlaceAt(const station::Layout& layout, int station, int k, int count) const;

    TrainSetView::StationSource m_source;
    engine::Size m_size;
    const void* m_planLayout = nullptr;
    double m_planLength = -1.0;
    TrackPlan::StationPlaces m_places;
    std::unique_ptr<TrackPlan> m_plan;
    engine::DrawNode* m_atStations = nullptr;
    engine::CachedDrawing* m_stillAtStations = nullptr;
    engine::DrawNode* m_onWagon = nullptr;
    // The state last drawn, one number per bag and package, to draw again only on a change.
    std::vector<int> m_drawn;
    bool m_planChanged = true;
    std::array<int, 5> m_bagsAt{};
    int m_bagsOnWagon = 0;
    int m_closedPackages = 0;
    int m_openPackages = 0;
    bool m_lootShown = false;
};
