#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture;

// A picture on a node. Its content size is the image's pixel size divided by the content scale
// factor; mirroring comes from a negative scale. Colour and opacity modulate the picture.
class Sprite : public Node {
public:
    // An empty sprite, drawing nothing until it gets a texture.
    static Sprite* create();
    // nullptr when the image cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);

    Sprite();
    ~Sprite() override;

    // Shows another image; false and no change when it cannot be loaded.
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Texture* m_texture = nullptr;
};

} // namespace engine
