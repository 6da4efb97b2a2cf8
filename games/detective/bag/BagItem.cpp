/*
 * Changes a slot's background name together with its sprite, if it has one, and makes copies whose
 * sprite pointers stay null.
 */
#include "games/detective/bag/BagItem.h"

#include "engine/render/Sprite.h"

void BagItem::setBackgroundImage(const std::string& name) {
    backgroundImageName = name;
    if (slotSprite != nullptr) {
        slotSprite->setTexture(name);
    }
}

BagItem BagItem::CopyWithoutSprites() const {
    BagItem copy;
    copy.backgroundImageName = backgroundImageName;
    copy.bagData = bagData;
    return copy;
}
