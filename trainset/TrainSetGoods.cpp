/*
 * Turns the station's bags and packages into coloured triangles and keeps them on screen until
 * something changes. Each frame update makes sure there is a track plan, boils the station's state
 * down to a list of numbers and compares it with the list last drawn. Only a difference or a new
 * plan leads to redrawing, which gathers triangles in a map, hands them to a draw node and
 * refreshes the counts behind the getters. Places come from the plan, so it has to exist before
 * anything is drawn. The wagon's bags are drawn round their own origin, so following the wagon
 * takes only a change of position.
 */
#include "trainset/TrainSetGoods.h"

#include "engine/render/CachedDrawing.h"
#include "engine/render/DrawNode.h"
#include "station/SimulatedStation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// The longest row at a station; PlaceAt starts another row behind it for the fifth thing.
constexpr int kPerRow = 4;
constexpr float kTwoPi = 6.2831853f;
constexpr float kEdge = 1.0f; // the dark edge round every thing, in view units

// Paints by index: the edge, the packages' and the loot's, then the bag pictures' colours.
enum Paint { Edge, Cardboard, String, Inside, Gold, Red, Blue, Yellow, Green, Lila, Grey, kPaints };
// Indexed by Paint, so the order here has to follow the enum, and a new paint needs its colour at
// the same index.
const engine::Color4F kPaint[kPaints] = {
    engine::Color4F(0.25f, 0.20f, 0.16f, 1.0f), engine::Color4F(0.80f, 0.58f, 0.33f, 1.0f),
    engine::Color4F(0.97f, 0.92f, 0.80f, 1.0f), engine::Color4F(0.36f, 0.24f, 0.13f, 1.0f),
    engine::Color4F(1.0f, 0.84f, 0.05f, 1.0f),  engine::Color4F(0.88f, 0.18f, 0.16f, 1.0f),
    engine::Color4F(0.18f, 0.38f, 0.85f, 1.0f), engine::Color4F(0.98f, 0.84f, 0.15f, 1.0f),
    engine::Color4F(0.20f, 0.65f, 0.25f, 1.0f), engine::Color4F(0.62f, 0.35f, 0.80f, 1.0f),
    engine::Color4F(0.60f, 0.60f, 0.60f, 1.0f)};

// Bottom to top: the edges under the fills, the details on them, the loot above everything.
enum Layer { Under, Fill, Detail, LootUnder, LootFill };

// Triangles gathered by layer and paint, so that all the things are drawn in a handful of shapes
// however many there are.
using Shapes = std::map<int, std::vector<engine::Vec2>>;

// A colour the set does not know is a grey bag.
Paint BagPaint(const std::string& name) {
    // In the order of the enum from Red on, because the index is added to Red: "yellow" is 2, and
    // Red + 2 is Yellow.
    static const char* const kNames[] = {"red", "blue", "yellow", "green", "lila"};
    for (int i = 0; i < 5; ++i) {
        if (name == kNames[i]) {
            return static_cast<Paint>(Red + i);
        }
    }
    return Grey;
}

// The mean of the corners. It divides by their number, so there must be at least one.
engine::Vec2 Centre(const std::vector<engine::Vec2>& points) {
    engine::Vec2 sum;
    for (const engine::Vec2& point : points) {
        sum += point;
    }
    return sum / static_cast<float>(points.size());
}

// A convex polygon as a fan of triangles from its first corner: as few as it takes.
void Add(Shapes& shapes, Layer layer, Paint paint, const std::vector<engine::Vec2>& points) {
    // Layer and paint share one key: Fill with Red is 1 * 11 + 5 = 16. The map runs through its
    // keys in rising order, so a lower layer is drawn before a higher one whatever order things
    // were added in.
    std::vector<engine::Vec2>& triangles = shapes[layer * kPaints + paint];
    for (std::size_t i = 2; i < points.size(); ++i) {
        triangles.insert(triangles.end(), {points[0], points[i - 1], points[i]});
    }
}

// The convex polygon filled over a dark copy of it grown by the edge's width: its outline.
void AddEdged(Shapes& shapes, Layer under, Layer fill, Paint paint, const std::vector<engine::Vec2>& points) {
    // Each corner moves out along its own ray from the centre, so the width is measured at the
    // corners: a square's sides get an edge of about 0.7 units for a kEdge of 1.
    const engine::Vec2 centre = Centre(points);
    std::vector<engine::Vec2> grown;
    for (const engine::Vec2& point : points) {
        const engine::Vec2 out = point - centre;
        // A corner lying on the centre has no direction to move in and stays, which avoids a
        // division by zero.
        grown.push_back(out.length() > 0.0f ? point + out / out.length() * kEdge : point);
    }
    Add(shapes, under, Edge, grown);
    Add(shapes, fill, paint, points);
}

