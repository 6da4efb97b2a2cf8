/*
 * Places the characters of a result screen in its bottom corners and works out the space left
 * beside them. Add returns the sprites so that the caller can pass them to AreaBeside, together
 * with the area the message could otherwise fill.
 */
#include "driving/results/ResultCharacters.h"

#include "app/state/GOD.h"
#include "content/StoryData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <string>

namespace {

// The picture's centre half its scaled size in from the bottom edge and from its side.
engine::Sprite* AddInCorner(engine::Node* layer, const std::string& file, bool left) {
    engine::Sprite* character = SoundItemSupport::CreateSpriteOrEmpty(file);
    character->setName(file);
    const float scale = GOD::Instance()->displayScaleFactor;
    character->setScale(scale);
    // The content size leaves the scale out, so it is multiplied in wherever the position needs
    // the visible size.
    const engine::Size size = character->getContentSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float x =
        left ? origin.x + size.width * scale / 2 : origin.x + visible.width - size.width * scale / 2;
    character->setPosition(x, origin.y + size.height * scale / 2);
    layer->addChild(character, ResultCharacters::kZ);
    return character;
}

} // namespace

std::vector<engine::Sprite*> ResultCharacters::Add(engine::Node* layer, const StoryData* story, bool won) {
    // Package 0 and a missing story share the single character on the left; other packages get a
    // pair.
    if (story != nullptr && story->package != 0) {
        return {
            AddInCorner(layer,
                        won ? "Detektiv-Character Tom JUBEL.png" : "Detektiv-Character Tom ENTTAEUSCHT.png",
                        true),
            AddInCorner(layer,
                        won ? "Detektiv-Character Anna JUBEL.png" : "Detektiv-Character Anna ENTTAEUSCHT.png",
                        false)};
    }
    return {AddInCorner(layer,
                        won ? "Fun Park- Story2 - Character-  Direktor Emote - Win.png"
                            : "Fun Park- Story2 - Character- Direktor Emote - Loss.png",
                        true)};
}

// A character narrows the side of the area on which its middle lies. With an area from 0 to 1000
// and characters at 0 to 200 and 850 to 1000, the message gets 200 to 850. The boxes are in the
// coordinates of the characters' parent, so the area must be given in those too.
engine::Rect ResultCharacters::AreaBeside(const std::vector<engine::Sprite*>& characters,
                                          const engine::Rect& area) {
    float left = area.getMinX();
    float right = area.getMaxX();
    for (const engine::Sprite* character : characters) {
        const engine::Rect box = character->getBoundingBox();
        // A picture without width, or one that doesn't reach up into the area, takes nothing away
        // from it.
        if (box.size.width <= 0.0f || !box.intersectsRect(area)) {
            continue;
        }
        if (box.getMidX() < area.getMidX()) {
            left = std::max(left, box.getMaxX());
        } else {
            right = std::min(right, box.getMinX());
        }
    }
    // Characters that overlap in the middle would give a negative width, which becomes 0.
    return engine::Rect(left, area.getMinY(), std::max(0.0f, right - left), area.size.height);
}
