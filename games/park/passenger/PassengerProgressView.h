#pragma once

#include "engine/render/Sprite.h"

#include <array>
#include <string>

namespace engine {
class ProgressTimer;
}
struct PassengerData;

// A waiting passenger's patience: a ring (or a bar) that empties as the time runs and turns red near
// the end, with the passenger's icon in the colour of its destination. Hidden when nobody waits.
class PassengerProgressView : public engine::Sprite {
public:
    enum class Band { None, Calm, Hurry, Late };

    static PassengerProgressView* create(const std::string& background, const std::string& foreground,
                                         const std::string& progress, const std::string& icon,
                                         const std::string& iconContour, bool radial);
    PassengerProgressView(std::string background, std::string foreground, std::string progress,
                          std::string icon, std::string iconContour, bool radial);
    bool init() override;
    void update(float dt) override;

    // The colours of the stations A to E, for the icons of the passengers heading there.
    void SetStationColours(const std::array<engine::Color3B, 5>& colours) { m_colours = colours; }
    void SetPassengerData(PassengerData* passenger);
    PassengerData* GetPassengerData() const { return m_passenger; }
    engine::ProgressTimer* GetProgress() const { return m_progress; }
    engine::Sprite* GetIcon() const { return m_icon; }
    Band GetBand() const { return m_band; }

private:
    std::string m_backgroundName;
    std::string m_foregroundName;
    std::string m_progressName;
    std::string m_iconName;
    std::string m_contourName;
    bool m_radial;
    std::array<engine::Color3B, 5> m_colours{};
    PassengerData* m_passenger = nullptr;
    engine::ProgressTimer* m_progress = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Sprite* m_glow = nullptr;
    Band m_band = Band::None;
};
