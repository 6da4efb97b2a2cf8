#pragma once

#include "content/records/ContentTypes.h"
#include "engine/base/Geometry.h"
#include "engine/ui/MenuItem.h"

#include <memory>
#include <string>
#include <vector>

class MenuItemImageFontSound;
class StoryData;
namespace engine {
class Menu;
class Scene;
} // namespace engine

// Pieces the main flow menus share: the lines of one world, their buttons, and the moves between
// screens.
namespace MenuFlowSupport {

constexpr float kFadeSeconds = 0.5f;

// How one captioned picture button looks. The caption is a localisation key unless localised is false;
// the item is named after it, so scripts can tap it.
struct ButtonLook {
    std::string caption;
    float fontSize = 20.0f;
    std::string normalImage;
    std::string selectedImage;
    engine::Size padding = engine::Size::ZERO;
    float textY = 0.0f;
    float textX = 0.0f;
    bool fitText = false;
    float scale = 1.0f;
    bool whiteCaption = true;
    bool localised = true;
};

MenuItemImageFontSound* CreateButton(const ButtonLook& look, const engine::MenuItem::Callback& callback);

// The lines of a catalogue list that belong to a world, in catalogue order.
std::vector<StoryData*> LinesOfWorld(const std::vector<std::unique_ptr<StoryData>>& lines,
                                     StoryPackage world);

// A menu of these items in one row, padding apart, centred on the visible area.
engine::Menu* CreateCentredRow(const std::vector<engine::MenuItem*>& items, float padding);

// The lower edge, in world space, of the world's name sign over the middle of its home background:
// menus that stand in front of that background keep below it.
float NameSignBottom(const engine::Node* background);

engine::Vec2 VisibleOrigin();
engine::Size VisibleSize();
engine::Vec2 VisibleCentre();

// Push or replace with the menus' fade; a scene that was not built changes nothing.
void PushScene(engine::Scene* scene);
void ReplaceScene(engine::Scene* scene);

} // namespace MenuFlowSupport