// The corners go round the box in turn, as the fan in Add needs; crossing over would leave part of
// it unfilled.
std::vector<engine::Vec2> Box(engine::Vec2 low, engine::Vec2 high) {
    return {low, engine::Vec2(high.x, low.y), high, engine::Vec2(low.x, high.y)};
}

// Clearing first means that an empty map wipes the node. The remainder gives back the paint from
// the key: 16 % 11 is 5, Red.
void DrawShapes(engine::DrawNode* node, const Shapes& shapes) {
    node->clear();
    for (const auto& [key, triangles] : shapes) {
        node->drawTriangles(triangles, kPaint[key % kPaints]);
    }
}

// A handbag as the bag pictures draw it: a body a little narrower at the top, a handle and a clasp.
void AddBag(Shapes& shapes, engine::Vec2 at, float half, Paint paint) {
    const float top = at.y + half * 0.35f;
    const float bottom = at.y - half * 0.75f;
    // The handle goes straight into the edge layer in the edge paint, without a fill of its own,
    // so it is a plain dark arc standing on the body's top.
    std::vector<engine::Vec2>& handle = shapes[Under * kPaints + Edge];
    for (int i = 0; i < 4; ++i) {
        // Four steps of 45 degrees make the half circle from the right end over the top to the
        // left; each step is a four-sided piece of the ring, cut into two triangles.
        const float a = kTwoPi * 0.5f * static_cast<float>(i) / 4.0f;
        const float b = kTwoPi * 0.5f * static_cast<float>(i + 1) / 4.0f;
        const auto arc = [&](float angle, float radius) {
            return engine::Vec2(at.x + radius * half * std::cos(angle),
                                top + radius * half * 1.1f * std::sin(angle));
        };
        handle.insert(handle.end(), {arc(a, 0.45f), arc(a, 0.6f), arc(b, 0.6f), arc(a, 0.45f), arc(b, 0.6f),
                                     arc(b, 0.45f)});
    }
    AddEdged(shapes, Under, Fill, paint,
             {engine::Vec2(at.x - half, bottom), engine::Vec2(at.x + half, bottom),
              engine::Vec2(at.x + half * 0.8f, top), engine::Vec2(at.x - half * 0.8f, top)});
    Add(shapes, Detail, Gold,
        Box(engine::Vec2(at.x - half * 0.22f, top - half * 0.45f),
            engine::Vec2(at.x + half * 0.22f, top - half * 0.15f)));
}

// A cardboard box: closed with a string round it, or open with its lid tipped back.
void AddPackage(Shapes& shapes, engine::Vec2 at, float half, bool open) {
    // The box reaches less far up than down, so its middle lies 0.15 of half below the given
    // point. The level string is centred on that height, from -0.27 to -0.03.
    const engine::Vec2 low(at.x - half, at.y - half);
    const engine::Vec2 high(at.x + half, at.y + half * 0.7f);
    AddEdged(shapes, Under, Fill, Cardboard, Box(low, high));
    if (!open) {
        Add(shapes, Detail, String,
            Box(engine::Vec2(at.x - half * 0.12f, low.y), engine::Vec2(at.x + half * 0.12f, high.y)));
        Add(shapes, Detail, String,
            Box(engine::Vec2(low.x, at.y - half * 0.27f), engine::Vec2(high.x, at.y - half * 0.03f)));
        return;
    }
    // The dark opening is a detail, so it lies over the cardboard just below the upper rim.
    Add(shapes, Detail, Inside,
        Box(engine::Vec2(low.x + half * 0.2f, high.y - half * 0.45f),
            engine::Vec2(high.x - half * 0.2f, high.y - half * 0.1f)));
    // The lid starts one edge width above the box. Both are cardboard in the same layer and would
    // run together if they touched; the gap lets the dark copies beneath show as a line between
    // them.
    AddEdged(shapes, Under, Fill, Cardboard,
             {engine::Vec2(low.x, high.y + kEdge), engine::Vec2(high.x, high.y + kEdge),
              engine::Vec2(high.x + half * 0.3f, high.y + half * 0.6f),
              engine::Vec2(low.x - half * 0.3f, high.y + half * 0.6f)});
}

