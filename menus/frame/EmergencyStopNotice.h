#pragma once

#include "engine/scene/Node.h"

#include <functional>

// What the screen says after an emergency stop, in a dark band across the middle. A brief notice
// goes by itself after a moment; a paused one holds the screen, swallowing every touch, until the
// child taps once, and then lets the drive go on.
class EmergencyStopNotice : public engine::Node {
public:
    static constexpr const char* kName = "emergency_stop_notice";
    static constexpr int kZ = 110000;
    static constexpr float kBriefSeconds = 2.5f;

    static EmergencyStopNotice* createBrief();
    static EmergencyStopNotice* createPaused(std::function<void()> onContinue);
    // Puts the notice on the screen's layer in place of an earlier one.
    static void ShowOn(engine::Node* layer, EmergencyStopNotice* notice);
    static EmergencyStopNotice* FindOn(const engine::Node* layer);

    explicit EmergencyStopNotice(std::function<void()> onContinue) : m_onContinue(std::move(onContinue)) {}
    bool init() override;
    bool IsPaused() const { return static_cast<bool>(m_onContinue); }
    // The child's tap: the notice goes and the drive goes on.
    void Continue();

private:
    std::function<void()> m_onContinue;
};
