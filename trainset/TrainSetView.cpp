/*
 * Draws a simulated station from above and keeps the picture in step with it. Each update asks the
 * source for the station, rebuilds the track plan if the layout, the stations or the route
 * changed, and then turns positions along the track into points in the view through that plan.
 * Ground, track, arrows and plain letters sit in one cached drawing and the cards in another, so a
 * change inside either shows only after it is invalidated. Setters that alter what stands still
 * just drop the plan, and the next update with a station lays everything again.
 */
#include "trainset/TrainSetView.h"

#include "engine/render/CachedDrawing.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "station/SimulatedStation.h"
#include "trainset/TrainSetGoods.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kTrackWidth = 7.0f;
// Wider than the track, so at unit 1 a stretch shows 2 units beyond the rail on either side.
constexpr float kDetectorWidth = 11.0f;
constexpr float kPanelViewHeight = 240.0f; // the widths below are made for a view this high
constexpr float kLargestLetter = 32.0f;
constexpr float kSmallestReadableLetter = 14.0f; // points on the screen, as every caption of the game
// The disc's diameter in letter sizes. DrawSigns draws with it and IconRadius measures with it, so
// the arrows stay clear of the pictures only while both use the same value.
constexpr float kIconPerLetter = 2.6f;
const engine::Color4F kGround(0.80f, 0.91f, 0.68f, 1.0f);
const engine::Color4F kRail(0.42f, 0.33f, 0.27f, 1.0f);
// Partly transparent, so the rail already drawn under it still shows through.
const engine::Color4F kDetectorFree(0.98f, 0.85f, 0.45f, 0.55f);
const engine::Color4F kDetectorOccupied(1.0f, 0.55f, 0.05f, 1.0f);
const engine::Color4F kLoco(0.85f, 0.15f, 0.12f, 1.0f);
const engine::Color4F kWagon(0.16f, 0.36f, 0.80f, 1.0f);
const engine::Color4F kSign(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color4F kOutline(0.25f, 0.20f, 0.16f, 1.0f);
const engine::Color4F kRoute(0.95f, 0.42f, 0.12f, 1.0f);
const engine::Color4F kObject(1.0f, 0.85f, 0.10f, 1.0f);
const engine::Color4F kCardBack(0.35f, 0.45f, 0.85f, 1.0f);
// DrawCards picks from these with a remainder of 5, so the number of colours and that remainder
// must change together.
const engine::Color4F kCardColours[] = {
    engine::Color4F(0.90f, 0.20f, 0.20f, 1.0f), engine::Color4F(0.15f, 0.60f, 0.20f, 1.0f),
    engine::Color4F(0.20f, 0.35f, 0.90f, 1.0f), engine::Color4F(0.95f, 0.65f, 0.10f, 1.0f),
    engine::Color4F(0.60f, 0.25f, 0.75f, 1.0f)};

// A thick polyline as one quad per segment, all in one shape.
void DrawPath(engine::DrawNode* node, const std::vector<engine::Vec2>& points, float width,
              const engine::Color4F& colour, bool closed) {
    const std::size_t count = points.size();
    const std::size_t segments = closed ? count : count - 1;
    std::vector<engine::Vec2> triangles;
    // With no points, count - 1 wraps round to a huge unsigned number, so count > 1 is tested here
    // as well. The remainder below joins a closed path's last point to its first.
    for (std::size_t i = 0; count > 1 && i < segments; ++i) {
        const engine::Vec2 a = points[i];
        const engine::Vec2 b = points[(i + 1) % count];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Two equal points give no direction, and dividing by their zero length would spoil the
        // corners.
        if (length <= 0.0f) {
            continue;
        }
        // Half a width across, and a little along, so the segments overlap at the bends.
        const float nx = -dy / length * width * 0.5f;
        const float ny = dx / length * width * 0.5f;
        const float ex = dx / length * width * 0.25f;
        const float ey = dy / length * width * 0.25f;
        // For a segment from (0, 0) to (10, 0) at width 7, the sideways offset is 3.5 and the
        // overlap 1.75, so the quad runs from (-1.75, -3.5) to (11.75, 3.5).
        const engine::Vec2 p1(a.x - ex + nx, a.y - ey + ny);
        const engine::Vec2 p2(b.x + ex + nx, b.y + ey + ny);
        const engine::Vec2 p3(b.x + ex - nx, b.y + ey - ny);
        const engine::Vec2 p4(a.x - ex - nx, a.y - ey - ny);
        triangles.insert(triangles.end(), {p1, p2, p3, p1, p3, p4});
    }
    node->drawTriangles(std::move(triangles), colour);
}

// The square is centred on the node's origin, so setting the node's position to a point of the
// track puts the marker's middle there. Its side is twice half.
void DrawBox(engine::DrawNode* node, float half, const engine::Color4F& fill) {
    const std::vector<engine::Vec2> box = {engine::Vec2(-half, -half), engine::Vec2(half, -half),
                                           engine::Vec2(half, half), engine::Vec2(-half, half)};
    node->drawPolygon(box, fill, 1.5f, kOutline);
}

} // namespace