// A five-pointed star: its inner pentagon and a triangle for each point.
void AddStar(Shapes& shapes, Layer layer, Paint paint, engine::Vec2 centre, float outer, float inner) {
    std::vector<engine::Vec2> tips;
    std::vector<engine::Vec2> pentagon;
    for (int i = 0; i < 5; ++i) {
        // The first tip points straight up and the others follow at 72 degrees; each notch lies 36
        // degrees after its tip, halfway to the next.
        const float tip = kTwoPi * 0.25f + kTwoPi * static_cast<float>(i) / 5.0f;
        const float notch = tip + kTwoPi * 0.1f;
        tips.emplace_back(centre.x + outer * std::cos(tip), centre.y + outer * std::sin(tip));
        pentagon.emplace_back(centre.x + inner * std::cos(notch), centre.y + inner * std::sin(notch));
    }
    // A star is not convex, so Add can take only its pentagon; the points follow as separate
    // triangles.
    Add(shapes, layer, paint, pentagon);
    std::vector<engine::Vec2>& triangles = shapes[layer * kPaints + paint];
    for (std::size_t i = 0; i < 5; ++i) {
        // Tip i stands between notch i - 1 and notch i. Adding 4 instead of taking away 1 keeps
        // the index from going negative: tip 0 gets notch 4.
        triangles.insert(triangles.end(), {pentagon[(i + 4) % 5], tips[i], pentagon[i]});
    }
}

// The loot: a gold star rising out of its open package.
void AddLoot(Shapes& shapes, engine::Vec2 at, float half) {
    // AddEdged handles convex shapes only, so a larger dark star underneath serves as the outline.
    // Both stars use the loot layers, which come after the packages' details, so a neighbouring
    // package cannot cover them.
    const engine::Vec2 centre(at.x, at.y + half * 0.9f);
    AddStar(shapes, LootUnder, Edge, centre, half * 1.3f + kEdge * 2.0f, half * 0.55f + kEdge);
    AddStar(shapes, LootFill, Gold, centre, half * 1.3f, half * 0.55f);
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
    // What stands at the stations changes only when the child does something: one picture till then.
    m_stillAtStations = engine::CachedDrawing::create(m_size);
    m_stillAtStations->addChild(m_atStations);
    m_onWagon = engine::DrawNode::create();
    addChild(m_stillAtStations);
    addChild(m_onWagon);
    // Draws the first picture right away if there is a station; the nodes it draws into must have
    // been created by now.
    update(0.0f);
    scheduleUpdate();
    return true;
}

// Dropping the plan is enough: the next update that finds a station builds a new one with these
// places and redraws, even if no bag or package has changed.
void TrainSetGoods::UseStationPlaces(const TrackPlan::StationPlaces& places) {
    m_places = places;
    m_plan.reset();
}

void TrainSetGoods::update(float) {
    const station::SimulatedStation* station = m_source();
    // Without a station the last picture, its counts and the plan stay as they are.
    if (station == nullptr) {
        return;
    }
    const station::Layout& layout = station->layout();
    // The address tells one layout from another, and the length catches a layout whose route
    // changed while it stayed at the same address. The stored address is only compared, never
    // followed.
    if (m_plan == nullptr || m_planLayout != &layout || m_planLength != layout.routeLength()) {
        m_plan = std::make_unique<TrackPlan>(layout, m_size, m_places);
        m_planLayout = &layout;
        m_planLength = layout.routeLength();
        m_planChanged = true;
    }
    std::vector<int> shown;
    for (const station::StationBags::Bag& bag : station->bags().bags()) {
        // Two numbers for each station: a bag of station 3 gives 6 when standing and 7 when
        // riding.
        shown.push_back(bag.station * 2 + (bag.onWagon ? 1 : 0));
    }
    // The divider between bags and packages. Without it, one standing bag of station 0 and one
    // closed package would both read as a lone 0; now they are 0, -1 and -1, 0.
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
    // Done every frame, since the wagon moves while the list stays the same.
    m_onWagon->setPosition(m_plan->PointAt(station->wagonPosition()));
}

