/*
 * Helpers that the menu scenes call to build their buttons and rows, find positions on the screen
 * and change scenes. They keep no state of their own: sizes come from the Director at the time of
 * the call, so a result is only as fresh as that call. The scene moves wrap the new scene in a
 * fade before handing it to the Director.
 */
#include "menus/MenuFlowSupport.h"

#include "content/Localization.h"
#include "content/StoryData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/WorldNameSign.h"

namespace MenuFlowSupport {

MenuItemImageFontSound* CreateButton(const ButtonLook& look, const engine::MenuItem::Callback& callback) {
    const std::string text = look.localised ? Localization::Instance()->Localize(look.caption) : look.caption;
    MenuItemImageFontSound* item =
        MenuItemImageFontSound::create(text, look.fontSize, look.normalImage, look.selectedImage, callback,
                                       look.padding, look.textY, look.textX, look.fitText, true);
    if (item == nullptr) {
        return nullptr;
    }
    // The name is the untranslated caption, so it is the same in each language. A button without a
    // caption is named after its normal image.
    item->setName(look.caption.empty() ? look.normalImage : look.caption);
    if (look.whiteCaption) {
        item->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    }
    item->setScale(look.scale);
    return item;
}

std::vector<StoryData*> LinesOfWorld(const std::vector<std::unique_ptr<StoryData>>& lines,
                                     StoryPackage world) {
    std::vector<StoryData*> found;
    for (const auto& line : lines) {
        // Empty entries are skipped. The result borrows its pointers; the catalogue list still
        // owns the lines, so they must not be deleted or kept beyond it.
        if (line != nullptr && line->package == world) {
            found.push_back(line.get());
        }
    }
    return found;
}

engine::Menu* CreateCentredRow(const std::vector<engine::MenuItem*>& items, float padding) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(padding);
    menu->setPosition(VisibleCentre());
    return menu;
}

float NameSignBottom(const engine::Node* background) {
    constexpr float kSignBottomFromTop = WorldNameSign::kBottomFromTop;
    // Without a usable background, the edge is measured down from the top of the visible area
    // instead.
    if (background == nullptr || background->getContentSize().height <= 0.0f) {
        return VisibleOrigin().y + VisibleSize().height - kSignBottomFromTop;
    }
    const engine::Size size = background->getContentSize();
    // The sign's offset applies to a picture 768 high and grows with it: at a height of 1536 the
    // scale is 2 and the edge lies twice as far below the top.
    const float pictureScale = size.height / 768.0f;
    const engine::Vec2 edge(size.width / 2.0f, size.height - kSignBottomFromTop * pictureScale);
    return background->getNodeToWorldTransform().apply(edge).y;
}

engine::Vec2 VisibleOrigin() {
    return engine::Director::getInstance()->getVisibleOrigin();
}

engine::Size VisibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 VisibleCentre() {
    const engine::Vec2 origin = VisibleOrigin();
    const engine::Size visible = VisibleSize();
    // The origin is added because the visible area need not begin at 0: starting at x 100 and 1000
    // wide, its centre is at 600.
    return engine::Vec2(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
}

void PushScene(engine::Scene* scene) {
    if (scene != nullptr) {
        engine::Director::getInstance()->pushScene(engine::TransitionFade::create(kFadeSeconds, scene));
    }
}

void ReplaceScene(engine::Scene* scene) {
    if (scene != nullptr) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
    }
}

} // namespace MenuFlowSupport