TrainSetView::TrainSetView(StationSource source, engine::Size size)
    : m_source(std::move(source)), m_size(size) {}

TrainSetView* TrainSetView::create(StationSource source, engine::Size size) {
    return engine::createAutoreleased<TrainSetView>(std::move(source), size);
}

bool TrainSetView::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setName("trainset_view");
    setContentSize(m_size);
    // A view 240 high gets unit 1, and one 480 high gets 2, which makes the track 14 wide instead
    // of 7.
    m_unit = m_size.height / kPanelViewHeight;
    m_still = engine::CachedDrawing::create(m_size);
    m_track = engine::DrawNode::create();
    m_routeArrows = engine::DrawNode::create();
    m_signs = engine::Node::create();
    m_still->addChild(m_track);
    m_still->addChild(m_routeArrows);
    m_still->addChild(m_signs);
    m_litDetectors = engine::DrawNode::create();
    m_stationIcons = engine::Node::create();
    m_cards = engine::DrawNode::create();
    m_cards->setName("trainset_cards");
    // The cards have a cached drawing of their own, so turning one over does not redraw the track,
    // and redrawing the track leaves this cache to DrawCards.
    m_cardLayer = engine::CachedDrawing::create(m_size);
    m_cardLayer->addChild(m_cards);
    m_wagon = engine::DrawNode::create();
    m_object = engine::DrawNode::create();
    const float object = 6.0f * m_unit;
    m_object->drawPolygon({engine::Vec2(0, -object), engine::Vec2(object, 0), engine::Vec2(0, object),
                           engine::Vec2(-object, 0)},
                          kObject, 1.5f, kOutline);
    m_loco = engine::DrawNode::create();
    m_loco->setName("trainset_loco");
    DrawBox(m_wagon, 6.0f * m_unit, kWagon);
    DrawBox(m_loco, 8.0f * m_unit, kLoco);
    // The order here is the drawing order, back to front: lit detectors cover the still picture,
    // station pictures cover the lit detectors, and the loco, the wagon and its load pass over
    // them all.
    for (engine::Node* layer :
         {static_cast<engine::Node*>(m_still), static_cast<engine::Node*>(m_litDetectors), m_stationIcons,
          static_cast<engine::Node*>(m_cardLayer), static_cast<engine::Node*>(m_wagon),
          static_cast<engine::Node*>(m_loco), static_cast<engine::Node*>(m_object)}) {
        addChild(layer);
    }
    m_goods = TrainSetGoods::create(m_source, m_size);
    addChild(m_goods);
    // Fills the view at once rather than on the first scheduled frame. It must come after every
    // layer has been created, since update draws into them without checking.
    update(0.0f);
    scheduleUpdate();
    return true;
}

void TrainSetView::DrawTrack(const station::SimulatedStation& station) {
    const station::Layout& layout = station.layout();
    // Everything drawn below is placed through this plan, as are the detectors, cards and vehicles
    // later in the same update, so it has to be built first.
    m_plan = std::make_unique<TrackPlan>(layout, m_size, Places());
    m_track->clear();
    m_track->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(m_size.width, m_size.height), kGround);
    DrawPath(m_track, m_plan->Loop(), kTrackWidth * m_unit, kRail, m_plan->IsLoop());
    if (!m_plan->Spur().empty()) {
        DrawPath(m_track, m_plan->Spur(), kTrackWidth * m_unit, kRail, false);
        // The buffer stop at the spur's end.
        const engine::Vec2 end = m_plan->Spur().back();
        m_track->drawSolidRect(engine::Vec2(end.x - 2.0f * m_unit, end.y - 8.0f * m_unit),
                               engine::Vec2(end.x + 3.0f * m_unit, end.y + 8.0f * m_unit), kOutline);
    }
    // Every detector's stretch as it looks free; an occupied one is lit over it.
    for (int i = 0; i < station::Layout::kDetectors; ++i) {
        const station::Layout::Detector& detector = layout.detector(i);
        if (detector.present) {
            DrawPath(m_track, m_plan->Stretch(detector.start, detector.start + detector.length),
                     kDetectorWidth * m_unit, kDetectorFree, false);
        }
    }
    DrawRoute(layout);
    DrawSigns(layout);
    m_still->invalidate();
    // Update compares these two with the station's layout to decide whether the plan is still
    // current. The address is only compared, never followed.
    m_drawnLayout = &layout;
    m_drawnLength = layout.routeLength();
    // The lit stretches and the cards were placed by the old plan. This flag makes DrawDetectors
    // draw again even if the same detectors are occupied, and the emptied record below differs
    // from any list with cards in it.
    m_trackRedrawn = true;
    m_drawnCards.clear();
}

