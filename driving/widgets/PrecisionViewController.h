#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class ProgressTimer;
}

// A horizontal bar that empties from full: the time left to bring the loco to a stand.
class PrecisionViewController : public engine::Node {
public:
    static PrecisionViewController* create(const std::string& fill, const std::string& overlay,
                                           const std::string& background);
    PrecisionViewController(std::string fill, std::string overlay, std::string background);
    bool init() override;

    // f from 0 (empty) to 1 (full).
    virtual void setPercentage(float fraction);
    float getPercentage() const;
    engine::ProgressTimer* GetBar() const { return m_bar; }

private:
    std::string m_fill;
    std::string m_overlay;
    std::string m_background;
    engine::ProgressTimer* m_bar = nullptr;
};
