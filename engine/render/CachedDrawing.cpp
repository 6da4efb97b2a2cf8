#include "engine/render/CachedDrawing.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace engine {

namespace {

// Shown at a scale this close to the picture's, and this many pixels from its place, the picture is
// drawn as it is.
constexpr float kScaleTolerance = 1e-4f;
constexpr float kPhaseTolerance = 1e-3f;

} // namespace

CachedDrawing* CachedDrawing::create(const Size& size) {
    CachedDrawing* node = createAutoreleased<CachedDrawing>();
    node->setContentSize(size);
    return node;
}

CachedDrawing::~CachedDrawing() {
    if (m_picture != nullptr) {
        m_picture->release();
    }
}

void CachedDrawing::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    const AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    const Renderer::PixelPlacement placement = renderer.pixelPlacementOf(nodeToWorld);
    const Vec2& scale = placement.scale;
    const Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    const Size& size = getContentSize();
    if (scale.x <= 0.0f || scale.y <= 0.0f || size.width <= 0.0f || size.height <= 0.0f || tint.a == 0) {
        return;
    }
    // The children drew with the colours cascaded onto them, so a new tint is a new picture; moved by
    // a fraction of a pixel, their edges fall on other pixels.
    if (m_stale || std::fabs(scale.x - m_drawn.scale.x) > kScaleTolerance * scale.x ||
        std::fabs(scale.y - m_drawn.scale.y) > kScaleTolerance * scale.y ||
        std::fabs(placement.phase.x - m_drawn.phase.x) > kPhaseTolerance ||
        std::fabs(placement.phase.y - m_drawn.phase.y) > kPhaseTolerance || !(tint == m_drawnTint)) {
        drawPicture(renderer, placement);
        m_drawn = placement;
        m_drawnTint = tint;
    }
    if (m_picture == nullptr) {
        drawTree(renderer, nodeToWorld);
        return;
    }
    renderer.drawTextureUnscaled(m_picture, nodeToWorld, Color4B::WHITE);
}

void CachedDrawing::drawPicture(Renderer& renderer, const Renderer::PixelPlacement& placement) {
    // Whole pixels enough for the area from where it starts; a sliver of rounding error adds no row.
    const Size& size = getContentSize();
    const int width =
        static_cast<int>(std::ceil(size.width * placement.scale.x + placement.phase.x - kPhaseTolerance));
    const int height =
        static_cast<int>(std::ceil(size.height * placement.scale.y + placement.phase.y - kPhaseTolerance));
    Texture* picture = renderer.drawIntoTexture(width, height, placement,
                                                [&] { drawTree(renderer, AffineTransform::IDENTITY); });
    if (picture != nullptr) {
        picture->retain();
        ++m_pictureDraws;
    }
    if (m_picture != nullptr) {
        m_picture->release();
    }
    m_picture = picture;
    m_stale = false;
}

} // namespace engine
