/*
 * Builds the park map with a tile for each station the story knows, and slides it in and out by
 * touch. Positions come from the story's action points, given in the layout picture's own units
 * and scaled with it. The owner sets the two x offsets and the lever before the first slide or
 * touch. Touches that begin on the map but off the lever are followed: moves slide it during the
 * gesture, and the end of the touch handles taps and long swipes.
 */
#include "games/park/passenger/MapViewController.h"

#include "content/ActionPoint.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/cab/PopupBoxes.h"
#include "driving/controls/SpeedController.h"
#include "engine/actions/MoveTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "games/park/passenger/MapLocationView.h"
#include "menus/frame/SoundItemSupport.h"

#include <cmath>

namespace {

// Whether the world point lies on the node's own rectangle.
bool Covers(const engine::Node& node, const engine::Vec2& world) {
    // Converting the point into the node's space takes its position, scale and parents into
    // account, so the unscaled content size is the right one to compare with.
    const engine::Vec2 local = node.convertToNodeSpace(world);
    const engine::Size size = node.getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace

MapViewController* MapViewController::create(RailroadTriggerPosition obstacle, const StoryData* story) {
    return engine::createAutoreleased<MapViewController>(obstacle, story);
}

MapViewController::MapViewController(RailroadTriggerPosition obstacle, const StoryData* story)
    : m_obstacle(obstacle), m_story(story) {}

bool MapViewController::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    setName("MapViewController");
    setTexture(kBackground);
    const engine::Size size = getContentSize();
    engine::Sprite* layout = SoundItemSupport::CreateSpriteOrEmpty(kLayout);
    const engine::Size layoutSize = layout->getContentSize();
    // Fits the layout to the height of the background; a missing picture has no height and keeps a
    // scale of 1.
    const float layoutScale = layoutSize.height > 0 ? size.height / layoutSize.height : 1.0f;
    layout->setScale(layoutScale);
    layout->setAnchorPoint(engine::Vec2(0, 0));
    addChild(layout, 1);
    if (m_obstacle != RailroadTriggerPositionNone) {
        engine::Sprite* obstacle = SoundItemSupport::CreateSpriteOrEmpty(
            "railroad_layout_2_obstacle_" + std::to_string(static_cast<int>(m_obstacle)) + ".png");
        // The obstacle picture shares scale and corner with the layout, so it lands on the right
        // piece of track without coordinates of its own.
        obstacle->setScale(layoutScale);
        obstacle->setAnchorPoint(engine::Vec2(0, 0));
        addChild(obstacle, 100);
    }
    // The colours are collected in a pass of their own because each tile needs those of all five
    // stations, including the ones created after it.
    std::array<engine::Color3B, 5> colours{};
    for (int station = 0; station < 5; ++station) {
        const ActionPoint* point =
            m_story != nullptr ? m_story->GetActionPoint(static_cast<RailroadTriggerPosition>(station))
                               : nullptr;
        if (point != nullptr) {
            colours[static_cast<std::size_t>(station)] = point->color;
        }
    }
    for (int station = 0; station < 5; ++station) {
        const ActionPoint* point =
            m_story != nullptr ? m_story->GetActionPoint(static_cast<RailroadTriggerPosition>(station))
                               : nullptr;
        MapLocationView* view =
            point != nullptr ? MapLocationView::create(Localization::Instance()->Localize(point->locaName),
                                                       point->locationIcon, point->color)
                             : nullptr;
        // Without a story or an action point the station's entry stays null, so callers of
        // GetLocationView must check it.
        if (view == nullptr) {
            continue;
        }
        view->setName(std::string("station_") + static_cast<char>('A' + station));
        view->SetStationColours(colours);
        if (layoutSize.width > 0) {
            view->setScale(size.height / layoutSize.width);
        }
        // A tile exists only if its point was found, so point is not null here.
        view->setPosition(static_cast<float>(point->x) * layoutScale,
                          static_cast<float>(point->y) * layoutScale);
        addChild(view, 200);
        m_stations[static_cast<std::size_t>(station)] = view;
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The touch is passed on, so the controls under or beside the map still get it.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return TouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { TouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { TouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    return true;
}

// Only stores the two positions. The map moves there with the next ShowMap or HideMap.
void MapViewController::SetMinMaxXOffset(int hidden, int shown) {
    m_hiddenX = hidden;
    m_shownX = shown;
}

void MapViewController::SlideTo(int x) {
    // A slide still under way is dropped first; otherwise two movements would pull at the position
    // at once. The new one starts from wherever the map is.
    stopAllActions();
    runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(static_cast<float>(x), getPositionY())));
}

void MapViewController::ShowMap() {
    m_shown = true;
    // While it is out, the built-in train set's panel stands aside as it does for a pop-up.
    setTag(PopupBoxes::kQuestionTag);
    SlideTo(m_shownX);
}

void MapViewController::HideMap() {
    m_shown = false;
    // Takes back the tag set by ShowMap, so the map no longer counts as a pop-up.
    setTag(-1);
    SlideTo(m_hiddenX);
}

bool MapViewController::TouchBegan(engine::Touch* touch) {
    const engine::Vec2 at = touch->getLocation();
    // The lever may overlap the map, and a finger on it is driving. Refusing the touch here also
    // keeps its later moves and its end away from this map.
    if (!isVisible() || !Covers(*this, at) ||
        (m_lever != nullptr && m_lever->isVisible() && Covers(*m_lever, at))) {
        return false;
    }
    m_swipeFrom = at;
    return true;
}

void MapViewController::TouchMoved(engine::Touch* touch) {
    const engine::Vec2 at = touch->getLocation();
    const float dx = at.x - m_swipeFrom.x;
    // The distance counts from the last slide, not from the start of the touch. From 500 to 535 is
    // 35 and hides the map; going back to 500 is -35 and shows it again within the same touch.
    if (dx > kSwipe) {
        HideMap();
        m_swipeFrom = at;
    } else if (dx < -kSwipe) {
        ShowMap();
        m_swipeFrom = at;
    }
}

void MapViewController::TouchEnded(engine::Touch* touch) {
    const engine::Vec2 from = touch->getStartLocation();
    const engine::Vec2 to = touch->getLocation();
    // A tap may wander less than 10 in both directions from where the touch began. On a map
    // already shown it does nothing.
    if (std::fabs(to.x - from.x) < kTap && std::fabs(to.y - from.y) < kTap) {
        if (!m_shown) {
            ShowMap();
        }
    } else if (to.x - from.x > kFling) {
        // Judges the whole way from the first touch, whatever the moves did before. A finger that
        // jumps 150 to the right and 35 back has just shown the map, but ends 115 from its start
        // and hides it.
        HideMap();
    }
}
