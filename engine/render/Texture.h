#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// An image in 8-bit RGBA with its pixel size. The device copy (SDL_Texture) is made lazily for the
// renderer that draws it, so images can be loaded before any renderer exists. Pictures read from a
// file drop their CPU pixels after upload and read the file again when pixel access is asked for;
// generated pictures (text) keep them.
class Texture : public Ref {
public:
    // A rectangle of whole pixels, counted from the top-left corner.
    struct PixelBounds {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Takes ownership of the surface, whatever its format; nullptr when the surface is null.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& sourcePath = std::string());
    // A generated picture: width x height pixels, 4 bytes each (R, G, B, A), rows from the top.
    static Texture* createWithPixels(std::vector<std::uint8_t> pixels, int width, int height);
    ~Texture() override;

    // New content for a generated picture; the device copy is refreshed on the next draw.
    void replacePixels(std::vector<std::uint8_t> pixels, int width, int height);

    int getPixelWidth() const { return m_pixelWidth; }
    // Every pixel fully opaque: drawn without blending, which the software renderer does far faster.
    bool isOpaque() const { return m_opaque; }
    int getPixelHeight() const { return m_pixelHeight; }
    // The smallest rectangle holding every pixel that is not fully transparent (empty when none is):
    // drawing only this part leaves the frame exactly as drawing the whole picture would.
    const PixelBounds& getVisibleBounds() const { return m_visible; }
    const std::string& getSourcePath() const { return m_sourcePath; }
    // Counts content changes, so that copies made from the picture know when they are out of date.
    std::uint32_t getContentVersion() const { return m_contentVersion; }

    // Tightly packed rows from the top, 4 bytes per pixel in the order R, G, B, A; empty when the
    // source file cannot be read again.
    const std::vector<std::uint8_t>& getPixelData();
    // One pixel from the top-left corner; transparent black outside the image.
    void getPixel(int x, int y, std::uint8_t rgba[4]);

    // The device texture for this renderer, uploaded on first use; nullptr when upload fails.
    SDL_Texture* getDeviceTexture(SDL_Renderer* renderer);
    // Called when a renderer goes away: device textures made for it are destroyed.
    static void releaseDeviceTextures(SDL_Renderer* renderer);

private:
    Texture(std::vector<std::uint8_t> pixels, int width, int height, std::string sourcePath);
    bool reloadPixels();
    void destroyDeviceTexture();
    static bool allOpaque(const std::vector<std::uint8_t>& rgba);
    static PixelBounds visibleBounds(const std::vector<std::uint8_t>& rgba, int width, int height);

    std::vector<std::uint8_t> m_pixels;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    std::string m_sourcePath;
    SDL_Texture* m_device = nullptr;
    SDL_Renderer* m_deviceOwner = nullptr;
    bool m_deviceStale = true;
    bool m_opaque = false;
    PixelBounds m_visible;
    std::uint32_t m_contentVersion = 0;
};

} // namespace engine
