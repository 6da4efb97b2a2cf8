/*
 * Declares a map tile that gets its name, icon and colour at creation and its passengers later, by
 * reading a borrowed container each frame.
 */
#pragma once

#include "engine/render/Sprite.h"

#include <array>
#include <string>
#include <vector>

class PassengerContainer;
class PassengerProgressView;

// One station on the passenger map: its icon and name, the patience of up to four waiting passengers
// and of a waiting troublemaker.
class MapLocationView : public engine::Sprite {
public:
    // Equals the default waiting limit of the game's state. With a higher limit, the passengers
    // after the fourth would wait without a bar.
    static constexpr int kBars = 4;
    static constexpr const char* kBackground = "passenger_locationview_background.png";

    static MapLocationView* create(const std::string& name, const std::string& icon,
                                   const engine::Color3B& colour);
    MapLocationView(std::string name, std::string icon, const engine::Color3B& colour);
    bool init() override;
    void update(float dt) override;

    // The container is not owned and must outlive its use here. Null stops the updates and leaves
    // the bars as they last were.
    void SetPassengerContainer(PassengerContainer* container) { m_container = container; }
    void SetStationColours(const std::array<engine::Color3B, 5>& colours);
    const std::vector<PassengerProgressView*>& GetBars() const { return m_bars; }
    PassengerProgressView* GetRaffBar() const { return m_raffBar; }

private:
    std::string m_name;
    std::string m_icon;
    engine::Color3B m_colour;
    PassengerContainer* m_container = nullptr;
    // These are children of this node, so the pointers are not deleted here.
    std::vector<PassengerProgressView*> m_bars;
    // Stays null if the bar could not be created.
    PassengerProgressView* m_raffBar = nullptr;
};
