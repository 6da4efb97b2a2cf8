/*
 * Adds a runner picture to the precision bar and moves it along with the fill.
 */
#include "games/detective/labyrinth/LabyrinthProgressBar.h"

#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>

LabyrinthProgressBar* LabyrinthProgressBar::create(const std::string& background,
                                                   const std::string& foreground) {
    return engine::createAutoreleased<LabyrinthProgressBar>(background, foreground);
}

bool LabyrinthProgressBar::init() {
    if (!PrecisionViewController::init()) {
        return false;
    }
    setName("LabyrinthProgressBar");
    m_runner = SoundItemSupport::CreateSpriteOrEmpty(kRunnerImage);
    m_runner->setScale(0.1f);
    addChild(m_runner, 100001);
    // Must follow the creation of the runner, which the override positions.
    setPercentage(0.0f);
    return true;
}

// An empty name keeps the default runner.
void LabyrinthProgressBar::setEnemyImage(const std::string& image) {
    if (!image.empty()) {
        m_runner->setTexture(image);
    }
}

void LabyrinthProgressBar::setPercentage(float fraction) {
    PrecisionViewController::setPercentage(fraction);
    const engine::Size size = getContentSize();
    // The base gets the raw fraction, but the runner stays on the bar: at width 200, 0.25 puts it
    // at 50 and 1.3 at 200.
    m_runner->setPosition(std::min(std::max(fraction, 0.0f), 1.0f) * size.width, size.height / 2);
}
