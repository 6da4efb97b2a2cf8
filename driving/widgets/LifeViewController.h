#pragma once

#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class Label;
}

// The lives left: up to ten small hearts in a row, beyond that one big heart with the number.
class LifeViewController : public engine::Node {
public:
    static constexpr int kMaxSmallHearts = 10;
    static constexpr float kStepSeconds = 0.2f;

    static LifeViewController* create(int lives);
    explicit LifeViewController(int lives) : m_initialLives(lives) {}
    bool init() override;

    void addLife();
    void removeLife();
    // Walks the count towards n, one life every 0.2 s.
    void setLives(int lives);
    int getLifes() const { return m_lives; }
    void setSmallHeartsVisbile(bool visible);
    void destroyLastLife();

    engine::Sprite* GetBigHeart() const { return m_bigHeart; }
    engine::Label* GetNumberLabel() const { return m_number; }
    std::size_t GetSmallHeartCount() const { return m_hearts.size(); }
    bool AreSmallHeartsVisible() const { return m_smallHeartsVisible; }

private:
    void popBigHeart();
    void stepTowardsTarget();

    int m_initialLives = 0;
    int m_lives = 0;
    int m_target = 0;
    bool m_smallHeartsVisible = true;
    engine::Sprite* m_bigHeart = nullptr;
    engine::Label* m_number = nullptr;
    std::vector<engine::Sprite*> m_hearts;
};
