#include "games/park/passenger/MapLocationView.h"

#include "engine/render/Label.h"
#include "games/park/passenger/PassengerContainer.h"
#include "games/park/passenger/PassengerProgressView.h"
#include "menus/frame/SoundItemSupport.h"

#include <utility>

namespace {

constexpr float kPadding = 6.0f;
constexpr float kGap = 3.0f;
constexpr float kNameHeight = 44.0f;
constexpr float kLargestName = 40.0f;

float ScaleTo(const engine::Node& node, float height) {
    const float own = node.getContentSize().height;
    return own > 0 ? height / own : 1.0f;
}

} // namespace

MapLocationView* MapLocationView::create(const std::string& name, const std::string& icon,
                                         const engine::Color3B& colour) {
    return engine::createAutoreleased<MapLocationView>(name, icon, colour);
}

MapLocationView::MapLocationView(std::string name, std::string icon, const engine::Color3B& colour)
    : m_name(std::move(name)), m_icon(std::move(icon)), m_colour(colour) {}

// The name and the icon share the top row; the passengers' rings fill two rows below on the left and
// the troublemaker's bar stands beside them.
bool MapLocationView::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    setTexture(kBackground);
    const engine::Size size = getContentSize();

    engine::Sprite* icon = SoundItemSupport::CreateSpriteOrEmpty(m_icon);
    icon->setColor(m_colour);
    icon->setScale(ScaleTo(*icon, kNameHeight + kPadding));
    icon->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    icon->setPosition(size.width - kPadding, size.height - kPadding / 2);
    addChild(icon, 1);
    const float iconWidth = icon->getContentSize().width * icon->getScaleX();

    engine::Label* name = engine::Label::createWithTTF(m_name, "Roboto-Black.ttf", kLargestName);
    name->setTextColor(engine::Color4B(255, 255, 255, 255));
    name->enableOutline(engine::Color4B(m_colour.r, m_colour.g, m_colour.b, 255), 3);
    const float nameWidth = size.width - 3 * kPadding - iconWidth;
    for (float font = kLargestName; font > 2.0f && (name->getContentSize().width > nameWidth ||
                                                    name->getContentSize().height > kNameHeight);
         font -= 2.0f) {
        name->setFontSize(font - 2.0f);
    }
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    name->setPosition(kPadding, size.height - kPadding - kNameHeight / 2);
    addChild(name, 100001);

    const float rowsTop = size.height - 2 * kPadding - kNameHeight;
    const float barHeight = (rowsTop - kPadding - kGap) / 2;
    for (int i = 0; i < kBars; ++i) {
        PassengerProgressView* bar = PassengerProgressView::create(
            "passenger_progress_background.png", "passenger_progress_foreground.png",
            "passenger_progress.png", "passenger_icon_white.png", "passenger_icon_white_contour.png", true);
        if (bar == nullptr) {
            continue;
        }
        bar->setScale(ScaleTo(*bar, barHeight));
        const int column = i % 2;
        const int row = i / 2;
        bar->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        bar->setPosition(kPadding + static_cast<float>(column) * (barHeight + kGap),
                         rowsTop - static_cast<float>(row) * (barHeight + kGap));
        addChild(bar, 2);
        m_bars.push_back(bar);
    }
    m_raffBar =
        PassengerProgressView::create("raff_progress_background.png", "raff_progress_foreground.png",
                                      "raff_progress.png", "raff_taff_icon.png", "raff_taff_icon.png", false);
    if (m_raffBar != nullptr) {
        m_raffBar->setScale(ScaleTo(*m_raffBar, rowsTop - kPadding));
        m_raffBar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        m_raffBar->setPosition(kPadding + 2 * (barHeight + kGap) + kPadding, kPadding);
        addChild(m_raffBar, 2);
    }
    scheduleUpdate();
    return true;
}

void MapLocationView::SetStationColours(const std::array<engine::Color3B, 5>& colours) {
    for (PassengerProgressView* bar : m_bars) {
        bar->SetStationColours(colours);
    }
}

void MapLocationView::update(float dt) {
    if (m_container == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        m_bars[i]->SetPassengerData(i < m_container->waiting.size() ? m_container->waiting[i].get()
                                                                    : nullptr);
    }
    if (m_raffBar != nullptr) {
        m_raffBar->SetPassengerData(m_container->troublemaker.get());
    }
}
