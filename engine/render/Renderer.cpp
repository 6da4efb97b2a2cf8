/*
 * Draws textures, triangles and lines through SDL, taking node transforms in design units with y
 * up. readFrameGeometry derives m_view, which toPixels appends to a node's transform to reach
 * pixel rows running down. A frame runs from beginFrame, which refreshes that geometry and clears,
 * through the draw calls to endFrame, which presents. Textured draws end in copy where the axes
 * stay straight and in geometry otherwise, and both report to the optional log. drawIntoTexture
 * borrows the same path by swapping the view, target size and log for the length of a callback.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DrawCallLog.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unistd.h>

namespace engine {

namespace {

constexpr float kAxisEpsilon = 1e-5f;

// Clamping first keeps the cast in range for colours outside 0 to 1; 0.5 gives 127.5 and rounds to
// 128.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_FPoint toPoint(const Vec2& p) {
    return SDL_FPoint{p.x, p.y};
}

// A node scaled to zero on an axis covers no area; SDL would still plot its lines as dots.
bool isFlat(const AffineTransform& m) {
    return std::fabs(m.determinant()) < 1e-9f;
}

// Neither turned nor mirrored (pixel rows run down, design y up).
bool isUpright(const AffineTransform& m) {
    // m_view negates y, so an unmirrored node arrives here with a negative d.
    return m.a > 0.0f && m.d < 0.0f && std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon;
}

// A whole opaque picture drawn at full opacity covers what is below: copying it needs no blending.
SDL_BlendMode copyBlendMode(const Texture& texture, const Color4B& colour) {
    return texture.isOpaque() && colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// A plain copy at one picture pixel per frame pixel needs only the picture's visible part: the
// transparent margin would blend to nothing. The software renderer truncates a target to whole pixels,
// so the part goes at the truncated corner plus its offset. Scaled copies keep the whole picture, as
// their filtering reads across the margin, and so do mirrored ones, which that renderer places by
// another rounding. False when nothing is visible.
bool trimToVisible(const Texture::PixelBounds& visible, int width, int height, int flip, SDL_Rect& source,
                   SDL_FRect& target) {
    if (visible.width == 0 || visible.height == 0) {
        return false;
    }
    if (flip != SDL_FLIP_NONE || static_cast<int>(target.w) != width ||
        static_cast<int>(target.h) != height || (visible.width == width && visible.height == height)) {
        return true;
    }
    source = SDL_Rect{visible.x, visible.y, visible.width, visible.height};
    // A 10 by 10 picture whose visible part is 4 by 5 at (2, 3), aimed at (7.6, 5.2), is drawn
    // from that part to (9, 8).
    target = SDL_FRect{static_cast<float>(static_cast<int>(target.x) + visible.x),
                       static_cast<float>(static_cast<int>(target.y) + visible.y),
                       static_cast<float>(visible.width), static_cast<float>(visible.height)};
    return true;
}

// The whole-pixel size the software renderer gives a target (it truncates, and draws at least a pixel).
int wholePixels(float length) {
    return std::max(1, static_cast<int>(length));
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : m_renderer(renderer), m_scaledCopies(renderer) {
    readFrameGeometry();
}

// The SDL renderer is not destroyed here. It must still exist at this point, because device
// textures are released through it.
Renderer::~Renderer() {
    m_scaledCopies.clear();
    Texture::releaseDeviceTextures(m_renderer);
}

void Renderer::setScaledCopiesKept(bool kept) {
    m_keepsScaledCopies = kept;
    if (!kept) {
        m_scaledCopies.clear();
    }
}

void Renderer::readFrameGeometry() {
    const Size design = Director::getInstance()->getDesignResolutionSize();
    // An empty design size is ignored and the previous one kept, since the height is a divisor
    // below.
    if (design.width > 0.0f && design.height > 0.0f) {
        m_design = design;
    }
    if (m_renderer == nullptr || SDL_GetRendererOutputSize(m_renderer, &m_frameWidth, &m_frameHeight) != 0) {
        m_frameWidth = 0;
        m_frameHeight = 0;
    }
    // Height alone sets the scale: 1080 pixels over a design height of 720 give 1.5, and the width
    // only decides how much is seen at the sides. Without a readable output size the scale falls
    // back to 1.
    m_scale = m_frameHeight > 0 ? static_cast<float>(m_frameHeight) / m_design.height : 1.0f;
    // With bars the picture area replaces the whole output in all three values. Pixel coordinates
    // then count from that area's corner, matching the SDL viewport set by applyViewport.
    if (m_fit && m_fit->hasBars()) {
        const ViewportFit::PixelRect area = m_fit->getPixelViewport();
        m_frameWidth = area.width;
        m_frameHeight = area.height;
        m_scale = m_fit->getScale();
    }
    // Flips y: at scale 1.5 and 1080 rows, design y 0 lands on row 1080 and design y 720 on row 0.
    m_view = AffineTransform(m_scale, 0.0f, 0.0f, -m_scale, 0.0f, static_cast<float>(m_frameHeight));
    m_targetWidth = m_frameWidth;
    m_targetHeight = m_frameHeight;
}

// Recomputes the geometry at once, so designToPixel answers for the new fit straight away. SDL's
// own viewport follows at the next beginFrame.
void Renderer::setViewport(const ViewportFit& fit) {
    m_fit = fit;
    readFrameGeometry();
}

void Renderer::applyViewport() {
    const bool narrow = m_fit && m_fit->hasBars();
    if (narrow) {
        // Set every frame: SDL widens the viewport again whenever the window changes size.
        const ViewportFit::PixelRect area = m_fit->getPixelViewport();
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_RenderSetViewport(m_renderer, &rect);
    } else if (m_viewportNarrowed) {
        SDL_RenderSetViewport(m_renderer, nullptr);
    }
    // Remembered so that the full viewport is restored once after bars disappear, and so that
    // readPixels knows to widen it for its read.
    m_viewportNarrowed = narrow;
}

void Renderer::clearWithBars(const Color4B& clearColour) {
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, m_barColour.r, m_barColour.g, m_barColour.b, m_barColour.a);
    // SDL_RenderClear ignores the viewport and paints the whole output, so it lays down the bars.
    // The filled rectangle after applyViewport respects the viewport and covers just the picture
    // area; swapping the two would wipe out the picture's background.
    SDL_RenderClear(m_renderer);
    applyViewport();
    SDL_SetRenderDrawColor(m_renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    SDL_RenderFillRect(m_renderer, nullptr);
}

// Gives pixels of the whole output, bars included. With scale 1.5, a 1080 row area and a left bar
// of 100 pixels, design (10, 20) becomes (15, 1050) and then (115, 1050).
Vec2 Renderer::designToPixel(const Vec2& designPoint) const {
    const Vec2 inFrame(designPoint.x * m_scale, static_cast<float>(m_frameHeight) - designPoint.y * m_scale);
    if (!m_fit || !m_fit->hasBars()) {
        return inFrame;
    }
    const ViewportFit::PixelRect area = m_fit->getPixelViewport();
    return Vec2(inFrame.x + static_cast<float>(area.x), inFrame.y + static_cast<float>(area.y));
}

Renderer::PixelPlacement Renderer::pixelPlacementOf(const AffineTransform& nodeToWorld) const {
    const AffineTransform m = toPixels(nodeToWorld);
    if (isFlat(m)) {
        return {};
    }
    // The lengths of the transformed unit axes are the pixels per node unit, whatever the
    // rotation.
    PixelPlacement placement{Vec2(std::hypot(m.a, m.b), std::hypot(m.c, m.d)), Vec2::ZERO};
    if (isUpright(m)) {
        // The part of a pixel by which the origin lies right of a whole column and above a whole
        // row: an origin at (10.25, 50.25) gives (0.25, 0.75). drawTextureUnscaled rounds the same
        // way, so a picture drawn with this phase lands where direct drawing would have put it.
        placement.phase = Vec2(m.tx - std::floor(m.tx), std::ceil(m.ty) - m.ty);
    }
    return placement;
}

AffineTransform Renderer::toPixels(const AffineTransform& nodeToWorld) const {
    return nodeToWorld.then(m_view);
}

// Compares the bounding box of the corners, so a turned quad near a frame corner may pass although
// it is outside. Touching an edge counts as on the frame. Needs at least one corner.
bool Renderer::isOffFrame(const Vec2* corners, int count) const {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    return maxX < 0.0f || maxY < 0.0f || minX > static_cast<float>(m_targetWidth) ||
           minY > static_cast<float>(m_targetHeight);
}

void Renderer::setTextPass(TextPass pass) {
    m_textPass = pass;
    // Only entering the mask pass empties the list; switching to another pass leaves the collected
    // masks in place.
    if (pass == TextPass::Masks) {
        m_textMasks.clear();
    }
}

Color3B Renderer::addTextMask(const Node& label, const Size& size, const AffineTransform& nodeToWorld) {
    const Rect box = toPixels(nodeToWorld).apply(Rect(0.0f, 0.0f, size.width, size.height));
    // In the pixels readPixels gives: the whole output, bars included.
    int x = 0;
    int y = 0;
    if (m_fit && m_fit->hasBars()) {
        const ViewportFit::PixelRect area = m_fit->getPixelViewport();
        x = area.x;
        y = area.y;
    }
    // Rounded outwards so that partly covered pixels belong to the mask: 10.4 to 20.2 becomes 10
    // to 21.
    return m_textMasks.add(label, x + static_cast<int>(std::floor(box.getMinX())),
                           y + static_cast<int>(std::floor(box.getMinY())),
                           x + static_cast<int>(std::ceil(box.getMaxX())),
                           y + static_cast<int>(std::ceil(box.getMaxY())));
}

void Renderer::beginFrame(const Color4B& clearColour) {
    // Read again for each frame, so a changed output or design size takes effect here.
    readFrameGeometry();
    // The fill in clearWithBars obeys the blend mode, so blending is off while clearing; a
    // translucent clear colour must replace the old frame rather than mix with it.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    if (m_fit && m_fit->hasBars()) {
        clearWithBars(clearColour);
    } else {
        applyViewport();
        SDL_SetRenderDrawColor(m_renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
        SDL_RenderClear(m_renderer);
    }
    // Lines and untextured triangles take their blending from this renderer setting, unlike
    // textures, which carry their own mode.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (m_log != nullptr) {
        DrawCallLog::Call call;
        call.kind = DrawCallLog::Kind::Clear;
        call.colour = SDL_Color{clearColour.r, clearColour.g, clearColour.b, clearColour.a};
        m_log->add(call);
    }
}

void Renderer::endFrame() {
    SDL_RenderPresent(m_renderer);
    m_scaledCopies.endFrame();
    if (m_log != nullptr) {
        DrawCallLog::Call call;
        call.kind = DrawCallLog::Kind::Present;
        m_log->add(call);
    }
}

// Runs the callback's drawing against a temporary target and returns the result as a Texture with
// straight alpha, or nullptr on failure. The placement should come from pixelPlacementOf if the
// picture is to match a node's place on the frame. The callback draws in node units with the
// origin at the bottom left.
Texture* Renderer::drawIntoTexture(int width, int height, const PixelPlacement& placement,
                                   const std::function<void()>& draw) {
    if (m_renderer == nullptr || width <= 0 || height <= 0 || placement.scale.x <= 0.0f ||
        placement.scale.y <= 0.0f || SDL_RenderTargetSupported(m_renderer) != SDL_TRUE) {
        return nullptr;
    }
    SDL_Texture* target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) {
        return nullptr;
    }
    // The current target is remembered rather than assumed to be the window, so a call made while
    // drawing into another texture returns to that one.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, target) != 0) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // Everything replaced below is restored before returning, since later draws in the same frame
    // depend on it.
    const AffineTransform frameView = m_view;
    const int frameTargetWidth = m_targetWidth;
    const int frameTargetHeight = m_targetHeight;
    DrawCallLog* log = m_log;
    // Same flip as the frame's view, but shifted by the phase: right by phase.x and up from the
    // bottom edge by phase.y.
    m_view = AffineTransform(placement.scale.x, 0.0f, 0.0f, -placement.scale.y, placement.phase.x,
                             static_cast<float>(height) - placement.phase.y);
    m_targetWidth = width;
    m_targetHeight = height;
    // These calls go to a texture that is destroyed at the end, so they stay out of the frame's
    // log.
    m_log = nullptr;
    draw();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // Must happen before the old target is set again, as SDL reads from the current one. RGBA32
    // means bytes in the order red, green, blue, alpha on any machine.
    const bool read =
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    if (!read) {
        std::fprintf(stderr, "Renderer: cannot read a picture drawn into back: %s\n", SDL_GetError());
    }
    m_view = frameView;
    m_targetWidth = frameTargetWidth;
    m_targetHeight = frameTargetHeight;
    m_log = log;
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_DestroyTexture(target);
    if (!read) {
        return nullptr;
    }
    // Blending onto transparent black leaves every colour multiplied by its coverage; divided out, the
    // picture blends onto a frame as its drawing would have.
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Alpha 0 would divide by zero and 255 changes nothing. A colour of 200 at alpha 128 was
        // stored as 100 and comes back as (25500 + 64) / 128 = 199. Rounding can push a result
        // past 255, hence the limit.
        if (alpha != 0 && alpha != 255) {
            for (std::size_t channel = i; channel < i + 3; ++channel) {
                rgba[channel] =
                    static_cast<std::uint8_t>(std::min(255u, (rgba[channel] * 255u + alpha / 2) / alpha));
            }
        }
    }
    return Texture::createWithPixels(std::move(rgba), width, height);
}

// The last step of the straight and quarter turn paths. device may be a scaled copy instead of the
// picture's own texture, so the log receives both. The angle is in degrees, clockwise about the
// target's centre.
void Renderer::copy(const Texture& picture, SDL_Texture* device, const SDL_Rect& source,
                    const SDL_FRect& target, double angle, int flip, const Color4B& colour,
                    SDL_BlendMode blend) {
    // Modulation and blend mode stay on an SDL texture between calls, so they are set anew for
    // each copy.
    SDL_SetTextureColorMod(device, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(device, colour.a);
    SDL_SetTextureBlendMode(device, blend);
    const auto sdlFlip = static_cast<SDL_RendererFlip>(flip);
    const bool plain = flip == SDL_FLIP_NONE && angle == 0.0;
    if (plain) {
        // The plain copy skips the intermediate surface the software renderer makes for CopyEx.
        SDL_RenderCopyF(m_renderer, device, &source, &target);
    } else {
        SDL_RenderCopyExF(m_renderer, device, &source, &target, angle, nullptr, sdlFlip);
    }
    if (m_log != nullptr) {
        DrawCallLog::Call call;
        call.kind = plain ? DrawCallLog::Kind::Copy : DrawCallLog::Kind::CopyEx;
        call.texture = device;
        call.picture = const_cast<Texture&>(picture).getDeviceTexture(m_renderer);
        call.pictureRect = SDL_Rect{0, 0, picture.getPixelWidth(), picture.getPixelHeight()};
        call.source = source;
        call.target = target;
        call.angle = angle;
        call.flip = sdlFlip;
        call.colour = SDL_Color{colour.r, colour.g, colour.b, colour.a};
        call.blend = blend;
        m_log->add(call);
    }
}

void Renderer::geometry(SDL_Texture* device) {
    // Drops vertices left over after the last whole triangle: 7 become 6. The caller has filled
    // m_vertices with pixel positions, and a null device means a plain colour fill.
    const int count = static_cast<int>(m_vertices.size() / 3 * 3);
    SDL_RenderGeometry(m_renderer, device, m_vertices.data(), count, nullptr, 0);
    if (m_log != nullptr) {
        DrawCallLog::Call call;
        call.kind = DrawCallLog::Kind::Geometry;
        call.texture = device;
        call.blend = SDL_BLENDMODE_BLEND;
        m_log->add(call, m_vertices.data(), static_cast<std::size_t>(count));
    }
}

// Stretches the whole texture over a size in node units, with the node's origin at the bottom
// left. The transform picks one of three routes: a straight copy, a copy turned by 90 degrees, or
// two triangles for other angles and skews.
void Renderer::drawTexture(Texture* texture, const Size& size, const AffineTransform& nodeToWorld,
                           const Color4B& colour) {
    if (texture == nullptr || colour.a == 0 || size.width == 0.0f || size.height == 0.0f) {
        return;
    }
    const AffineTransform m = toPixels(nodeToWorld);
    if (isFlat(m)) {
        return;
    }
    const Vec2 corners[4] = {m.apply(Vec2(0.0f, 0.0f)), m.apply(Vec2(size.width, 0.0f)),
                             m.apply(Vec2(size.width, size.height)), m.apply(Vec2(0.0f, size.height))};
    if (isOffFrame(corners, 4)) {
        return;
    }
    SDL_Texture* device = texture->getDeviceTexture(m_renderer);
    if (device == nullptr) {
        return;
    }
    if (std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon) {
        // Unrotated quads take SDL's copy path, much faster than triangles on the software renderer.
        const float width = m.a * size.width;
        const float height = m.d * size.height;
        // The origin may be any corner of the rectangle, depending on the signs. With a = 1.5, d =
        // -1.5, size 100 by 40 and origin (30, 600), the extents are 150 and -60 and the target is
        // (30, 540, 150, 60).
        const SDL_FRect target{std::min(m.tx, m.tx + width), std::min(m.ty, m.ty + height), std::fabs(width),
                               std::fabs(height)};
        int flip = SDL_FLIP_NONE;
        if (width < 0.0f) {
            flip |= SDL_FLIP_HORIZONTAL;
        }
        // An upright picture has a negative height here because pixel rows run down, so a positive
        // one means mirrored.
        if (height > 0.0f) {
            flip |= SDL_FLIP_VERTICAL;
        }
        SDL_Texture* drawn = device;
        Texture::PixelBounds visible = texture->getVisibleBounds();
        int pixelWidth = texture->getPixelWidth();
        int pixelHeight = texture->getPixelHeight();
        const int targetWidth = wholePixels(target.w);
        const int targetHeight = wholePixels(target.h);
        if (m_keepsScaledCopies && flip == SDL_FLIP_NONE &&
            (targetWidth != pixelWidth || targetHeight != pixelHeight)) {
            // A scaled draw: the stretched copy of an earlier frame, one to one, and trimmed like any other.
            bool made = false;
            // If the cache has no copy to give, the values set above still hold and SDL stretches
            // the original. made is true only when the stretch happened in this call, so the log
            // shows it once, ahead of the copy that uses it.
            if (const ScaledCopyCache::Copy* scaled =
                    m_scaledCopies.find(*texture, device, targetWidth, targetHeight, made)) {
                if (made && m_log != nullptr) {
                    DrawCallLog::Call stretch;
                    stretch.kind = DrawCallLog::Kind::Stretch;
                    stretch.texture = device;
                    stretch.into = scaled->device;
                    stretch.source = SDL_Rect{0, 0, pixelWidth, pixelHeight};
                    stretch.target = SDL_FRect{0.0f, 0.0f, static_cast<float>(targetWidth),
                                               static_cast<float>(targetHeight)};
                    m_log->add(stretch);
                }
                drawn = scaled->device;
                // From here the scaled copy stands in for the picture, so its own bounds and size
                // must go into the trimming; the original's would cut the wrong part.
                visible = scaled->visible;
                pixelWidth = targetWidth;
                pixelHeight = targetHeight;
            }
        }
        SDL_Rect source{0, 0, pixelWidth, pixelHeight};
        SDL_FRect placed = target;
        if (!trimToVisible(visible, pixelWidth, pixelHeight, flip, source, placed)) {
            return;
        }
        copy(*texture, drawn, source, placed, 0.0, flip, colour, copyBlendMode(*texture, colour));
        return;
    }
    if (std::fabs(m.a) < kAxisEpsilon && std::fabs(m.d) < kAxisEpsilon) {
        // A quarter turn: SDL's software renderer mistakes such triangles for an unrotated copy,
        // so it is drawn as a copy turned by 90 degrees, mirrored where the axes say so.
        const Vec2 centre = m.apply(Vec2(size.width * 0.5f, size.height * 0.5f));
        // The target is given as it lies before the turn, so its width follows the node's x axis
        // although that axis ends up vertical. At scale 1.5 a 100 by 40 node gives a 150 by 60
        // target, which covers 60 by 150 pixels once turned about the centre.
        const float width = std::fabs(m.b * size.width);
        const float height = std::fabs(m.c * size.height);
        const SDL_FRect target{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
        int flip = SDL_FLIP_NONE;
        // After a clockwise quarter turn the picture's right points down and its top points right,
        // which fits positive b and c. A negative value means that axis is mirrored.
        if (m.b < 0.0f) {
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (m.c < 0.0f) {
            flip |= SDL_FLIP_VERTICAL;
        }
        const SDL_Rect whole{0, 0, texture->getPixelWidth(), texture->getPixelHeight()};
        copy(*texture, device, whole, target, 90.0, flip, colour, copyBlendMode(*texture, colour));
        return;
    }
    const TexturedVertex quad[] = {
        {Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f)},
        {Vec2(size.width, 0.0f), Vec2(1.0f, 1.0f)},
        {Vec2(size.width, size.height), Vec2(1.0f, 0.0f)},
        {Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f)},
        {Vec2(size.width, size.height), Vec2(1.0f, 0.0f)},
        {Vec2(0.0f, size.height), Vec2(0.0f, 0.0f)},
    };
    drawTexturedVertices(texture, quad, std::size(quad), nodeToWorld, colour);
}

// Draws one picture pixel per frame pixel whatever the node's scale, for pictures already made at
// frame size. Upright ones snap to whole pixels and stay sharp.
void Renderer::drawTextureUnscaled(Texture* texture, const AffineTransform& nodeToWorld,
                                   const Color4B& colour) {
    if (texture == nullptr || colour.a == 0) {
        return;
    }
    const AffineTransform m = toPixels(nodeToWorld);
    const int width = texture->getPixelWidth();
    const int height = texture->getPixelHeight();
    if (!isUpright(m)) {
        const Vec2 scale = pixelPlacementOf(nodeToWorld).scale;
        if (scale.x > 0.0f && scale.y > 0.0f) {
            // Dividing by the scale cancels it in the transform: 80 pixels at scale 2 become 40
            // units, which cover 80 pixels again. Rotation and mirroring are kept.
            drawTexture(texture,
                        Size(static_cast<float>(width) / scale.x, static_cast<float>(height) / scale.y),
                        nodeToWorld, colour);
        }
        return;
    }
    // Left rounds down and bottom rounds up, the counterpart of the phase in pixelPlacementOf. An
    // origin row of 50.25 with a height of 20 gives rows 31 to 51.
    const float left = std::floor(m.tx);
    const float bottom = std::ceil(m.ty);
    // Two opposite corners are enough to bound an upright rectangle.
    const Vec2 corners[2] = {Vec2(left, bottom - static_cast<float>(height)),
                             Vec2(left + static_cast<float>(width), bottom)};
    SDL_Texture* device = texture->getDeviceTexture(m_renderer);
    if (isOffFrame(corners, 2) || device == nullptr) {
        return;
    }
    SDL_Rect source{0, 0, width, height};
    SDL_FRect target{left, bottom - static_cast<float>(height), static_cast<float>(width),
                     static_cast<float>(height)};
    if (!trimToVisible(texture->getVisibleBounds(), width, height, SDL_FLIP_NONE, source, target)) {
        return;
    }
    copy(*texture, device, source, target, 0.0, SDL_FLIP_NONE, colour, copyBlendMode(*texture, colour));
}

void Renderer::drawTexturedTriangles(Texture* texture, const std::vector<TexturedVertex>& vertices,
                                     const AffineTransform& nodeToWorld, const Color4B& colour) {
    drawTexturedVertices(texture, vertices.data(), vertices.size(), nodeToWorld, colour);
}

void Renderer::drawTexturedVertices(Texture* texture, const TexturedVertex* vertices, std::size_t count,
                                    const AffineTransform& nodeToWorld, const Color4B& colour) {
    if (texture == nullptr || colour.a == 0 || count < 3) {
        return;
    }
    SDL_Texture* device = texture->getDeviceTexture(m_renderer);
    if (device == nullptr) {
        return;
    }
    const AffineTransform m = toPixels(nodeToWorld);
    if (isFlat(m)) {
        return;
    }
    const SDL_Color tint{colour.r, colour.g, colour.b, colour.a};
    // The buffer is a member reused by the triangle and line draws, so it is emptied before
    // filling.
    m_vertices.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const TexturedVertex& vertex = vertices[i];
        m_vertices.push_back(SDL_Vertex{toPoint(m.apply(vertex.position)), tint,
                                        SDL_FPoint{vertex.texCoord.x, vertex.texCoord.y}});
    }
    // Vertex colours carry the tint here; a modulation left over from the copy path must not apply twice.
    SDL_SetTextureColorMod(device, 255, 255, 255);
    SDL_SetTextureAlphaMod(device, 255);
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    geometry(device);
}

void Renderer::drawTriangles(const std::vector<Vec2>& vertices, const Color4F& colour,
                             const AffineTransform& nodeToWorld) {
    if (vertices.size() < 3 || colour.a <= 0.0f) {
        return;
    }
    const AffineTransform m = toPixels(nodeToWorld);
    if (isFlat(m)) {
        return;
    }
    const SDL_Color fill{toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
    m_vertices.clear();
    for (const Vec2& vertex : vertices) {
        m_vertices.push_back(SDL_Vertex{toPoint(m.apply(vertex)), fill, SDL_FPoint{0.0f, 0.0f}});
    }
    // Without a texture SDL ignores the texture coordinates, so zeros suffice.
    geometry(nullptr);
}

void Renderer::drawLines(const std::vector<Vec2>& points, const Color4F& colour,
                         const AffineTransform& nodeToWorld) {
    if (points.size() < 2 || colour.a <= 0.0f) {
        return;
    }
    const AffineTransform m = toPixels(nodeToWorld);
    if (isFlat(m)) {
        return;
    }
    const SDL_Color ink{toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
    SDL_SetRenderDrawColor(m_renderer, ink.r, ink.g, ink.b, ink.a);
    m_vertices.clear();
    // Points are taken in pairs as separate segments, not as a connected path; with 5 points, two
    // lines are drawn and the last point is ignored.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const Vec2 from = m.apply(points[i]);
        const Vec2 to = m.apply(points[i + 1]);
        SDL_RenderDrawLineF(m_renderer, from.x, from.y, to.x, to.y);
        // SDL has drawn the line already; the vertices are collected for the log alone.
        if (m_log != nullptr) {
            m_vertices.push_back(SDL_Vertex{toPoint(from), ink, SDL_FPoint{0.0f, 0.0f}});
            m_vertices.push_back(SDL_Vertex{toPoint(to), ink, SDL_FPoint{0.0f, 0.0f}});
        }
    }
    if (m_log != nullptr) {
        DrawCallLog::Call call;
        call.kind = DrawCallLog::Kind::Lines;
        call.colour = ink;
        call.blend = SDL_BLENDMODE_BLEND;
        m_log->add(call, m_vertices.data(), m_vertices.size());
    }
}

// Fills rgba with tightly packed rows, top row first, for the whole output. On failure the
// arguments may already have been overwritten.
bool Renderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (m_renderer == nullptr || SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        return false;
    }
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // SDL reads the viewport's part only; the whole output holds the bars too.
    SDL_Rect narrowed{};
    if (m_viewportNarrowed) {
        SDL_RenderGetViewport(m_renderer, &narrowed);
        SDL_RenderSetViewport(m_renderer, nullptr);
    }
    const bool read =
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    // Restored before the result is checked, so a failed read does not leave later draws with the
    // wide viewport.
    if (m_viewportNarrowed) {
        SDL_RenderSetViewport(m_renderer, &narrowed);
    }
    if (!read) {
        std::fprintf(stderr, "Renderer: cannot read the frame back: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

bool Renderer::saveScreenshot(const std::string& path) const {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!readPixels(rgba, width, height)) {
        return false;
    }
    // The surface borrows the pixels instead of copying them, so rgba must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        std::fprintf(stderr, "Renderer: cannot prepare screenshot \"%s\": %s\n", path.c_str(),
                     SDL_GetError());
        return false;
    }
    // Written beside the final path and then renamed, so a failed write leaves an earlier
    // screenshot intact. The process id keeps two running programs from sharing one temporary
    // file.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    const bool written = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    // SDL knows why the picture could not be written, the system why the rename failed.
    const char* failure = nullptr;
    if (!written) {
        failure = SDL_GetError();
    } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = std::strerror(errno);
    }
    if (failure != nullptr) {
        std::fprintf(stderr, "Renderer: cannot write screenshot \"%s\": %s\n", path.c_str(), failure);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
