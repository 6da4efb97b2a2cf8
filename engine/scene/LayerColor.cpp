/*
 * Paints a rectangle in the node's own colour and opacity, which init copies from the
 * constructor's value.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    // init sets the full visible size, so the requested size has to be applied to the finished
    // layer.
    LayerColor* layer = create(color);
    if (layer != nullptr) {
        layer->setContentSize(Size(width, height));
    }
    return layer;
}

bool LayerColor::init() {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(m_initialColor.r, m_initialColor.g, m_initialColor.b));
    setOpacity(m_initialColor.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) {
        return;
    }
    const Size& size = getContentSize();
    // Two triangles share the diagonal from the origin to the far corner; the points are in node
    // space and nodeToWorld places them.
    const std::vector<Vec2> quad = {{0.0f, 0.0f}, {size.width, 0.0f},        {size.width, size.height},
                                    {0.0f, 0.0f}, {size.width, size.height}, {0.0f, size.height}};
    renderer.drawTriangles(quad, Color4F(getDisplayedColor(), opacity / 255.0f), nodeToWorld);
}

} // namespace engine
