#include "trainset/TrainSetGoods.h"

#include "engine/render/DrawNode.h"
#include "station/SimulatedStation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kPerRow = 4;
constexpr float kTwoPi = 6.2831853f;
const engine::Color4F kOutline(0.25f, 0.20f, 0.16f, 1.0f);
const engine::Color4F kCardboard(0.80f, 0.58f, 0.33f, 1.0f);
const engine::Color4F kString(0.97f, 0.92f, 0.80f, 1.0f);
const engine::Color4F kInside(0.36f, 0.24f, 0.13f, 1.0f);
const engine::Color4F kLoot(1.0f, 0.84f, 0.05f, 1.0f);

// The bag pictures' colours; a colour the set does not know is a grey bag.
engine::Color4F BagColour(const std::string& name) {
    struct Named {
        const char* name;
        engine::Color4F colour;
    };
    static const Named kColours[] = {{"red", engine::Color4F(0.88f, 0.18f, 0.16f, 1.0f)},
                                     {"blue", engine::Color4F(0.18f, 0.38f, 0.85f, 1.0f)},
                                     {"yellow", engine::Color4F(0.98f, 0.84f, 0.15f, 1.0f)},
                                     {"green", engine::Color4F(0.20f, 0.65f, 0.25f, 1.0f)},
                                     {"lila", engine::Color4F(0.62f, 0.35f, 0.80f, 1.0f)}};
    for (const Named& named : kColours) {
        if (name == named.name) {
            return named.colour;
        }
    }
    return engine::Color4F(0.6f, 0.6f, 0.6f, 1.0f);
}

std::vector<engine::Vec2> Ring(engine::Vec2 centre, float radiusX, float radiusY, int corners, float turn) {
    std::vector<engine::Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float angle = turn + kTwoPi * static_cast<float>(i) / static_cast<float>(corners);
        points.emplace_back(centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle));
    }
    return points;
}

// A handbag as the bag pictures draw it: a body a little narrower at the top, a handle and a clasp.
void DrawBag(engine::DrawNode* node, engine::Vec2 at, float half, const engine::Color4F& colour) {
    const float top = at.y + half * 0.35f;
    const float bottom = at.y - half * 0.75f;
    std::vector<engine::Vec2> handle;
    for (int i = 0; i <= 8; ++i) {
        const float angle = kTwoPi * 0.5f * static_cast<float>(i) / 8.0f;
        handle.emplace_back(at.x + half * 0.55f * std::cos(angle), top + half * 0.6f * std::sin(angle));
    }
    node->drawPolygon(handle, engine::Color4F(0, 0, 0, 0), half * 0.12f, kOutline);
    node->drawPolygon({engine::Vec2(at.x - half, bottom), engine::Vec2(at.x + half, bottom),
                       engine::Vec2(at.x + half * 0.8f, top), engine::Vec2(at.x - half * 0.8f, top)},
                      colour, half * 0.12f, kOutline);
    node->drawSolidRect(engine::Vec2(at.x - half * 0.22f, top - half * 0.45f),
                        engine::Vec2(at.x + half * 0.22f, top - half * 0.15f), kLoot);
}

// A cardboard box: closed with a string round it, or open with its lid tipped back.
void DrawPackage(engine::DrawNode* node, engine::Vec2 at, float half, bool open) {
    const engine::Vec2 low(at.x - half, at.y - half);
    const engine::Vec2 high(at.x + half, at.y + half * 0.7f);
    node->drawPolygon({low, engine::Vec2(high.x, low.y), high, engine::Vec2(low.x, high.y)}, kCardboard, 1.0f,
                      kOutline);
    if (!open) {
        node->drawSolidRect(engine::Vec2(at.x - half * 0.12f, low.y),
                            engine::Vec2(at.x + half * 0.12f, high.y), kString);
        node->drawSolidRect(engine::Vec2(low.x, at.y - half * 0.27f),
                            engine::Vec2(high.x, at.y - half * 0.03f), kString);
        return;
    }
    node->drawSolidRect(engine::Vec2(low.x + half * 0.2f, high.y - half * 0.45f),
                        engine::Vec2(high.x - half * 0.2f, high.y - half * 0.1f), kInside);
    node->drawPolygon({engine::Vec2(low.x, high.y), engine::Vec2(high.x, high.y),
                       engine::Vec2(high.x + half * 0.3f, high.y + half * 0.6f),
                       engine::Vec2(low.x - half * 0.3f, high.y + half * 0.6f)},
                      kCardboard, 1.0f, kOutline);
}

// The loot: a gold star rising out of its open package.
void DrawLoot(engine::DrawNode* node, engine::Vec2 at, float half) {
    std::vector<engine::Vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? half * 1.3f : half * 0.55f;
        const float angle = kTwoPi * 0.25f + kTwoPi * static_cast<float>(i) / 10.0f;
        star.emplace_back(at.x + radius * std::cos(angle), at.y + half * 0.9f + radius * std::sin(angle));
    }
    node->drawPolygon(star, kLoot, 1.0f, kOutline);
}

} // namespace

TrainSetGoods::TrainSetGoods(TrainSetView::StationSource source, engine::Size size)
    : m_source(std::move(source)), m_size(size) {}

