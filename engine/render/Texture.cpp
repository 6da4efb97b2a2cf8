/*
 * Keeps an image as RGBA bytes and uploads it to an SDL renderer the first time it is drawn there.
 * Both factories pass their pixels to the constructor, which measures opacity and visible bounds;
 * getDeviceTexture then creates, refreshes or replaces the device copy. Pictures with a source
 * path lose their CPU bytes after upload, so readers go through getPixelData, which may load the
 * file again. A shared set lists the textures that hold a device copy and must stay in step with
 * m_device, because releaseDeviceTextures finds its work there.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace engine {

namespace {

// Textures holding a device copy, so a renderer that goes away can take its copies with it.
std::unordered_set<Texture*>& texturesOnDevice() {
    static std::unordered_set<Texture*> textures;
    return textures;
}

// The caller keeps ownership of the surface. When the conversion fails, the output arguments are
// left as they were.
bool copyRgbaPixels(SDL_Surface* surface, std::vector<std::uint8_t>& pixels, int& width, int& height) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < height; ++row) {
        // SDL may pad its rows, so the pitch can exceed width * 4, and copying row by row drops
        // the padding. With width 3 and pitch 16, row 2 is read from byte 32 and written to byte
        // 24.
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& sourcePath) {
    if (surface == nullptr) {
        return nullptr;
    }
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    const bool converted = copyRgbaPixels(surface, pixels, width, height);
    // Freed before the result is checked, so the surface is gone on failure as well as on success.
    SDL_FreeSurface(surface);
    if (!converted) {
        std::fprintf(stderr, "Texture: cannot convert image \"%s\": %s\n", sourcePath.c_str(),
                     SDL_GetError());
        return nullptr;
    }
    auto* texture = new Texture(std::move(pixels), width, height, sourcePath);
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithPixels(std::vector<std::uint8_t> pixels, int width, int height) {
    // The byte count must match exactly, because later copies and uploads index by width and
    // height alone. A 2 x 3 picture needs 24 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        return nullptr;
    }
    auto* texture = new Texture(std::move(pixels), width, height, std::string());
    texture->autorelease();
    return texture;
}

Texture::Texture(std::vector<std::uint8_t> pixels, int width, int height, std::string sourcePath)
    : m_pixels(std::move(pixels)), m_pixelWidth(width), m_pixelHeight(height),
      m_sourcePath(std::move(sourcePath)) {
    m_opaque = allOpaque(m_pixels);
    m_visible = visibleBounds(m_pixels, width, height);
}

bool Texture::allOpaque(const std::vector<std::uint8_t>& rgba) {
    if (rgba.empty()) {
        return false;
    }
    // Alpha is the fourth byte of each pixel, so the scan visits bytes 3, 7, 11 and so on, and
    // stops at the first one below 255.
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 255) {
            return false;
        }
    }
    return true;
}

Texture::PixelBounds Texture::visibleBounds(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // The bounds start inverted, so the first visible pixel sets all four; right still at -1 after
    // the scan means that there was none.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                // Rows are visited downwards, so the latest hit is the lowest and needs no max.
                bottom = y;
            }
        }
    }
    if (right < 0) {
        return PixelBounds{};
    }
    // Both edges are inclusive, hence the + 1: visible columns 2 to 5 give x = 2 and width 4.
    return PixelBounds{left, top, right - left + 1, bottom - top + 1};
}

Texture::~Texture() {
    destroyDeviceTexture();
}

void Texture::replacePixels(std::vector<std::uint8_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        return;
    }
    // An SDL texture has a fixed size, so a new size needs a new one. At the same size the
    // existing one stays and m_deviceStale has it refilled.
    if (width != m_pixelWidth || height != m_pixelHeight) {
        destroyDeviceTexture();
    }
    m_pixels = std::move(pixels);
    m_pixelWidth = width;
    m_pixelHeight = height;
    m_opaque = allOpaque(m_pixels);
    m_visible = visibleBounds(m_pixels, width, height);
    m_deviceStale = true;
    ++m_contentVersion;
}

const std::vector<std::uint8_t>& Texture::getPixelData() {
    // Empty pixels with a source path mean they were dropped after upload. A failed reload leaves
    // them empty, so the next call tries the file again.
    if (m_pixels.empty() && !m_sourcePath.empty()) {
        reloadPixels();
    }
    return m_pixels;
}

void Texture::getPixel(int x, int y, std::uint8_t rgba[4]) {
    const std::vector<std::uint8_t>& pixels = getPixelData();
    if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight || pixels.empty()) {
        std::memset(rgba, 0, 4);
        return;
    }
    // In a picture 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    std::memcpy(rgba, pixels.data() + (static_cast<std::size_t>(y) * m_pixelWidth + x) * 4, 4);
}

bool Texture::reloadPixels() {
    SDL_Surface* surface = IMG_Load(m_sourcePath.c_str());
    if (surface == nullptr) {
        std::fprintf(stderr, "Texture: cannot read image \"%s\" again: %s\n", m_sourcePath.c_str(),
                     IMG_GetError());
        return false;
    }
    int width = 0;
    int height = 0;
    const bool converted = copyRgbaPixels(surface, m_pixels, width, height);
    SDL_FreeSurface(surface);
    if (!converted || width != m_pixelWidth || height != m_pixelHeight) {
        // The file changed under us: its pixels no longer match this texture's size.
        std::fprintf(stderr, "Texture: image \"%s\" changed on disk (%dx%d, was %dx%d); pixels unavailable\n",
                     m_sourcePath.c_str(), width, height, m_pixelWidth, m_pixelHeight);
        // Keeps the rule that m_pixels is either empty or holds exactly the bytes its recorded
        // size calls for.
        m_pixels.clear();
        return false;
    }
    return true;
}

SDL_Texture* Texture::getDeviceTexture(SDL_Renderer* renderer) {
    if (renderer == nullptr) {
        return nullptr;
    }
    // A device texture works only with the renderer that made it, and one copy is held at a time,
    // so changing renderer means a fresh upload.
    if (m_device != nullptr && m_deviceOwner != renderer) {
        destroyDeviceTexture();
    }
    if (m_device == nullptr) {
        if (getPixelData().empty()) {
            return nullptr;
        }
        m_device = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_pixelWidth,
                                     m_pixelHeight);
        if (m_device == nullptr) {
            std::fprintf(stderr, "Texture: cannot upload \"%s\" (%dx%d): %s\n", m_sourcePath.c_str(),
                         m_pixelWidth, m_pixelHeight, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(m_device, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_device, SDL_ScaleModeLinear);
        m_deviceOwner = renderer;
        // The new texture has no content yet, and an earlier copy may have cleared the flag, so
        // the upload below must be forced.
        m_deviceStale = true;
        texturesOnDevice().insert(this);
    }
    if (m_deviceStale) {
        SDL_UpdateTexture(m_device, nullptr, m_pixels.data(), m_pixelWidth * 4);
        m_deviceStale = false;
        // A file can be read again, so its CPU copy need not stay once the device has it.
        if (!m_sourcePath.empty()) {
            // Swapping with an empty vector gives the memory back; clear() would keep the
            // capacity.
            std::vector<std::uint8_t>().swap(m_pixels);
        }
    }
    return m_device;
}

void Texture::destroyDeviceTexture() {
    if (m_device != nullptr) {
        SDL_DestroyTexture(m_device);
        m_device = nullptr;
        m_deviceOwner = nullptr;
        texturesOnDevice().erase(this);
    }
}

void Texture::releaseDeviceTextures(SDL_Renderer* renderer) {
    // Collected first, because destroyDeviceTexture erases from the set and would invalidate the
    // iterator of a loop over it.
    std::vector<Texture*> owned;
    for (Texture* texture : texturesOnDevice()) {
        if (texture->m_deviceOwner == renderer) {
            owned.push_back(texture);
        }
    }
    for (Texture* texture : owned) {
        texture->destroyDeviceTexture();
    }
}

} // namespace engine
