#include "engine/render/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    return texture == nullptr ? nullptr : createWithTexture(texture);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite::~Sprite() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

bool Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    if (texture == nullptr) {
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
    if (texture != nullptr) {
        const float factor = Director::getInstance()->getContentScaleFactor();
        setContentSize(Size(texture->getPixelWidth() / factor, texture->getPixelHeight() / factor));
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.drawTexture(m_texture, getContentSize(), nodeToWorld,
                         Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace engine
