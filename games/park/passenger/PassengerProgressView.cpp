/*
 * Draws a patience gauge from layered sprites and drives it from one PassengerData that it points
 * to but does not own. SetPassengerData picks the passenger and colours the icon; update then
 * polls the waited time and restarts the tint only when the percentage enters another band. The
 * station colours must be set before the passenger, because they are read only at that moment. The
 * passenger must outlive its stay here: pass null or another one before destroying it.
 */
#include "games/park/passenger/PassengerProgressView.h"

#include "engine/actions/TintTo.h"
#include "engine/render/ProgressTimer.h"
#include "games/park/passenger/PassengerData.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <utility>

PassengerProgressView* PassengerProgressView::create(const std::string& background,
                                                     const std::string& foreground,
                                                     const std::string& progress, const std::string& icon,
                                                     const std::string& iconContour, bool radial) {
    return engine::createAutoreleased<PassengerProgressView>(background, foreground, progress, icon,
                                                             iconContour, radial);
}

PassengerProgressView::PassengerProgressView(std::string background, std::string foreground,
                                             std::string progress, std::string icon, std::string iconContour,
                                             bool radial)
    : m_backgroundName(std::move(background)), m_foregroundName(std::move(foreground)),
      m_progressName(std::move(progress)), m_iconName(std::move(icon)), m_contourName(std::move(iconContour)),
      m_radial(radial) {}

bool PassengerProgressView::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    setTexture(m_backgroundName);
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    engine::Sprite* foreground = SoundItemSupport::CreateSpriteOrEmpty(m_foregroundName);
    foreground->setPosition(centre);
    addChild(foreground, 100);
    m_progress = engine::ProgressTimer::create(SoundItemSupport::CreateSpriteOrEmpty(m_progressName));
    if (m_progress != nullptr) {
        if (m_radial) {
            m_progress->setType(engine::ProgressTimer::Type::RADIAL);
            m_progress->setReverseDirection(true);
        } else {
            m_progress->setType(engine::ProgressTimer::Type::BAR);
            // Midpoint at the bottom and change along the height only: the bar sinks towards its
            // lower edge at full width.
            m_progress->setMidpoint(engine::Vec2(0.5f, 0.0f));
            m_progress->setBarChangeRate(engine::Vec2(0.0f, 1.0f));
        }
        m_progress->setPercentage(100.0f);
        m_progress->setPosition(centre);
        addChild(m_progress, 50);
    }
    m_icon = SoundItemSupport::CreateSpriteOrEmpty(m_iconName);
    engine::Sprite* contour = SoundItemSupport::CreateSpriteOrEmpty(m_contourName);
    m_glow = SoundItemSupport::CreateSpriteOrEmpty("passenger_icon_glow.png");
    // As high as the view allows, and on a narrow bar no wider than the bar.
    const engine::Size iconSize = m_icon->getContentSize();
    // A 40 by 120 bar with a 64 by 64 icon gives min(100 / 64, 32 / 64) = 0.5, so the width
    // decides. An image without size keeps scale 1, which avoids dividing by zero.
    const float scale =
        iconSize.height > 0 && iconSize.width > 0
            ? std::min((size.height - 20.0f) / iconSize.height, (size.width - 8.0f) / iconSize.width)
            : 1.0f;
    // The glow lies behind the progress at 50, the icon above it, and the contour level with the
    // foreground.
    for (auto [sprite, z] : {std::pair{m_icon, 60}, std::pair{contour, 100}, std::pair{m_glow, 10}}) {
        sprite->setScale(scale);
        sprite->setPosition(centre);
        addChild(sprite, z);
    }
    setVisible(false);
    scheduleUpdate();
    return true;
}

void PassengerProgressView::SetPassengerData(PassengerData* passenger) {
    if (passenger == m_passenger) {
        return;
    }
    m_passenger = passenger;
    if (passenger == nullptr) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // No computed band equals None, so the next update sets the tint afresh and a red left by the
    // previous passenger is cleared.
    m_band = Band::None;
    const int destination = static_cast<int>(passenger->destination);
    // A destination outside 0 to 4 leaves the icon and glow in the colour they had.
    if (destination >= 0 && destination < 5) {
        m_icon->setColor(m_colours[static_cast<std::size_t>(destination)]);
        m_glow->setColor(m_colours[static_cast<std::size_t>(destination)]);
    }
}

void PassengerProgressView::update(float dt) {
    if (m_passenger == nullptr || m_progress == nullptr) {
        return;
    }
    // An unset patience of -1, or 0, counts as one second, so the division stays defined.
    const float patience = m_passenger->patience > 0 ? m_passenger->patience : 1.0f;
    const float percentage = 100.0f - m_passenger->waitedTime / patience * 100.0f;
    m_progress->setPercentage(percentage);
    // With a patience of 20, 8 seconds waited leave 60 percent, which is Hurry, and 16 leave 20,
    // which is Late. Waiting past the patience turns the value negative and stays Late.
    const Band band = percentage < 25.0f ? Band::Late : percentage < 66.0f ? Band::Hurry : Band::Calm;
    if (band == m_band) {
        return;
    }
    m_band = band;
    m_progress->stopAllActions();
    if (band == Band::Late) {
        m_progress->runAction(engine::TintTo::create(1.0f, engine::Color3B(255, 0, 0)));
    } else {
        m_progress->runAction(
            engine::TintTo::create(band == Band::Hurry ? 1.0f : 0.2f, engine::Color3B::WHITE));
    }
}