// Returns null when the sign names no picture or the sprite cannot be made, and DrawSigns then
// falls back to a letter beside the track. The size is the disc's diameter.
engine::Node* TrainSetView::StationIcon(const StationSign& sign, float size) {
    engine::Sprite* picture = sign.icon.empty() ? nullptr : engine::Sprite::create(sign.icon);
    if (picture == nullptr) {
        return nullptr;
    }
    engine::DrawNode* disc = engine::DrawNode::create();
    std::vector<engine::Vec2> round;
    for (int i = 0; i < 32; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 32.0f;
        round.emplace_back(size * 0.5f * std::cos(angle), size * 0.5f * std::sin(angle));
    }
    disc->drawPolygon(
        round, engine::Color4F(sign.colour.r / 255.0f, sign.colour.g / 255.0f, sign.colour.b / 255.0f, 1.0f),
        size * 0.06f, kSign);
    // Fits the picture's height to 0.7 of the disc: on a disc of 62.4, a picture 128 high is
    // scaled by about 0.34. A picture without height keeps its scale, as there is nothing to
    // divide by.
    if (picture->getContentSize().height > 0.0f) {
        picture->setScale(size * 0.7f / picture->getContentSize().height);
    }
    disc->addChild(picture);
    return disc;
}

void TrainSetView::DrawSigns(const station::Layout& layout) {
    // Letters stand in either of the two layers, depending on whether their station has a picture,
    // so both are emptied before the signs are made again.
    m_signs->removeAllChildren();
    m_stationIcons->removeAllChildren();
    static const char* const kLetters[] = {"A", "B", "C", "D", "E"};
    const float signSize = SignSize();
    const engine::Vec2 centre(m_size.width * 0.5f, m_size.height * 0.5f);
    for (int i = 0; i < station::Layout::kDetectors; ++i) {
        const station::Layout::Detector& detector = layout.detector(i);
        if (!detector.present) {
            continue;
        }
        // The sign stands beside the track, away from the oval's middle.
        const engine::Vec2 at = m_plan->PointAt(detector.start + detector.length * 0.5);
        float ox = at.x - centre.x;
        float oy = at.y - centre.y;
        const float length = std::sqrt(ox * ox + oy * oy);
        // The direction from the view's middle out through the station, one unit long. A station
        // exactly in the middle has none, so (0, 1) is taken instead of dividing by zero.
        ox = length > 0.0f ? ox / length : 0.0f;
        oy = length > 0.0f ? oy / length : 1.0f;
        engine::Vec2 letterAt(at.x + ox * signSize * 1.2f, at.y + oy * signSize * 1.2f);
        engine::Node* layer = m_signs;
        const StationSign& sign = m_stations[static_cast<std::size_t>(i)];
        if (engine::Node* icon = StationIcon(sign, signSize * kIconPerLetter)) {
            // On the track at the station, as a layout picture has it, with its letter on its right (not
            // above: a station near the top would have it under the screen's header); over a lit
            // detector, under the loco passing.
            icon->setPosition(at);
            icon->setName(std::string("trainset_icon_") + kLetters[i]);
            m_stationIcons->addChild(icon);
            // Half a disc plus half a letter from the centre, so the letter begins about where the
            // disc ends: with letters of 24, the disc reaches 31.2 and the letter's middle is at
            // 43.2.
            letterAt = engine::Vec2(at.x + signSize * (kIconPerLetter * 0.5f + 0.5f), at.y);
            layer = m_stationIcons;
        }
        engine::Label* letter = engine::Label::createWithTTF(kLetters[i], "Roboto-Black.ttf", signSize);
        // ShowLettersAtScale finds the letters by this prefix, so the two must match. The pictures
        // have another prefix and stay visible when the letters go.
        letter->setName(std::string("trainset_station_") + kLetters[i]);
        letter->setTextColor(engine::Color4B(110, 70, 30, 255));
        letter->setPosition(letterAt);
        // Signs made again while the panel is shrunk must keep the earlier choice, because
        // ShowLettersAtScale does nothing until readability changes.
        letter->setVisible(m_lettersShown);
        layer->addChild(letter);
    }
}

