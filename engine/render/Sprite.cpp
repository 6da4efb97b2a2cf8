/*
 * Shows one texture on a node, either as a single stretched rectangle or, when slice margins are
 * set and the content size differs from the picture's, as a grid of up to nine textured
 * rectangles. The choice is made anew at every draw from the current size and margins. The sprite
 * holds one reference on its texture, taken when it is set and given back when it is replaced or
 * the sprite is destroyed. Setting a texture resets the content size to the picture's, so a custom
 * size has to be set afterwards.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

// The three spans of one axis: the near margin, the stretched middle and the far margin, shrunk
// together when the side is shorter than both margins.
std::array<float, 4> SliceLines(float length, float nearMargin, float farMargin) {
    const float margins = nearMargin + farMargin;
    const float shrink = margins > length && margins > 0.0f ? length / margins : 1.0f;
    return {0.0f, nearMargin * shrink, length - farMargin * shrink, length};
}

} // namespace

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
    // Retaining before releasing matters when the same texture is set again: releasing first could
    // drop its last reference.
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
    // Removing the texture leaves the content size as it was. Otherwise the size is read through
    // m_texture, which therefore has to be assigned first.
    if (texture != nullptr) {
        setContentSize(getPictureSize());
    }
}

Size Sprite::getPictureSize() const {
    if (m_texture == nullptr) {
        return Size::ZERO;
    }
    // An image 200 pixels wide at factor 2 is 100 units wide. The factor is read at each call,
    // while the content size stored by setTexture keeps the value of that moment.
    const float factor = Director::getInstance()->getContentScaleFactor();
    return Size(m_texture->getPixelWidth() / factor, m_texture->getPixelHeight() / factor);
}

bool Sprite::isSliced() const {
    const SliceMargins& m = m_sliceMargins;
    const bool hasMargins = m.left > 0.0f || m.top > 0.0f || m.right > 0.0f || m.bottom > 0.0f;
    // At the picture's own size the slices would land exactly where they lie in the picture, so
    // one plain rectangle shows the same. A change of either side alone is enough to slice.
    return hasMargins && m_texture != nullptr && !(getContentSize() == getPictureSize());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B colour(getDisplayedColor(), getDisplayedOpacity());
    if (isSliced()) {
        drawSliced(renderer, nodeToWorld, colour);
        return;
    }
    renderer.drawTexture(m_texture, getContentSize(), nodeToWorld, colour);
}

void Sprite::drawSliced(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& colour) {
    const Size size = getContentSize();
    const Size picture = getPictureSize();
    // Both sides are divisors for the texture coordinates below.
    if (picture.width <= 0.0f || picture.height <= 0.0f) {
        return;
    }
    const SliceMargins& m = m_sliceMargins;
    const std::array<float, 4> xs = SliceLines(size.width, m.left, m.right);
    // Node y runs up, so the bottom margin is the near one here.
    const std::array<float, 4> ys = SliceLines(size.height, m.bottom, m.top);
    // Texture coordinates run from the picture's top-left corner; node y runs up.
    const std::array<float, 4> us = {0.0f, m.left / picture.width, 1.0f - m.right / picture.width, 1.0f};
    // With a picture 100 high, a bottom margin of 20 and a top margin of 10, these are 1, 0.8, 0.1
    // and 0. The margins are used unshrunk, so corners on a too small sprite are scaled down
    // rather than cropped.
    const std::array<float, 4> vs = {1.0f, 1.0f - m.bottom / picture.height, m.top / picture.height, 0.0f};
    std::vector<TexturedVertex> vertices;
    vertices.reserve(9 * 6);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // A zero margin or a squeezed-out middle makes two lines coincide, and that row or
            // column adds no triangles.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            const TexturedVertex bottomLeft{Vec2(xs[column], ys[row]), Vec2(us[column], vs[row])};
            const TexturedVertex bottomRight{Vec2(xs[column + 1], ys[row]), Vec2(us[column + 1], vs[row])};
            const TexturedVertex topRight{Vec2(xs[column + 1], ys[row + 1]),
                                          Vec2(us[column + 1], vs[row + 1])};
            const TexturedVertex topLeft{Vec2(xs[column], ys[row + 1]), Vec2(us[column], vs[row + 1])};
            vertices.insert(vertices.end(),
                            {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
        }
    }
    renderer.drawTexturedTriangles(m_texture, vertices, nodeToWorld, colour);
}

} // namespace engine
