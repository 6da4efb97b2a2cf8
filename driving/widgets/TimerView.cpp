/*
 * Draws a fixed 130 by 40 box with a centred time label. init creates both, and setTime then just
 * replaces the label's text, so it needs init to have run.
 */
#include "driving/widgets/TimerView.h"

#include "driving/widgets/TimeText.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"

TimerView* TimerView::create() {
    return engine::createAutoreleased<TimerView>();
}

bool TimerView::init() {
    const engine::Size size(130, 40);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::DrawNode* box = engine::DrawNode::create();
    // The corners start at the node's own origin, so the box covers exactly the content size and
    // the label's centre falls at (65, 20).
    const engine::Vec2 corners[] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    box->drawPolygon(corners, 4, engine::Color4F(1, 1, 1, 0.7f), 3.0f, engine::Color4F(0.2f, 0.2f, 0.2f, 1));
    addChild(box);
    m_label = engine::Label::createWithTTF("10:00", "Roboto-Black.ttf", 28, engine::Size::ZERO,
                                           engine::TextHAlignment::CENTER);
    m_label->setTextColor(engine::Color4B(255, 0, 0, 255));
    m_label->setPosition(size.width / 2, size.height / 2);
    // Order 1 keeps the text above the box, which is added with the default order.
    addChild(m_label, 1);
    return true;
}

void TimerView::setTime(float seconds) {
    m_label->setString(TimeText::MinutesSeconds(seconds));
}
