#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Copies of pictures stretched to the whole-pixel size they are drawn at, made on the device the way
// the software renderer stretches a scaled copy itself (linear filtering of the whole picture into a
// surface of the target's size, then a plain copy of that), so that drawing the copy one to one leaves
// the frame exactly as the scaled draw would, without stretching again in the next frame. A copy not
// drawn in the last frame is dropped.
class ScaledCopyCache {
public:
    struct Copy {
        SDL_Texture* device = nullptr;
        // Holds every pixel of the copy that is not fully transparent.
        Texture::PixelBounds visible;
    };

    explicit ScaledCopyCache(SDL_Renderer* renderer);
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // The copy of the whole picture at width x height pixels, made on first use (made tells); nullptr
    // when the device cannot make it (the caller then stretches as before).
    const Copy* find(Texture& texture, SDL_Texture* source, int width, int height, bool& made);
    // Drops the copies not asked for since the previous call.
    void endFrame();
    void clear();

private:
    using Key = std::tuple<Texture*, std::uint32_t, int, int>;
    struct Entry {
        Copy copy;
        bool used = true;
    };

    bool make(Texture& texture, SDL_Texture* source, int width, int height, Copy& copy);
    static Texture::PixelBounds scaledBounds(const Texture& texture, int width, int height);

    SDL_Renderer* m_renderer;
    bool m_supported;
    std::map<Key, Entry> m_entries;
};

} // namespace engine
