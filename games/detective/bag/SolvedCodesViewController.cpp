/*
 * Shows how many codes of a story are cracked, as a bar, a label and a safe picture. It keeps its
 * own count, raised by each kSolvedNotification, and redraws from that.
 */
#include "games/detective/bag/SolvedCodesViewController.h"

#include "driving/widgets/PrecisionViewController.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <string>

SolvedCodesViewController* SolvedCodesViewController::create(int codesToSolve) {
    return engine::createAutoreleased<SolvedCodesViewController>(codesToSolve);
}

SolvedCodesViewController::~SolvedCodesViewController() {
    // The observer's callback captures this, so it must not outlive the widget.
    engine::NotificationCenter::getInstance().removeObserver(this, kSolvedNotification);
}

bool SolvedCodesViewController::init() {
    setName("SolvedCodesViewController");
    m_bar = PrecisionViewController::create("safe_bar_background.png", "safe_bar_foreground.png", "");
    const engine::Size bar = m_bar->getContentSize();
    m_label = engine::Label::createWithTTF("", "Roboto-Black.ttf", 30.0f);
    engine::Sprite* safe = SoundItemSupport::CreateSpriteOrEmpty("code_solved.png");
    // Gives the label its text before its height is measured for the layout.
    Refresh();
    const float labelHeight = m_label->getContentSize().height;
    const float safeHeight = safe->getContentSize().height;
    const float width = std::max(bar.width, safe->getContentSize().width);
    // Stacked from the bottom up: bar, a gap of 17, label, safe. The positions below are the
    // centres of these parts.
    setContentSize(engine::Size(width, bar.height + 17.0f + labelHeight + safeHeight));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_bar->setPosition(width / 2, bar.height / 2);
    m_label->setPosition(width / 2, bar.height + 17.0f + labelHeight / 2);
    safe->setPosition(width / 2, bar.height + 17.0f + labelHeight + safeHeight / 2);
    addChild(m_bar);
    addChild(m_label);
    addChild(safe);
    engine::NotificationCenter::getInstance().addObserver(this, kSolvedNotification,
                                                          [this](engine::Ref*) { CodeSolved(); });
    return true;
}

void SolvedCodesViewController::CodeSolved() {
    ++m_solved;
    Refresh();
}

void SolvedCodesViewController::Refresh() {
    m_bar->setPercentage(
        m_total > 0 ? std::min(1.0f, static_cast<float>(m_solved) / static_cast<float>(m_total)) : 1.0f);
    m_label->setString(std::to_string(m_solved) + "/" + std::to_string(m_total));
}
