/*
 * Collects the rectangles that shown pop-ups cover by walking the node tree depth first from the
 * given screen. A hidden node ends its branch, and so does a pop-up once found. The header's menus
 * and the connection icon join the list only when the walk has found a box and the screen is a
 * Menu_BaseScene.
 */
#include "driving/cab/PopupBoxes.h"

#include "driving/widgets/DisplayTextImageViewController.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "menus/frame/Menu_BaseScene.h"
#include "menus/frame/PopupController.h"

namespace {

// Nothing for a node scaled to nothing (the text panel shrinks away rather than hiding).
void AddBox(const engine::Node* node, std::vector<engine::Rect>& boxes) {
    const engine::Rect box = node->getWorldBoundingBox();
    // Both sides have to be positive: a box 200 wide and 0 high is dropped too.
    if (box.size.width > 0.0f && box.size.height > 0.0f) {
        boxes.push_back(box);
    }
}

// A menu's own box is the whole screen: its shown items are what it covers.
void AddBoxes(const engine::Node* node, std::vector<engine::Rect>& boxes) {
    if (dynamic_cast<const engine::Menu*>(node) == nullptr) {
        AddBox(node, boxes);
        return;
    }
    for (const engine::Node* item : node->getChildren()) {
        if (item->isVisible()) {
            AddBox(item, boxes);
        }
    }
}

void FindPopups(const engine::Node* node, std::vector<engine::Rect>& boxes) {
    if (!node->isVisible()) {
        return;
    }
    if (dynamic_cast<const PopupController*>(node) != nullptr || node->getTag() == PopupBoxes::kQuestionTag) {
        AddBoxes(node, boxes);
        return;
    }
    // The view can be visible while its panel is not, so the panel is asked separately. Either way
    // the search ends here and the view's children are not walked.
    if (const auto* view = dynamic_cast<const DisplayTextImageViewController*>(node)) {
        if (view->GetPanel() != nullptr && view->GetPanel()->isVisible()) {
            AddBox(view->GetPanel(), boxes);
        }
        return;
    }
    for (const engine::Node* child : node->getChildren()) {
        FindPopups(child, boxes);
    }
}

} // namespace

std::vector<engine::Rect> PopupBoxes::On(engine::Node* screen) {
    std::vector<engine::Rect> boxes;
    if (screen == nullptr) {
        return boxes;
    }
    FindPopups(screen, boxes);
    // The cast gives null for a screen of another class, which then gets the pop-ups' boxes alone.
    const auto* frame = dynamic_cast<const Menu_BaseScene*>(screen);
    if (boxes.empty() || frame == nullptr) {
        return boxes;
    }
    for (const engine::Menu* header : {frame->GetLeftMenu(), frame->GetRightMenu()}) {
        if (header != nullptr && header->isVisible()) {
            AddBoxes(header, boxes);
        }
    }
    if (frame->GetWifiIcon() != nullptr && frame->GetWifiIcon()->isVisible()) {
        AddBox(frame->GetWifiIcon(), boxes);
    }
    return boxes;
}