void TrainSetView::ShowStations(const std::array<StationSign, 5>& stations) {
    // Stored before the goods are told, since Places reads the new signs from here. The goods may
    // still be null if this is called before init.
    m_stations = stations;
    if (m_goods != nullptr) {
        m_goods->UseStationPlaces(Places());
    }
    // Laid anew at the next update.
    m_plan.reset();
}

void TrainSetView::ShowRoute(std::vector<std::pair<int, int>> legs, bool backward) {
    m_route = std::move(legs);
    m_routeBackward = backward;
    // The arrows belong to the cached still picture and are drawn only from DrawTrack, so a new
    // route needs the whole track laid again.
    m_plan.reset();
}

// Half the disc's diameter as DrawSigns asks for it, 31.2 in a view 240 high. The station must be
// 0 to 4, which DrawRoute checks before it calls.
float TrainSetView::IconRadius(int station) const {
    const bool pictured = !m_stations[static_cast<std::size_t>(station)].icon.empty();
    return pictured ? SignSize() * kIconPerLetter * 0.5f : 0.0f;
}

TrackPlan::StationPlaces TrainSetView::Places() const {
    TrackPlan::StationPlaces places;
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i] = m_stations[i].place;
    }
    return places;
}

void TrainSetView::ShowLettersAtScale(float scale) {
    // Letters of 24 stay at scale 0.6, where they come out at 14.4, and go at 0.5, where they
    // would be 12.
    const bool readable = SignSize() * scale >= kSmallestReadableLetter;
    if (readable == m_lettersShown) {
        return;
    }
    m_lettersShown = readable;
    for (engine::Node* layer : {m_signs, m_stationIcons}) {
        for (engine::Node* child : layer->getChildren()) {
            if (child->getName().rfind("trainset_station_", 0) == 0) {
                child->setVisible(readable);
            }
        }
    }
    // The plain letters lie inside the cached picture, so changing their visibility shows only
    // once it is drawn again.
    m_still->invalidate();
}

float TrainSetView::SignSize() const {
    // Readable at the small panel's scale too.
    return std::min(m_size.height * 0.1f, kLargestLetter);
}

