#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
}
class StoryData;
struct RailroadTrigger;

// The pictures of the action points still to reach, left to right. The panel is as wide as the
// slots in use and grows to the right from its top-left corner (its anchor); with no picture it
// draws nothing.
class NextGoalViewController : public engine::Sprite {
public:
    static constexpr int kSlots = 3;

    static NextGoalViewController* create();
    bool init() override;

    // One picture in the single slot; an empty name hides it. The text is not shown.
    void setGoalImage(const std::string& image, const std::string& text);
    // Up to three pictures in their slots; an empty name leaves its slot free.
    void setGoalImage(const std::vector<std::string>& images, const std::string& text);
    // The current target and those after it, with the story's pictures of their action points.
    void SetGoalImage(const std::vector<std::shared_ptr<RailroadTrigger>>& targets,
                      const RailroadTrigger* current, const StoryData* story);

    engine::Sprite* GetImageSlot() const { return m_imageSlot; }
    // The pictures shown by the list form, with their slot index.
    const std::vector<std::pair<int, engine::Sprite*>>& GetGoalSprites() const { return m_goals; }
    // How many slots the panel shows now (0: none, nothing drawn).
    int GetShownSlotCount() const { return m_shownSlots; }
    float GetSlotWidth() const { return m_slotWidth; }
    // The centre of slot i in the panel's own units.
    engine::Vec2 SlotCentre(int slot) const;

private:
    void FitPanelToSlots();

    engine::Sprite* m_imageSlot = nullptr;
    engine::Label* m_label = nullptr;
    std::vector<std::pair<int, engine::Sprite*>> m_goals;
    float m_slotWidth = 0.0f;
    float m_height = 0.0f;
    int m_shownSlots = -1;
};
