#pragma once

#include "engine/scene/Node.h"
#include "trainset/TrackPlan.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class CachedDrawing;
class DrawNode;
class Label;
} // namespace engine
class TrainSetGoods;
namespace station {
class SimulatedStation;
}

// The simulated train set seen from above: the track, the five stations with their letters, the loco
// and its wagon where the station has them, and each detector lit while it is occupied. It reads the
// station once a frame and hides itself when the station has gone. What stands still (the ground, the
// track, the detectors' stretches and the letters) is one picture, drawn anew when the layout changes;
// the children after it draw over it every frame.
class TrainSetView : public engine::Node {
public:
    // The station to show, asked every frame: none once it has gone (the parents chose a real set).
    using StationSource = std::function<const station::SimulatedStation*()>;

    TrainSetView(StationSource source, engine::Size size);
    static TrainSetView* create(StationSource source, engine::Size size);
    bool init() override;
    void update(float dt) override;

    // A station as a layout picture shows it: where it is (none: where the plan puts it) and its
    // picture on a disc of its colour (no picture: the letter alone).
    struct StationSign {
        std::optional<engine::Vec2> place;
        std::string icon;
        engine::Color3B colour;
    };
    // The track then runs through the stations' places, each picture on it there with its letter.
    void ShowStations(const std::array<StationSign, 5>& stations);
    // The drive ahead as arrows along the track: each leg from one detector to the next (0 to 4 for
    // A to E), all driven backward (towards smaller route positions) or forward.
    void ShowRoute(std::vector<std::pair<int, int>> legs, bool backward);

    // Where the loco is drawn and where the station's track model puts it, in the view's space.
    engine::Vec2 GetLocoMarkerPosition() const;
    engine::Vec2 GetExpectedLocoPosition() const;
    bool IsDetectorLit(int index) const { return m_lit[static_cast<std::size_t>(index)]; }
    // The memory cards as drawn: face up, face down or gone, by their place along the track.
    int GetFaceUpCardCount() const { return m_faceUpCards; }
    int GetCardsOnTrack() const { return m_cardsOnTrack; }
    // Whether the balancing object shows on the wagon, on the ground where it fell, or not at all.
    enum class Load { None, OnWagon, Fallen };
    Load GetLoad() const { return m_load; }

    // The view is shown at this scale of its own size (the panel shrunk beside a pop-up): letters that
    // would come out too small to read are left out rather than drawn as specks; the stations'
    // colours and pictures still say where they are.
    void ShowLettersAtScale(float scale);

private:
    void DrawTrack(const station::SimulatedStation& station);
    void DrawDetectors(const station::SimulatedStation& station);
    void DrawCards(const station::SimulatedStation& station);
    void DrawSigns(const station::Layout& layout);
    void DrawRoute(const station::Layout& layout);
    // How far a station's picture reaches from its middle; 0 without one.
    float IconRadius(int station) const;
    // The letters' size.
    float SignSize() const;
    TrackPlan::StationPlaces Places() const;
    // The station's picture on its disc, centred on the node's origin; none without a picture.
    static engine::Node* StationIcon(const StationSign& sign, float size);

    StationSource m_source;
    engine::Size m_size;
    const void* m_drawnLayout = nullptr;
    double m_drawnLength = -1.0;
    std::unique_ptr<TrackPlan> m_plan;
    std::array<StationSign, 5> m_stations;
    std::vector<std::pair<int, int>> m_route;
    bool m_routeBackward = false;
    engine::DrawNode* m_routeArrows = nullptr;
    TrainSetGoods* m_goods = nullptr;
    // View units per unit of the panel-sized view the line widths and markers are made for.
    float m_unit = 1.0f;
    engine::CachedDrawing* m_still = nullptr;
    engine::DrawNode* m_track = nullptr;
    engine::DrawNode* m_litDetectors = nullptr;
    engine::Node* m_signs = nullptr;
    // The stations' pictures with their letters, over the lit detectors they sit on.
    engine::Node* m_stationIcons = nullptr;
    engine::DrawNode* m_cards = nullptr;
    engine::CachedDrawing* m_cardLayer = nullptr;
    std::vector<int> m_drawnCards;
    int m_faceUpCards = 0;
    int m_cardsOnTrack = 0;
    engine::DrawNode* m_object = nullptr;
    Load m_load = Load::None;
    engine::DrawNode* m_loco = nullptr;
    engine::DrawNode* m_wagon = nullptr;
    std::array<bool, 5> m_lit{};
    bool m_trackRedrawn = false; // the lit detectors and cards are drawn anew on a new track
    bool m_lettersShown = true;
};
