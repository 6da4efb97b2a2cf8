#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; the node's colour and opacity are the fill, so tint and fade
// actions work on it.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    explicit LayerColor(const Color4B& color) : m_initialColor(color) {}
    bool init() override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Color4B m_initialColor;
};

} // namespace engine
