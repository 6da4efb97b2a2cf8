#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Sprite;
struct TexturedVertex;

// Shows part of a sprite's picture by a percentage (0-100). A bar grows from its midpoint along the
// axes whose change rate is 1: midpoint (0, y) with rate (1, 0) fills from the left, midpoint (x, 0)
// with rate (0, 1) from the bottom. A radial timer sweeps around its midpoint from twelve o'clock,
// clockwise, or counter-clockwise when reversed. Its content size is the sprite's; the timer's colour
// and opacity tint the picture.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // nullptr without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    ProgressTimer();
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // Clamped to 0-100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    // The shown part as triangles with positions in unit coordinates of the picture (y up).
    std::vector<Vec2> getShownUnitTriangles() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    std::vector<Vec2> barTriangles() const;
    std::vector<Vec2> radialTriangles() const;

    Sprite* m_sprite = nullptr;
    Type m_type = Type::RADIAL;
    float m_percentage = 0.0f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverse = false;
};

} // namespace engine
