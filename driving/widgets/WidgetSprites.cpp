/*
 * Creates a sprite from a file, or an empty one when the name is empty or loading returns null.
 */
#include "driving/widgets/WidgetSprites.h"

engine::Sprite* WidgetSprites::Create(const std::string& file) {
    engine::Sprite* sprite = file.empty() ? nullptr : engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}
