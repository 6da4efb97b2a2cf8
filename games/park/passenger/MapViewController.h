#pragma once

#include "engine/render/Sprite.h"
#include "link/RailroadTriggerPosition.h"

#include <array>

namespace engine {
class Touch;
}
class MapLocationView;
class SpeedController;
class StoryData;

// The park map beside the lever with every station's waiting passengers. It slides in and out: a
// swipe to the right hides it, to the left shows it, a tap shows a hidden one.
class MapViewController : public engine::Sprite {
public:
    static constexpr const char* kBackground = "parkMap.png";
    static constexpr const char* kLayout = "railroad_layout_2.png";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSwipe = 30.0f;
    static constexpr float kTap = 10.0f;
    static constexpr float kFling = 100.0f;

    static MapViewController* create(RailroadTriggerPosition obstacle, const StoryData* story);
    MapViewController(RailroadTriggerPosition obstacle, const StoryData* story);
    bool init() override;

    void ShowMap();
    void HideMap();
    void SetMinMaxXOffset(int hidden, int shown);
    void SetSpeedController(SpeedController* lever) { m_lever = lever; }
    MapLocationView* GetLocationView(int station) const {
        return m_stations[static_cast<std::size_t>(station)];
    }
    bool IsShown() const { return m_shown; }
    int GetHiddenX() const { return m_hiddenX; }
    int GetShownX() const { return m_shownX; }

private:
    bool TouchBegan(engine::Touch* touch);
    void TouchMoved(engine::Touch* touch);
    void TouchEnded(engine::Touch* touch);
    void SlideTo(int x);

    RailroadTriggerPosition m_obstacle;
    const StoryData* m_story;
    SpeedController* m_lever = nullptr;
    std::array<MapLocationView*, 5> m_stations{};
    int m_hiddenX = 0;
    int m_shownX = 0;
    bool m_shown = true;
    engine::Vec2 m_swipeFrom; // where the finger was when the map last slid, or the touch began
};
