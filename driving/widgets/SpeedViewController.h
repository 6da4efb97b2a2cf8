#pragma once

#include "engine/render/Sprite.h"

#include <string>

namespace engine {
class Label;
}

// The top-left panel of the driving screen: the driving time and the allowed stopping time.
class SpeedViewController : public engine::Sprite {
public:
    static constexpr float kSpacing = 10.0f;

    static SpeedViewController* create();
    bool init() override;

    void setTimeLabel(float seconds);
    void setTimeEndless();
    void setPrecisionLabel(float seconds);
    // Hidden while the stop window's bar stands in its place.
    void SetPrecisionLabelVisible(bool visible);
    // For a drive without a stopping time (free driving): the panel narrows to the time alone.
    void ShowTimeOnly();
    // Receives the speed every frame; the panel has no place for it and shows nothing.
    void setCurrentSpeed(const std::string& text) {}

    engine::Label* GetTimeLabel() const { return m_timeLabel; }
    engine::Label* GetPrecisionLabel() const { return m_precisionLabel; }
    // The time icon and label together, in the panel's own units.
    engine::Rect GetTimeFieldRect() const;

private:
    engine::Sprite* m_timeIcon = nullptr;
    engine::Label* m_timeLabel = nullptr;
    engine::Sprite* m_precisionIcon = nullptr;
    engine::Label* m_precisionLabel = nullptr;
    engine::Size m_fullSize;
    float m_timeOnlyWidth = 0.0f; // the panel around the time field alone, as wide as "10:00" needs
};
