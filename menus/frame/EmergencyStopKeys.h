#pragma once

#include "engine/scene/Node.h"

#include <functional>

// The stop a parent can always reach without finding a button: Escape on the keyboard and a game
// controller's Start or Back button. Any screen adds one and says what stopping means there.
class EmergencyStopKeys : public engine::Node {
public:
    static bool IsStopKey(int keyCode);

    static EmergencyStopKeys* create(std::function<void()> onStop);
    // For a screen without a frame of its own: the stop goes out and a brief notice shows on the layer.
    static void AddWithBriefNotice(engine::Node* layer);
    explicit EmergencyStopKeys(std::function<void()> onStop) : m_onStop(std::move(onStop)) {}
    bool init() override;

private:
    std::function<void()> m_onStop;
};
