#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

// The SDL calls one frame of a Renderer issued, in order, with every state they depend on, so that a
// benchmark can replay exactly that frame with raw SDL calls and tell the engine's own cost from the
// cost of drawing. Cleared by the owner; a Renderer only appends.
class DrawCallLog {
public:
    // Stretch: the whole texture stretched, without blending or tint, into the target texture `into`
    // (a stretched copy kept for later frames).
    enum class Kind { Clear, Copy, CopyEx, Geometry, Lines, Stretch, Present };

    struct Call {
        Kind kind = Kind::Clear;
        SDL_Texture* texture = nullptr;
        SDL_Texture* into = nullptr;
        // Copies: the picture shown, whole, which texture is (or is a stretched copy of).
        SDL_Texture* picture = nullptr;
        SDL_Rect pictureRect{};
        SDL_Rect source{};
        SDL_FRect target{};
        double angle = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        // Texture modulation for copies, draw colour for clears and lines.
        SDL_Color colour{255, 255, 255, 255};
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        // Geometry: vertices [first, first + count); lines: points as x, y pairs in the vertices' positions.
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void clear() {
        m_calls.clear();
        m_vertices.clear();
    }
    void add(const Call& call) { m_calls.push_back(call); }
    // Appends a call that owns a run of vertices, copied from the given list.
    void add(Call call, const SDL_Vertex* vertices, std::size_t count) {
        call.first = m_vertices.size();
        call.count = count;
        m_vertices.insert(m_vertices.end(), vertices, vertices + count);
        m_calls.push_back(call);
    }

    const std::vector<Call>& calls() const { return m_calls; }
    const SDL_Vertex* vertices(const Call& call) const { return m_vertices.data() + call.first; }

private:
    std::vector<Call> m_calls;
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace engine
