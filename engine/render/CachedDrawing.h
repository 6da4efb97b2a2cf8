#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A node whose children are drawn once into a picture of their own and then shown as that picture,
// one picture pixel per frame pixel: for a still drawing that would cost the same geometry every
// frame. The picture is drawn anew after invalidate() (the owner calls it when a child changes), when
// the node is shown at another pixel size or a fraction of a pixel elsewhere, or in another colour or
// opacity. Where the device cannot
// draw into pictures, the children are drawn every frame as in any node. The content size is the
// area the picture covers; what children draw outside it is cut off.
class CachedDrawing : public Node {
public:
    static CachedDrawing* create(const Size& size);
    ~CachedDrawing() override;

    void invalidate() { m_stale = true; }
    // The picture last drawn; nullptr before the first frame.
    Texture* getPicture() const { return m_picture; }
    // How often the picture was drawn: a still drawing is drawn once.
    int getPictureDrawCount() const { return m_pictureDraws; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    void drawPicture(Renderer& renderer, const Renderer::PixelPlacement& placement);

    Texture* m_picture = nullptr;
    bool m_stale = true;
    int m_pictureDraws = 0;
    Renderer::PixelPlacement m_drawn;
    Color4B m_drawnTint;
};

} // namespace engine