TrainSetGoods* TrainSetGoods::create(TrainSetView::StationSource source, engine::Size size) {
    return engine::createAutoreleased<TrainSetGoods>(std::move(source), size);
}

bool TrainSetGoods::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setName("trainset_goods");
    setContentSize(m_size);
    m_atStations = engine::DrawNode::create();
    m_onWagon = engine::DrawNode::create();
    addChild(m_atStations);
    addChild(m_onWagon);
    update(0.0f);
    scheduleUpdate();
    return true;
}

void TrainSetGoods::update(float) {
    const station::SimulatedStation* station = m_source();
    if (station == nullptr) {
        return;
    }
    const station::Layout& layout = station->layout();
    if (m_plan == nullptr || m_planLayout != &layout || m_planLength != layout.routeLength()) {
        m_plan = std::make_unique<TrackPlan>(layout, m_size);
        m_planLayout = &layout;
        m_planLength = layout.routeLength();
        m_planChanged = true;
    }
    std::vector<int> shown;
    for (const station::StationBags::Bag& bag : station->bags().bags()) {
        shown.push_back(bag.station * 2 + (bag.onWagon ? 1 : 0));
    }
    shown.push_back(-1);
    for (const station::StationPackages::Package& package : station->packages().packages()) {
        shown.push_back((package.open ? 1 : 0) + (package.loot ? 2 : 0));
    }
    if (shown != m_drawn || m_planChanged) {
        m_drawn = std::move(shown);
        m_planChanged = false;
        DrawAtStations(*station);
        DrawOnWagon(*station);
    }
    m_onWagon->setPosition(m_plan->PointAt(station->wagonPosition()));
}

engine::Vec2 TrainSetGoods::PlaceAt(const station::Layout& layout, int station, int k, int count) const {
    const station::Layout::Detector& detector = layout.detector(station);
    const double middle = detector.start + detector.length * 0.5;
    const engine::Vec2 at = m_plan->PointAt(middle);
    engine::Vec2 along = m_plan->PointAt(middle + 0.05) - m_plan->PointAt(middle - 0.05);
    along = along.length() > 0.0f ? along / along.length() : engine::Vec2(1.0f, 0.0f);
    // On the platform inside the oval, away from the station's letter outside it.
    engine::Vec2 inward = engine::Vec2(m_size.width * 0.5f, m_size.height * 0.5f) - at;
    inward = inward.length() > 0.0f ? inward / inward.length() : engine::Vec2(0.0f, 1.0f);
    const float step = m_size.height * 0.075f;
    const int row = k / kPerRow;
    const int inRow = std::min(kPerRow, count - row * kPerRow);
    const float across = static_cast<float>(k % kPerRow) - static_cast<float>(inRow - 1) * 0.5f;
    return at + inward * (step * (1.6f + static_cast<float>(row))) + along * (step * across);
}

void TrainSetGoods::DrawAtStations(const station::SimulatedStation& station) {
    const station::Layout& layout = station.layout();
    const float half = m_size.height * 0.032f;
    m_atStations->clear();
    m_bagsAt.fill(0);
    m_closedPackages = 0;
    m_openPackages = 0;
    m_lootShown = false;
    std::array<int, station::Layout::kDetectors> standing{};
    for (const station::StationBags::Bag& bag : station.bags().bags()) {
        standing[static_cast<std::size_t>(bag.station)] += bag.onWagon ? 0 : 1;
    }
    for (const station::StationBags::Bag& bag : station.bags().bags()) {
        if (bag.onWagon) {
            continue;
        }
        auto& drawn = m_bagsAt[static_cast<std::size_t>(bag.station)];
        DrawBag(m_atStations,
                PlaceAt(layout, bag.station, drawn, standing[static_cast<std::size_t>(bag.station)]), half,
                BagColour(bag.colour));
        ++drawn;
    }
    std::array<int, station::Layout::kDetectors> perStation{};
    for (const station::StationPackages::Package& package : station.packages().packages()) {
        ++perStation[static_cast<std::size_t>(package.station)];
    }
    std::array<int, station::Layout::kDetectors> placed{};
    for (const station::StationPackages::Package& package : station.packages().packages()) {
        const auto index = static_cast<std::size_t>(package.station);
        const engine::Vec2 at = PlaceAt(layout, package.station, placed[index]++, perStation[index]);
        DrawPackage(m_atStations, at, half, package.open);
        if (package.loot) {
            DrawLoot(m_atStations, at, half);
            m_lootShown = true;
        }
        ++(package.open ? m_openPackages : m_closedPackages);
    }
}

void TrainSetGoods::DrawOnWagon(const station::SimulatedStation& station) {
    // Side by side over the wagon, big enough to tell their colours apart in the small panel.
    const float half = m_size.height * 0.022f;
    m_onWagon->clear();
    std::vector<std::string> colours;
    for (const station::StationBags::Bag& bag : station.bags().bags()) {
        if (bag.onWagon) {
            colours.push_back(bag.colour);
        }
    }
    m_bagsOnWagon = static_cast<int>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float across = static_cast<float>(i) - static_cast<float>(colours.size() - 1) * 0.5f;
        DrawBag(m_onWagon, engine::Vec2(across * half * 2.0f, 0.0f), half, BagColour(colours[i]));
    }
}
