#pragma once

#include "engine/render/Sprite.h"

#include <array>

// Up to three stars that pop up for a completed task and go again; it listens for the earned points.
class TargetCompletedViewController : public engine::Sprite {
public:
    static TargetCompletedViewController* create();
    ~TargetCompletedViewController() override;
    bool init() override;

    void ShowEarnedStars(int stars);
    const std::array<engine::Sprite*, 3>& GetStars() const { return m_stars; }

private:
    std::array<engine::Sprite*, 3> m_stars{};
};
