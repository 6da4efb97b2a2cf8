/*
 * Lays out one station's tile from the top down and afterwards mirrors a container of waiting
 * passengers into its bars. The layout is computed once in init from the size of the background
 * picture, each block starting where the one before it ended. From then on update hands the bars
 * their passengers frame by frame, once a container has been set.
 */
#include "games/park/passenger/MapLocationView.h"

#include "engine/render/Label.h"
#include "games/park/passenger/PassengerContainer.h"
#include "games/park/passenger/PassengerProgressView.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kPadding = 6.0f;
// The gap is used both between the bars and between the name and the rows below it.
constexpr float kGap = 3.0f;
// Room for two lines of the name at the smallest size.
constexpr float kNameHeight = 66.0f;
constexpr float kLargestName = 40.0f;
// 14 points on the screen at the scale the map shows its stations.
constexpr float kSmallestName = 28.0f;

// Gives the factor that brings the node to the wanted height. A picture without height keeps its
// size, which avoids a division by zero.
float ScaleTo(const engine::Node& node, float height) {
    const float own = node.getContentSize().height;
    return own > 0 ? height / own : 1.0f;
}

// The station's colour darkened by half: a white name edged with it stands out on any station.
engine::Color4B NameEdge(const engine::Color3B& colour) {
    // Integer halves: 200, 101, 0 becomes 100, 50, 0, fully opaque.
    return engine::Color4B(colour.r / 2, colour.g / 2, colour.b / 2, 255);
}

} // namespace

MapLocationView* MapLocationView::create(const std::string& name, const std::string& icon,
                                         const engine::Color3B& colour) {
    return engine::createAutoreleased<MapLocationView>(name, icon, colour);
}

MapLocationView::MapLocationView(std::string name, std::string icon, const engine::Color3B& colour)
    : m_name(std::move(name)), m_icon(std::move(icon)), m_colour(colour) {}

// The name spans the top, on two lines where one is too short; below it the passengers' rings stand
// in two rows on the left, the troublemaker's bar beside them and the icon in the corner.
bool MapLocationView::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    setTexture(kBackground);
    const engine::Size size = getContentSize();

    const float nameWidth = size.width - 2 * kPadding;
    engine::Label* name =
        engine::Label::createWithTTF(m_name, "Roboto-Black.ttf", kLargestName, engine::Size(nameWidth, 0.0f),
                                     engine::TextHAlignment::LEFT);
    name->setTextColor(engine::Color4B(255, 255, 255, 255));
    name->enableOutline(NameEdge(m_colour), 3);
    // Shrinks the name in steps of 2 until it fits both ways. The last possible step goes from 30
    // to 28, after which the name stays as it is even if it is still too large.
    for (float font = kLargestName; font > kSmallestName && (name->getTextSize().width > nameWidth ||
                                                             name->getTextSize().height > kNameHeight);
         font -= 2.0f) {
        name->setFontSize(std::max(kSmallestName, font - 2.0f));
    }
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    name->setPosition(kPadding, size.height - kPadding - kNameHeight / 2);
    addChild(name, 100001);

    const float rowsTop = size.height - kPadding - kNameHeight - kGap;
    // Two rows and the gap between them fill the space down to the lower padding. A tile 184 high
    // has rowsTop at 109, so each bar is (109 - 6 - 3) / 2 = 50 high.
    const float barHeight = (rowsTop - kPadding - kGap) / 2;
    for (int i = 0; i < kBars; ++i) {
        PassengerProgressView* bar = PassengerProgressView::create(
            "passenger_progress_background.png", "passenger_progress_foreground.png",
            "passenger_progress.png", "passenger_icon_white.png", "passenger_icon_white_contour.png", true);
        // A bar that cannot be created leaves its place empty; update goes by the size of the
        // list, not by kBars.
        if (bar == nullptr) {
            continue;
        }
        bar->setScale(ScaleTo(*bar, barHeight));
        const int column = i % 2;
        const int row = i / 2;
        bar->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        // The bar's height also serves as the column width, which suits bars as wide as they are
        // high. With 50 high bars, bar 3 is in column 1 and row 1, with its upper left corner at
        // 59, 56.
        bar->setPosition(kPadding + static_cast<float>(column) * (barHeight + kGap),
                         rowsTop - static_cast<float>(row) * (barHeight + kGap));
        addChild(bar, 2);
        m_bars.push_back(bar);
    }
    // Tracks the right edge of what is placed so far. Without a troublemaker's bar it stays behind
    // the rings and the icon gets that room too.
    float raffRight = kPadding + 2 * (barHeight + kGap);
    m_raffBar =
        PassengerProgressView::create("raff_progress_background.png", "raff_progress_foreground.png",
                                      "raff_progress.png", "raff_taff_icon.png", "raff_taff_icon.png", false);
    if (m_raffBar != nullptr) {
        // This bar is as high as both rows together.
        m_raffBar->setScale(ScaleTo(*m_raffBar, rowsTop - kPadding));
        m_raffBar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        m_raffBar->setPosition(raffRight + kPadding, kPadding);
        addChild(m_raffBar, 2);
        raffRight += kPadding + m_raffBar->getContentSize().width * m_raffBar->getScaleX();
    }

    engine::Sprite* icon = SoundItemSupport::CreateSpriteOrEmpty(m_icon);
    icon->setColor(m_colour);
    // The icon is scaled by its height, so the narrower of the free height and the free width sets
    // the limit.
    const float iconRoom = std::min(rowsTop - kPadding, size.width - raffRight - 2 * kPadding);
    icon->setScale(ScaleTo(*icon, iconRoom));
    icon->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    icon->setPosition(size.width - kPadding, kPadding);
    addChild(icon, 1);
    // Without this the engine would not call update and the bars would stay empty.
    scheduleUpdate();
    return true;
}

// Only the passengers' bars need the colours of all stations.
void MapLocationView::SetStationColours(const std::array<engine::Color3B, 5>& colours) {
    for (PassengerProgressView* bar : m_bars) {
        bar->SetStationColours(colours);
    }
}

void MapLocationView::update(float dt) {
    if (m_container == nullptr) {
        return;
    }
    // The slots are assigned anew each frame because the list closes up when someone leaves: if
    // the first of three boards, the second moves to bar 0 and bar 2 gets null.
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        m_bars[i]->SetPassengerData(i < m_container->waiting.size() ? m_container->waiting[i].get()
                                                                    : nullptr);
    }
    if (m_raffBar != nullptr) {
        m_raffBar->SetPassengerData(m_container->troublemaker.get());
    }
}
