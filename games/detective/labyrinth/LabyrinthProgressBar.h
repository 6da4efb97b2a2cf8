#pragma once

#include "driving/widgets/PrecisionViewController.h"

#include <string>

namespace engine {
class Sprite;
}

// The chase bar: fills from the left as the leg's time runs, with the thief riding on its front.
class LabyrinthProgressBar : public PrecisionViewController {
public:
    static constexpr const char* kRunnerImage = "Detektiv - Character - Dieb.png";

    static LabyrinthProgressBar* create(const std::string& background, const std::string& foreground);
    LabyrinthProgressBar(const std::string& background, const std::string& foreground)
        : PrecisionViewController(background, foreground, "") {}
    bool init() override;

    void setEnemyImage(const std::string& image);
    void setPercentage(float fraction) override;
    engine::Sprite* GetRunner() const { return m_runner; }

private:
    engine::Sprite* m_runner = nullptr;
};