void TrainSetView::DrawRoute(const station::Layout& layout) {
    m_routeArrows->clear();
    const double loop = layout.trackLength();
    // The range is tested first because the index comes from the caller's route and is used to
    // look up the detector. A stretch that ends beyond the loop's length does not count, so legs
    // to or from it get no arrow.
    const auto onLoop = [&layout, loop](int index) {
        return index >= 0 && index < station::Layout::kDetectors && layout.detector(index).present &&
               layout.detector(index).start + layout.detector(index).length <= loop;
    };
    constexpr int kSteps = 48;
    const double direction = m_routeBackward ? -1.0 : 1.0;
    for (const auto& [from, to] : m_route) {
        if (!m_plan->IsLoop() || !onLoop(from) || !onLoop(to) || from == to) {
            continue;
        }
        // Round the loop the way the loco drives, from where it leaves one station's stretch to where
        // it enters the next one's, so the arrow stays clear of the stations' pictures.
        const station::Layout::Detector& leaving = layout.detector(from);
        const station::Layout::Detector& entering = layout.detector(to);
        // Driving backward, the loco leaves a stretch at its start and enters the next at its end,
        // so the two ends swap.
        const double start = m_routeBackward ? leaving.start : leaving.start + leaving.length;
        const double end = m_routeBackward ? entering.start + entering.length : entering.start;
        // The way to drive, brought into the range from 0 to one loop. On a loop of 100 with
        // stretches 10 to 20 and 60 to 70, forward runs from 20 to 60, a distance of 40. Backward
        // runs from 10 to 70: the remainder is -60, and adding 100 gives 40, through zero.
        double distance = std::fmod(direction * (end - start), loop);
        if (distance < 0.0) {
            distance += loop;
        }
        // Not under the two stations' pictures either, the head clear of the target's.
        const float head = kTrackWidth * 1.6f * m_unit;
        const float leaveRadius = IconRadius(from);
        // The line's last point becomes the middle of the head, which reaches half its length
        // further on. Keeping a whole head's length outside the disc leaves a gap there. Without a
        // picture nothing is held back.
        const float enterRadius = IconRadius(to) + (IconRadius(to) > 0.0f ? head : 0.0f);
        const engine::Vec2 origin = m_plan->PointAt(leaving.start + leaving.length * 0.5);
        const engine::Vec2 target = m_plan->PointAt(entering.start + entering.length * 0.5);
        std::vector<engine::Vec2> points;
        for (int i = 0; i <= kSteps; ++i) {
            // Sampling may cross the loop's zero point either way. In the backward example,
            // halfway is 10 - 20 = -10, which becomes 90.
            double at = std::fmod(start + direction * distance * i / kSteps, loop);
            const engine::Vec2 point = m_plan->PointAt(at < 0.0 ? at + loop : at);
            if (std::hypot(point.x - origin.x, point.y - origin.y) > leaveRadius &&
                std::hypot(point.x - target.x, point.y - target.y) > enterRadius) {
                points.push_back(point);
            }
        }
        // The head takes its direction from the last point and the one two before it, so at least
        // three are needed. A leg almost hidden by its stations' pictures gets no arrow at all.
        if (points.size() < 3) {
            continue;
        }
        DrawPath(m_routeArrows, points, kTrackWidth * 0.45f * m_unit, kRoute, false);
        // The head at the target, along the last stretch.
        const engine::Vec2 tip = points.back();
        const engine::Vec2 before = points[points.size() - 3];
        const float dx = tip.x - before.x;
        const float dy = tip.y - before.y;
        // The lower limit keeps the division below defined should the two points coincide.
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-3f);
        const engine::Vec2 along(dx / length * head, dy / length * head);
        const engine::Vec2 across(-along.y * 0.6f, along.x * 0.6f);
        m_routeArrows->drawPolygon(
            {engine::Vec2(tip.x + along.x * 0.5f, tip.y + along.y * 0.5f),
             engine::Vec2(tip.x - along.x * 0.5f + across.x, tip.y - along.y * 0.5f + across.y),
             engine::Vec2(tip.x - along.x * 0.5f - across.x, tip.y - along.y * 0.5f - across.y)},
            kRoute, 0.0f, kRoute);
    }
}

void TrainSetView::DrawDetectors(const station::SimulatedStation& station) {
    const station::Layout& layout = station.layout();
    std::array<bool, 5> lit{};
    for (int i = 0; i < station::Layout::kDetectors; ++i) {
        // Presence is tested first, so a detector the layout lacks is neither asked about nor ever
        // lit.
        lit[static_cast<std::size_t>(i)] = layout.detector(i).present && station.detectorOccupied(i);
    }
    // Occupancy seldom changes between frames, so the stretches are drawn again only when it does
    // or when a new plan has moved them.
    if (lit == m_lit && !m_trackRedrawn) {
        return;
    }
    m_trackRedrawn = false;
    m_lit = lit;
    m_litDetectors->clear();
    for (int i = 0; i < station::Layout::kDetectors; ++i) {
        if (m_lit[static_cast<std::size_t>(i)]) {
            const station::Layout::Detector& detector = layout.detector(i);
            DrawPath(m_litDetectors, m_plan->Stretch(detector.start, detector.start + detector.length),
                     kDetectorWidth * m_unit, kDetectorOccupied, false);
        }
    }
}

