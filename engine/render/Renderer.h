#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/render/TextMasks.h"
#include "engine/render/TextPass.h"
#include "engine/render/ViewportFit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SDL_blendmode.h>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawCallLog;
class Node;
class Texture;

// A point of a textured triangle: position in the node's space, texture coordinates in [0, 1]
// from the image's top-left corner.
struct TexturedVertex {
    Vec2 position;
    Vec2 texCoord;
};

// Draws in design units on an SDL_Renderer. The design height always fills the frame height and
// the width follows the frame's aspect (fixed height), so one design unit is frame height / design
// height pixels on both axes and the visible origin is (0, 0). The frame is the whole output, or,
// once a viewport fit is set, the fitted design area, with bars drawn over the rest of the output.
// The renderer does not own the SDL_Renderer; destroy it before the SDL_Renderer, because it takes
// the device copies of all images made for it along.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return m_renderer; }

    // The design resolution comes from the Director and the output size in pixels from the
    // SDL_Renderer (or the fit's viewport), both read at construction and at every beginFrame.
    const Size& getDesignResolutionSize() const { return m_design; }
    int getFramePixelWidth() const { return m_frameWidth; }
    int getFramePixelHeight() const { return m_frameHeight; }
    float getPixelsPerDesignUnit() const { return m_scale; }
    // The output pixel (bars included) a design point is drawn at.
    Vec2 designToPixel(const Vec2& designPoint) const;

    // Where a node is drawn now, in frame pixels: pixels per unit along its own x and y axes (0 when
    // it is flat), and for an upright node how far its origin lies right of and above the pixel corner
    // drawTextureUnscaled puts a picture's bottom-left corner on (0 to 1 each; 0 when turned or mirrored).
    struct PixelPlacement {
        Vec2 scale;
        Vec2 phase;
    };
    PixelPlacement pixelPlacementOf(const AffineTransform& nodeToWorld) const;

    // While set, every SDL call the renderer issues is also appended to the log (not owned).
    void setDrawCallLog(DrawCallLog* log) { m_log = log; }
    // Scaled copies are drawn from stretched copies kept from frame to frame (on by default); off,
    // every scaled copy is stretched anew, which draws the same pixels more slowly.
    void setScaledCopiesKept(bool kept);

    // How labels draw from now on (Shown unless a readability check draws its passes); switching to
    // Masks starts a new list of masks.
    void setTextPass(TextPass pass);
    TextPass getTextPass() const { return m_textPass; }
    // In the Masks pass: registers a label about to draw its picture of the size through the
    // transform, and returns the colour its mask is to be drawn in.
    Color3B addTextMask(const Node& label, const Size& size, const AffineTransform& nodeToWorld);
    const TextMasks& getTextMasks() const { return m_textMasks; }

    // From the next frame on, draws into the fit's design area only (drawing outside it is clipped)
    // and fills the window around it with the bar colour.
    void setViewport(const ViewportFit& fit);
    void setBarColour(const Color4B& colour) { m_barColour = colour; }
    const Color4B& getBarColour() const { return m_barColour; }

    // Clears the frame to the colour (and the bars to theirs). A frame with bars issues SDL calls
    // that a DrawCallLog does not record: the log replays frames without bars.
    void beginFrame(const Color4B& clearColour = Color4B(0, 0, 0, 255));
    void endFrame();

    // Runs `draw` with its drawing going into a new picture of width x height pixels instead of the
    // frame: the space it draws in has its origin placement.phase pixels right of and above the
    // picture's bottom-left corner, y up, placement.scale pixels per unit. The picture is transparent
    // where nothing was drawn; nullptr when the device cannot draw into pictures, the frame then left
    // as it was. Not recorded in the draw-call log: a later frame draws the picture like any other.
    Texture* drawIntoTexture(int width, int height, const PixelPlacement& placement,
                             const std::function<void()>& draw);

    // The whole texture stretched over the local rectangle (0, 0)-(size), tinted by colour
    // (RGB multiply, alpha = opacity).
    void drawTexture(Texture* texture, const Size& size, const AffineTransform& nodeToWorld,
                     const Color4B& colour);
    // The whole texture at one picture pixel per frame pixel, its bottom-left corner on the pixel corner
    // at or left of and below the local origin, tinted like drawTexture: for pictures drawn where they
    // are shown (drawIntoTexture with pixelPlacementOf), which drawTexture could shift or stretch by a
    // fraction of a pixel. Turned or mirrored, it is drawn as drawTexture draws it at that scale.
    void drawTextureUnscaled(Texture* texture, const AffineTransform& nodeToWorld, const Color4B& colour);
    // A triangle list (three vertices per triangle) showing parts of the texture.
    void drawTexturedTriangles(Texture* texture, const std::vector<TexturedVertex>& vertices,
                               const AffineTransform& nodeToWorld, const Color4B& colour);
    // A filled triangle list in the node's space.
    void drawTriangles(const std::vector<Vec2>& vertices, const Color4F& colour,
                       const AffineTransform& nodeToWorld);

    // Hairlines one pixel wide, two points per segment, whatever the scale.
    void drawLines(const std::vector<Vec2>& points, const Color4F& colour,
                   const AffineTransform& nodeToWorld);

    // The whole output drawn so far (bars included) as RGBA rows from the top; false when SDL cannot
    // read it back.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    // A PNG of the frame drawn so far, written beside the target and renamed over it.
    bool saveScreenshot(const std::string& path) const;

private:
    void readFrameGeometry();
    // SDL's viewport for the fitted design area, or none for the whole output.
    void applyViewport();
    void clearWithBars(const Color4B& clearColour);
    AffineTransform toPixels(const AffineTransform& nodeToWorld) const;
    bool isOffFrame(const Vec2* corners, int count) const;
    void drawTexturedVertices(Texture* texture, const TexturedVertex* vertices, std::size_t count,
                              const AffineTransform& nodeToWorld, const Color4B& colour);
    void copy(const Texture& picture, SDL_Texture* device, const SDL_Rect& source, const SDL_FRect& target,
              double angle, int flip, const Color4B& colour, SDL_BlendMode blend);
    void geometry(SDL_Texture* device);

    SDL_Renderer* m_renderer;
    Size m_design{1024.0f, 768.0f};
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    float m_scale = 1.0f;
    std::optional<ViewportFit> m_fit;
    Color4B m_barColour{0, 0, 0, 255};
    // Whether SDL's viewport was narrowed to the design area, which readPixels and an end of the bars
    // have to undo.
    bool m_viewportNarrowed = false;
    // Design space (y up) to the pixels drawn into (y down): the frame's, or a picture's while one is drawn.
    AffineTransform m_view;
    // The pixels drawn into: the frame's size, or the picture's.
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    // Reused by every triangle draw, so that drawing a frame allocates no vertex lists.
    std::vector<SDL_Vertex> m_vertices;
    DrawCallLog* m_log = nullptr;
    ScaledCopyCache m_scaledCopies;
    bool m_keepsScaledCopies = true;
    TextPass m_textPass = TextPass::Shown;
    TextMasks m_textMasks;
};

} // namespace engine
