/*
 * Stretches a picture into a render-target texture once and hands that texture out again for as
 * long as frames keep asking for it. A request looks the picture up by identity, content version
 * and target size; on a miss the copy is drawn and the area that can hold visible pixels is scaled
 * along with it. An entry owns its device texture and one reference on the source picture, and
 * both are given back when it goes. The end-of-frame call has to come after the frame's last
 * request, since it drops whatever was not requested since the call before.
 */
#include "engine/render/ScaledCopyCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Linear filtering reads the neighbouring source pixel, so a copy's visible part reaches at most a
// pixel or so past the scaled source bounds; the margin keeps the trim on the safe side.
constexpr int kFilterMargin = 3;

} // namespace

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer)
    : m_renderer(renderer),
      m_supported(renderer != nullptr && SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

ScaledCopyCache::~ScaledCopyCache() {
    clear();
}

void ScaledCopyCache::clear() {
    for (auto& [key, entry] : m_entries) {
        SDL_DestroyTexture(entry.copy.device);
        std::get<0>(key)->release();
    }
    m_entries.clear();
}

const ScaledCopyCache::Copy* ScaledCopyCache::find(Texture& texture, SDL_Texture* source, int width,
                                                   int height, bool& made) {
    made = false;
    if (!m_supported || width <= 0 || height <= 0) {
        return nullptr;
    }
    // The content version is part of the key, so a picture whose content changed misses here and
    // gets a new copy; the outdated one is no longer found and falls to endFrame.
    const Key key{&texture, texture.getContentVersion(), width, height};
    const auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        found->second.used = true;
        return &found->second.copy;
    }
    Copy copy;
    if (!make(texture, source, width, height, copy)) {
        return nullptr;
    }
    // The reference keeps the address in the key from being reused by another picture. It is taken
    // only once make has succeeded, so a failed attempt leaves nothing to release.
    texture.retain();
    made = true;
    return &m_entries.emplace(key, Entry{copy, true}).first->second.copy;
}

void ScaledCopyCache::endFrame() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A copy requested in frame 1 but not in frame 2 has its flag cleared by the first call
        // and is destroyed by the second.
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.copy.device);
        // The key is read through the iterator, so the release has to come before the erase.
        std::get<0>(it->first)->release();
        it = m_entries.erase(it);
    }
}

bool ScaledCopyCache::make(Texture& texture, SDL_Texture* source, int width, int height, Copy& copy) {
    SDL_Texture* device =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (device == nullptr) {
        return false;
    }
    // A copy can be needed while another target is being drawn into, so that target is put back
    // below whether or not the stretch worked.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    bool made = SDL_SetRenderTarget(m_renderer, device) == 0;
    if (made) {
        // Straight into the copy: no blending, no tint, every pixel written.
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        // The colour, alpha and blend settings above stay on the source, so a later direct draw of
        // it has to set its own.
        const SDL_Rect whole{0, 0, texture.getPixelWidth(), texture.getPixelHeight()};
        const SDL_Rect target{0, 0, width, height};
        made = SDL_RenderCopy(m_renderer, source, &whole, &target) == 0;
    }
    SDL_SetRenderTarget(m_renderer, previous);
    if (!made) {
        SDL_DestroyTexture(device);
        return false;
    }
    SDL_SetTextureScaleMode(device, SDL_ScaleModeLinear);
    copy.device = device;
    copy.visible = scaledBounds(texture, width, height);
    return true;
}

Texture::PixelBounds ScaledCopyCache::scaledBounds(const Texture& texture, int width, int height) {
    const Texture::PixelBounds& visible = texture.getVisibleBounds();
    if (visible.width == 0 || visible.height == 0) {
        return {};
    }
    // Rounds outwards, then clamps to the copy. With a picture 100 wide, visible from 10 to 30,
    // and a copy 50 wide, the edges scale to 5 and 15, and the margin makes them 2 and 18, a width
    // of 16.
    const double sx = static_cast<double>(width) / texture.getPixelWidth();
    const double sy = static_cast<double>(height) / texture.getPixelHeight();
    const int left = std::max(0, static_cast<int>(std::floor(visible.x * sx)) - kFilterMargin);
    const int top = std::max(0, static_cast<int>(std::floor(visible.y * sy)) - kFilterMargin);
    const int right =
        std::min(width, static_cast<int>(std::ceil((visible.x + visible.width) * sx)) + kFilterMargin);
    const int bottom =
        std::min(height, static_cast<int>(std::ceil((visible.y + visible.height) * sy)) + kFilterMargin);
    return Texture::PixelBounds{left, top, right - left, bottom - top};
}

} // namespace engine
