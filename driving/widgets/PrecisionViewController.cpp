/*
 * Builds a horizontal bar from a fill picture with an optional overlay and background, and sets
 * how much of it shows. The constructor just keeps the picture names; init creates the children.
 * setPercentage and getPercentage use the bar without a null check, so init must have run before
 * either is called.
 */
#include "driving/widgets/PrecisionViewController.h"

#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

#include <utility>

PrecisionViewController* PrecisionViewController::create(const std::string& fill, const std::string& overlay,
                                                         const std::string& background) {
    return engine::createAutoreleased<PrecisionViewController>(fill, overlay, background);
}

PrecisionViewController::PrecisionViewController(std::string fill, std::string overlay,
                                                 std::string background)
    : m_fill(std::move(fill)), m_overlay(std::move(overlay)), m_background(std::move(background)) {}

bool PrecisionViewController::init() {
    m_bar = engine::ProgressTimer::create(SoundItemSupport::CreateSpriteOrEmpty(m_fill));
    m_bar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at x = 0 pins the left edge and the change rate (1, 0) varies the width alone,
    // so the bar shrinks towards the left.
    m_bar->setMidpoint(engine::Vec2(0, 0.5f));
    m_bar->setBarChangeRate(engine::Vec2(1, 0));
    m_bar->setPercentage(100);
    const engine::Size size = m_bar->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    // The node takes the size of the fill picture; the overlay and background are centred on it
    // whatever their own sizes.
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_bar->setPosition(centre);
    // The draw order is background 99998, fill 99999, overlay 100000.
    addChild(m_bar, 99999);
    if (!m_overlay.empty()) {
        engine::Sprite* overlay = SoundItemSupport::CreateSpriteOrEmpty(m_overlay);
        overlay->setPosition(centre);
        addChild(overlay, 100000);
    }
    if (!m_background.empty()) {
        engine::Sprite* background = SoundItemSupport::CreateSpriteOrEmpty(m_background);
        background->setPosition(centre);
        addChild(background, 99998);
    }
    return true;
}

void PrecisionViewController::setPercentage(float fraction) {
    m_bar->setPercentage(fraction * 100.0f);
}

// Returns the timer's own scale, where a full bar is 100: after setPercentage(0.25f) the timer was
// given 25.
float PrecisionViewController::getPercentage() const {
    return m_bar->getPercentage();
}
