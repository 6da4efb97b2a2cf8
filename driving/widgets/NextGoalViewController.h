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

// The pictures of the action points still to reach, left to right.
class NextGoalViewController : public engine::Sprite {
public:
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

private:
    engine::Sprite* m_imageSlot = nullptr;
    engine::Label* m_label = nullptr;
    std::vector<std::pair<int, engine::Sprite*>> m_goals;
};
