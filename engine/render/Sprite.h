#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture;

// A picture on a node. Its content size is the image's pixel size divided by the content scale
// factor; mirroring comes from a negative scale. Colour and opacity modulate the picture.
// A sprite with slice margins may be given another content size: the margins keep their drawn size
// (rounded corners stay round), the edges stretch along their side and the middle both ways.
class Sprite : public Node {
public:
    // Distances from the picture's edges, in design units.
    struct SliceMargins {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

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
    // The picture's own size in design units; zero without a texture.
    Size getPictureSize() const;

    void setSliceMargins(const SliceMargins& margins) { m_sliceMargins = margins; }
    const SliceMargins& getSliceMargins() const { return m_sliceMargins; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    bool isSliced() const;
    void drawSliced(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& colour);

    Texture* m_texture = nullptr;
    SliceMargins m_sliceMargins;
};

} // namespace engine
