/*
 * Shows a star beside a running total of stars. init builds the two children and then subscribes
 * to the earned-points notification; each IntValue received goes through addStars, which updates
 * the total and the label together. The subscription lasts until the destructor removes it.
 */
#include "driving/widgets/StarCountViewController.h"

#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "menus/frame/SoundItemSupport.h"

#include <string>

namespace {

constexpr float kStarScale = 0.15f;
const char* const kEarnedPoints = "NOTIFICATION_EARNED_POINTS";

} // namespace

StarCountViewController* StarCountViewController::create() {
    return engine::createAutoreleased<StarCountViewController>();
}

// The observer's lambda captures this, so it must be removed before the object is gone.
StarCountViewController::~StarCountViewController() {
    engine::NotificationCenter::getInstance().removeObserver(this, kEarnedPoints);
}

bool StarCountViewController::init() {
    setName("StarCountViewController");
    engine::Sprite* star = SoundItemSupport::CreateSpriteOrEmpty("star.png");
    const engine::Size starSize = star->getContentSize();
    star->setScale(kStarScale);
    // Positions are worked out from the scaled star size: a picture 200 wide becomes 30, which
    // puts the star at x = 30 and the label at x = 75.
    star->setPosition(starSize.width * kStarScale, starSize.height * kStarScale / 2);
    addChild(star, 1);
    m_label = engine::Label::createWithTTF("0", "Roboto-Black.ttf", 28);
    m_label->setTextColor(engine::Color4B(255, 203, 0, 255));
    m_label->enableOutline(engine::Color4B(255, 255, 255, 255), 8);
    m_label->setPosition(starSize.width * kStarScale * 2.5f, starSize.height * kStarScale / 2);
    addChild(m_label, 1);
    setContentSize(engine::Size(starSize.width * kStarScale + m_label->getContentSize().width,
                                starSize.height * kStarScale));
    engine::NotificationCenter::getInstance().addObserver(this, kEarnedPoints, [this](engine::Ref* object) {
        // A null object or one of another type fails the cast and leaves the total unchanged.
        if (const auto* points = dynamic_cast<const engine::IntValue*>(object)) {
            addStars(points->get());
        }
    });
    return true;
}

// Adds to the total instead of replacing it: 2 followed by 3 shows 5. The label must exist, so
// init comes first.
void StarCountViewController::addStars(int count) {
    m_stars += count;
    m_label->setString(std::to_string(m_stars));
}
