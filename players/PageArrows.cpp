/*
 * Builds the paging buttons for a menu and places them a fixed distance inside the left and right
 * borders of the visible area. They are only appended to the caller's list, so the caller still
 * has to put them into a menu.
 */
#include "players/PageArrows.h"

#include "engine/scene/Director.h"
#include "menus/frame/MenuItemImageSound.h"

namespace {

constexpr float kEdgeDistance = 60.0f;

} // namespace

void PageArrows::Append(std::vector<engine::MenuItem*>& items, bool left, bool right, float y,
                        const std::function<void()>& onLeft, const std::function<void()>& onRight) {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (left) {
        // The callback is captured by copy, so the button can still call it after Append has
        // returned.
        MenuItemImageSound* button = MenuItemImageSound::create(
            "btn_page_left_normal.png", "btn_page_left_selected.png", [onLeft](engine::Ref*) { onLeft(); });
        button->setPosition(origin.x + kEdgeDistance, y);
        items.push_back(button);
    }
    if (right) {
        MenuItemImageSound* button =
            MenuItemImageSound::create("btn_page_right_normal.png", "btn_page_right_selected.png",
                                       [onRight](engine::Ref*) { onRight(); });
        button->setPosition(origin.x + visible.width - kEdgeDistance, y);
        items.push_back(button);
    }
}