// Needs the plan, and k below count. The count matters because a row is centred on the things
// actually in it.
engine::Vec2 TrainSetGoods::PlaceAt(const station::Layout& layout, int station, int k, int count) const {
    const station::Layout::Detector& detector = layout.detector(station);
    const double middle = detector.start + detector.length * 0.5;
    const engine::Vec2 at = m_plan->PointAt(middle);
    // The track's direction is taken from two points 5 cm either side of the middle; if they
    // coincide, the row runs level.
    engine::Vec2 along = m_plan->PointAt(middle + 0.05) - m_plan->PointAt(middle - 0.05);
    along = along.length() > 0.0f ? along / along.length() : engine::Vec2(1.0f, 0.0f);
    // On the platform inside the oval, away from the station's letter outside it.
    engine::Vec2 inward = engine::Vec2(m_size.width * 0.5f, m_size.height * 0.5f) - at;
    inward = inward.length() > 0.0f ? inward / inward.length() : engine::Vec2(0.0f, 1.0f);
    const float step = m_size.height * 0.075f;
    const int row = k / kPerRow;
    // The last row may be short: of 6 things, row 0 takes 4 and row 1 takes 2.
    const int inRow = std::min(kPerRow, count - row * kPerRow);
    // Steps from the row's middle: -1.5, -0.5, 0.5 and 1.5 for four things, -0.5 and 0.5 for two.
    const float across = static_cast<float>(k % kPerRow) - static_cast<float>(inRow - 1) * 0.5f;
    // The first row stands 1.6 steps from the track and each further one a step deeper. At a
    // height of 240 a step is 18 units, so the rows are 28.8 and 46.8 units in.
    return at + inward * (step * (1.6f + static_cast<float>(row))) + along * (step * across);
}

void TrainSetGoods::DrawAtStations(const station::SimulatedStation& station) {
    const station::Layout& layout = station.layout();
    const float half = m_size.height * 0.032f;
    Shapes shapes;
    m_bagsAt.fill(0);
    m_closedPackages = 0;
    m_openPackages = 0;
    m_lootShown = false;
    // Counted in a pass of its own, because PlaceAt needs the station's total before the first bag
    // can be placed. Riding bags are left out, or they would leave gaps in the rows.
    std::array<int, station::Layout::kDetectors> standing{};
    for (const station::StationBags::Bag& bag : station.bags().bags()) {
        standing[static_cast<std::size_t>(bag.station)] += bag.onWagon ? 0 : 1;
    }
    for (const station::StationBags::Bag& bag : station.bags().bags()) {
        const auto index = static_cast<std::size_t>(bag.station);
        if (!bag.onWagon) {
            // The counter gives this bag's number in its row and ends up as the total that
            // GetBagsAt returns.
            AddBag(shapes, PlaceAt(layout, bag.station, m_bagsAt[index]++, standing[index]), half,
                   BagPaint(bag.colour));
        }
    }
    std::array<int, station::Layout::kDetectors> perStation{};
    for (const station::StationPackages::Package& package : station.packages().packages()) {
        ++perStation[static_cast<std::size_t>(package.station)];
    }
    std::array<int, station::Layout::kDetectors> placed{};
    for (const station::StationPackages::Package& package : station.packages().packages()) {
        const auto index = static_cast<std::size_t>(package.station);
        const engine::Vec2 at = PlaceAt(layout, package.station, placed[index]++, perStation[index]);
        AddPackage(shapes, at, half, package.open);
        if (package.loot) {
            AddLoot(shapes, at, half);
            m_lootShown = true;
        }
        ++(package.open ? m_openPackages : m_closedPackages);
    }
    DrawShapes(m_atStations, shapes);
    // The draw node is shown through a cached picture, which has to be made anew once the
    // triangles change.
    m_stillAtStations->invalidate();
}

void TrainSetGoods::DrawOnWagon(const station::SimulatedStation& station) {
    // Side by side over the wagon, big enough to tell their colours apart in the small panel.
    const float half = m_size.height * 0.022f;
    std::vector<Paint> paints;
    for (const station::StationBags::Bag& bag : station.bags().bags()) {
        if (bag.onWagon) {
            paints.push_back(BagPaint(bag.colour));
        }
    }
    m_bagsOnWagon = static_cast<int>(paints.size());
    Shapes shapes;
    for (std::size_t i = 0; i < paints.size(); ++i) {
        // Bags stand one bag width apart, centred on the wagon: three get -1, 0 and 1. The
        // subtraction on the unsigned size cannot wrap, as the loop runs only when there is a bag.
        const float across = static_cast<float>(i) - static_cast<float>(paints.size() - 1) * 0.5f;
        AddBag(shapes, engine::Vec2(across * half * 2.0f, 0.0f), half, paints[i]);
    }
    // Also called with no bags riding, which clears the ones drawn before.
    DrawShapes(m_onWagon, shapes);
}