void TrainSetView::update(float) {
    const station::SimulatedStation* station = m_source();
    setVisible(station != nullptr);
    if (station == nullptr) {
        return;
    }
    const station::Layout& layout = station->layout();
    // DrawTrack must run before the calls below, since they use the plan unchecked and
    // DrawDetectors relies on the flag it sets.
    if (m_plan == nullptr || m_drawnLayout != &layout || m_drawnLength != layout.routeLength()) {
        DrawTrack(*station);
    }
    DrawDetectors(*station);
    DrawCards(*station);
    m_loco->setPosition(m_plan->PointAt(station->position()));
    m_wagon->setPosition(m_plan->PointAt(station->wagonPosition()));
    const station::WagonLoad& load = station->wagonLoad();
    // Loaded is asked first, so an object counts as fallen only while the station still reports a
    // load.
    m_load = !load.loaded() ? Load::None : load.fallen() ? Load::Fallen : Load::OnWagon;
    m_object->setVisible(m_load != Load::None);
    if (m_load == Load::Fallen) {
        // Tipped over beside the track where it fell.
        const engine::Vec2 at = m_plan->PointAt(load.fallenAt());
        m_object->setPosition(engine::Vec2(at.x, at.y - 12.0f * m_unit));
        m_object->setRotation(30.0f);
    } else {
        // Copies the wagon's place, so the wagon must have been moved first. The rotation is set
        // back as well, or an object loaded again after a fall would stay tilted.
        m_object->setPosition(m_wagon->getPosition());
        m_object->setRotation(0.0f);
    }
}

void TrainSetView::DrawCards(const station::SimulatedStation& station) {
    // Each card's state as one number, so the cards are drawn again only when one changes.
    std::vector<int> shown;
    for (const station::MemoryCards::Card& card : station.memoryCards().cards()) {
        // Taken is -1 and face down is -2, apart from the picture numbers used for cards lying
        // face up, so every turn or removal changes the list.
        shown.push_back(card.taken ? -1 : card.faceUp ? card.picture : -2);
    }
    if (shown == m_drawnCards) {
        return;
    }
    m_drawnCards = shown;
    m_cards->clear();
    m_cardLayer->invalidate();
    m_faceUpCards = 0;
    m_cardsOnTrack = 0;
    // In a view 240 high this is 8.4, which makes a card 16.8 wide and 21.84 high, with its middle
    // 18.48 from the track.
    const float half = m_size.height * 0.035f;
    const engine::Vec2 middle(m_size.width * 0.5f, m_size.height * 0.5f);
    for (const station::MemoryCards::Card& card : station.memoryCards().cards()) {
        if (card.taken) {
            continue;
        }
        ++m_cardsOnTrack;
        // Beside the track, on the inside of the oval.
        const engine::Vec2 at = m_plan->PointAt(card.position);
        const float dx = middle.x - at.x;
        const float dy = middle.y - at.y;
        // At least 1, so a card whose track point is at the view's middle is not divided by zero
        // and simply stays there.
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 1.0f);
        const engine::Vec2 place(at.x + dx / length * half * 2.2f, at.y + dy / length * half * 2.2f);
        const std::vector<engine::Vec2> face = {engine::Vec2(place.x - half, place.y - half * 1.3f),
                                                engine::Vec2(place.x + half, place.y - half * 1.3f),
                                                engine::Vec2(place.x + half, place.y + half * 1.3f),
                                                engine::Vec2(place.x - half, place.y + half * 1.3f)};
        if (!card.faceUp) {
            m_cards->drawPolygon(face, kCardBack, 1.0f, kOutline);
            continue;
        }
        ++m_faceUpCards;
        m_cards->drawPolygon(face, kSign, 1.0f, kOutline);
        // The picture: a shape of 3 to 7 corners in one of five colours, different for every pair.
        const int corners = 3 + card.picture % 5;
        const engine::Color4F& colour = kCardColours[static_cast<std::size_t>(card.picture / 5 % 5)];
        std::vector<engine::Vec2> shape;
        for (int i = 0; i < corners; ++i) {
            // Starts a quarter turn round, so the first corner lies straight along y from the
            // card's middle.
            const float angle = 1.5708f + 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
            shape.emplace_back(place.x + half * 0.75f * std::cos(angle),
                               place.y + half * 0.75f * std::sin(angle));
        }
        m_cards->drawPolygon(shape, colour, 0.0f, colour);
    }
}

// Where the last update put the marker, while GetExpectedLocoPosition asks the station afresh, so
// the two can differ if the loco has moved since.
engine::Vec2 TrainSetView::GetLocoMarkerPosition() const {
    return m_loco->getPosition();
}

engine::Vec2 TrainSetView::GetExpectedLocoPosition() const {
    const station::SimulatedStation* station = m_source();
    // The plan is missing between a change of stations or route and the next update, and zero is
    // returned then, just as without a station.
    return station != nullptr && m_plan != nullptr ? m_plan->PointAt(station->position())
                                                   : engine::Vec2::ZERO;
}
