/*
 * Lays out a panel with a time field and a precision field in one row and updates their texts.
 * init places each element from the measured width of the one before it and records the full size
 * and the narrower time-only width. ShowTimeOnly later relies on both values, and the setters
 * write to labels made in init, so init has to come first.
 */
#include "driving/widgets/SpeedViewController.h"

#include "content/Localization.h"
#include "driving/widgets/TimeText.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <sstream>

SpeedViewController* SpeedViewController::create() {
    return engine::createAutoreleased<SpeedViewController>();
}

bool SpeedViewController::init() {
    setTexture("speed_control.png");
    setName("SpeedViewController");
    m_timeIcon = SoundItemSupport::CreateSpriteOrEmpty("fahrzeit.png");
    m_timeIcon->setAnchorPoint(engine::Vec2(0, 0));
    m_timeIcon->setPosition(kSpacing, kSpacing);
    addChild(m_timeIcon);
    // The icon stands on its bottom edge, so half its height above kSpacing is its middle; the
    // other elements are anchored at mid-height and share this line.
    const float rowY = kSpacing + m_timeIcon->getContentSize().height / 2;

    // The placeholder text reserves the width: the precision icon is placed after it once, and
    // later time texts do not move that icon.
    m_timeLabel = engine::Label::createWithTTF("10:00", "Roboto-Black.ttf", 25);
    m_timeLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_timeLabel->setPosition(kSpacing + m_timeIcon->getContentSize().width + kSpacing, rowY);
    addChild(m_timeLabel, 1);

    m_precisionIcon = SoundItemSupport::CreateSpriteOrEmpty("genauigkeit.png");
    m_precisionIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_precisionIcon->setPosition(m_timeLabel->getPositionX() + m_timeLabel->getContentSize().width + 20,
                                 rowY);
    addChild(m_precisionIcon);

    m_precisionLabel = engine::Label::createWithTTF("", "Roboto-Black.ttf", 25);
    m_precisionLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_precisionLabel->setPosition(
        m_precisionIcon->getPositionX() + m_precisionIcon->getContentSize().width + kSpacing, rowY);
    addChild(m_precisionLabel, 1);

    // The panel's rounded ends keep their shape when it narrows to the time alone.
    m_fullSize = getContentSize();
    // Each end margin is half the panel's height, which leaves just the middle to shrink.
    const float end = m_fullSize.height / 2.0f;
    setSliceMargins({end, 0.0f, end, 0.0f});
    // The precision icon starts 20 after the placeholder time, so this width ends 30 after it; the
    // cap keeps the panel from growing beyond its full width.
    m_timeOnlyWidth = std::min(m_fullSize.width, m_precisionIcon->getPositionX() + kSpacing);
    return true;
}

void SpeedViewController::setTimeLabel(float seconds) {
    m_timeLabel->setString(TimeText::MinutesSeconds(seconds));
}

void SpeedViewController::setTimeEndless() {
    m_timeLabel->setString(TimeText::Endless());
}

void SpeedViewController::setPrecisionLabel(float seconds) {
    // Default stream formatting drops trailing zeros: 2.0f is written as 2 and 1.5f as 1.5.
    std::ostringstream text;
    text << seconds << " " << Localization::Instance()->Localize("seconds");
    m_precisionLabel->setString(text.str());
}

void SpeedViewController::SetPrecisionLabelVisible(bool visible) {
    m_precisionIcon->setVisible(visible);
    m_precisionLabel->setVisible(visible);
}

void SpeedViewController::ShowTimeOnly() {
    SetPrecisionLabelVisible(false);
    // No empty half of the panel is left standing; its left end stays where it stood, wherever the
    // scene anchors it.
    const float oldWidth = getContentSize().width;
    setContentSize(engine::Size(m_timeOnlyWidth, m_fullSize.height));
    // With anchor 0.5, scale 1 and a width going from 300 to 180, x moves by -60, and the left
    // edge stays at the old x - 150. A second call finds the width unchanged and moves nothing.
    setPositionX(getPositionX() - (oldWidth - getContentSize().width) * getAnchorPoint().x * getScaleX());
}

engine::Rect SpeedViewController::GetTimeFieldRect() const {
    // Uses the label's current width, so the field follows the text shown now, not the
    // placeholder.
    const float right = m_timeLabel->getPositionX() + m_timeLabel->getContentSize().width;
    return engine::Rect(kSpacing, kSpacing, right - kSpacing, m_timeIcon->getContentSize().height);
}
