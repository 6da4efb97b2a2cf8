/*
 * Keeps a count of lives and the hearts that show it. Up to ten lives, each has a small heart in
 * m_hearts; above that these ten are only hidden, and the big heart carries the number. addLife
 * and removeLife change the count by one and switch between the two views, while setLives reaches
 * a distant count by repeating them on a timer.
 */
#include "driving/widgets/LifeViewController.h"

#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseExponentialInOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

#include <string>

namespace {

const char* const kStepKey = "LifeViewControllerStep";

} // namespace

LifeViewController* LifeViewController::create(int lives) {
    return engine::createAutoreleased<LifeViewController>(lives);
}

bool LifeViewController::init() {
    setName("LifeViewController");
    m_bigHeart = SoundItemSupport::CreateSpriteOrEmpty("heart_big.png");
    const engine::Size big = m_bigHeart->getContentSize();
    m_bigHeart->setPosition(big.width, big.height / 2);
    // Provisional: the loop below sets it again through addLife, so exactly ten lives end with ten
    // small hearts and no big one.
    m_bigHeart->setVisible(m_initialLives > 9);
    addChild(m_bigHeart, 10);
    m_number = engine::Label::createWithTTF("0", "Roboto-Black.ttf", 20);
    m_number->setPosition(big.width / 2, big.height / 2);
    m_bigHeart->addChild(m_number);
    for (int i = 0; i < m_initialLives; ++i) {
        addLife();
    }
    if (!m_hearts.empty()) {
        // The width is that of a full row of ten, whatever the starting count; with no lives the
        // size is not set.
        setContentSize(engine::Size(m_hearts.back()->getContentSize().width * kMaxSmallHearts, big.height));
    }
    m_target = m_lives;
    return true;
}

void LifeViewController::popBigHeart() {
    m_bigHeart->stopAllActions();
    m_bigHeart->setScale(0.5f);
    m_bigHeart->runAction(engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
}

void LifeViewController::addLife() {
    // The eleventh life makes no new sprite, so the row stays at ten and is ready for the way
    // back.
    if (m_lives > 9) {
        m_bigHeart->setVisible(true);
        setSmallHeartsVisbile(false);
        ++m_lives;
        m_number->setString(std::to_string(m_lives));
        popBigHeart();
        return;
    }
    setSmallHeartsVisbile(true);
    m_bigHeart->setVisible(false);
    engine::Sprite* heart = SoundItemSupport::CreateSpriteOrEmpty("heart.png");
    const float width = heart->getContentSize().width;
    // Heart i is centred at (i + 1) widths: with a width of 30 the fourth sits at 120.
    heart->setPosition(width + static_cast<float>(m_hearts.size()) * width,
                       m_bigHeart->getContentSize().height / 2);
    heart->setScale(0);
    heart->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.4f, 1.0f)));
    addChild(heart, 1);
    m_hearts.push_back(heart);
    ++m_lives;
}

void LifeViewController::removeLife() {
    if (m_lives < 11) {
        destroyLastLife();
        --m_lives;
        return;
    }
    // From eleven up only the number changes; going from 11 to 10 brings back the hidden row.
    --m_lives;
    m_number->setString(std::to_string(m_lives));
    popBigHeart();
    if (m_lives == kMaxSmallHearts) {
        m_bigHeart->setVisible(false);
        setSmallHeartsVisbile(true);
    }
}

void LifeViewController::destroyLastLife() {
    if (m_hearts.empty()) {
        return;
    }
    m_hearts.back()->removeFromParent();
    m_hearts.pop_back();
}

void LifeViewController::setSmallHeartsVisbile(bool visible) {
    m_smallHeartsVisible = visible;
    for (engine::Sprite* heart : m_hearts) {
        heart->setVisible(visible);
    }
}

void LifeViewController::setLives(int lives) {
    m_target = lives;
    if (m_lives == m_target) {
        return;
    }
    // The first step is immediate and the timer does the rest: from 5 to 8 it shows 6 now, 7 after
    // 0.2 s and 8 after 0.4 s. A timer already running simply follows the new target.
    stepTowardsTarget();
    if (m_lives != m_target && !isScheduled(kStepKey)) {
        schedule([this](float) { stepTowardsTarget(); }, kStepSeconds, kStepKey);
    }
}

void LifeViewController::stepTowardsTarget() {
    if (m_lives < m_target) {
        addLife();
    } else if (m_lives > m_target) {
        removeLife();
    }
    // This also ends a timer still running after setLives was given the current count and returned
    // early.
    if (m_lives == m_target) {
        unschedule(kStepKey);
    }
}
