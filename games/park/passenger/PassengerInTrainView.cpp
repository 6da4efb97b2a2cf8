/*
 * Mirrors the riders in the player's runtime data onto six seat icons over the dashboard picture.
 * The icons are built hidden, and each update then reads the riders afresh and compares them with
 * what was last shown, so boarding and leaving need no call into the view. Only a changed
 * destination rebuilds a seat's letter and replays the pop. Without runtime data the seats stay
 * hidden.
 */
#include "games/park/passenger/PassengerInTrainView.h"

#include "content/ActionPoint.h"
#include "content/StoryData.h"
#include "engine/actions/ScaleTo.h"
#include "games/park/passenger/DrivingPassengerRuntimeData.h"
#include "menus/frame/SoundItemSupport.h"

#include <utility>

namespace {

// Seats 0 to 5 on the dashboard, two columns of three.
constexpr std::array<std::pair<float, float>, PassengerInTrainView::kSeats> kSeatPlaces = {
    {{40, 58}, {115, 58}, {40, 140}, {115, 140}, {40, 221}, {115, 221}}};
constexpr float kPopSeconds = 0.25f;

} // namespace

PassengerInTrainView* PassengerInTrainView::create(const std::string& dashboard, const StoryData* story) {
    return engine::createAutoreleased<PassengerInTrainView>(dashboard, story);
}

PassengerInTrainView::PassengerInTrainView(std::string dashboard, const StoryData* story)
    : m_dashboard(std::move(dashboard)), m_story(story) {
    // -1 stands for an empty seat. Zeros would make a first rider to station 0 look already shown,
    // and its letter would never be built.
    m_shown.fill(-1);
}

bool PassengerInTrainView::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    setTexture(m_dashboard);
    for (int seat = 0; seat < kSeats; ++seat) {
        engine::Sprite* icon = SoundItemSupport::CreateSpriteOrEmpty(kSeatImage);
        const auto [x, y] = kSeatPlaces[static_cast<std::size_t>(seat)];
        // The table gives the icon's lower edge, so half the height is added here; ShowDestination
        // takes it off again to stand the letter on the same edge.
        icon->setPosition(x, y + icon->getContentSize().height / 2);
        icon->setVisible(false);
        addChild(icon, 100001);
        m_seats[static_cast<std::size_t>(seat)] = icon;
    }
    scheduleUpdate();
    return true;
}

void PassengerInTrainView::update(float dt) {
    std::array<int, kSeats> destinations;
    destinations.fill(-1);
    if (m_runtime != nullptr) {
        for (const auto& rider : m_runtime->passengers) {
            // A rider without a valid seat, such as the default -1, is not drawn. If two riders
            // held the same seat, the later one in the list would show.
            if (rider->seat >= 0 && rider->seat < kSeats) {
                destinations[static_cast<std::size_t>(rider->seat)] = static_cast<int>(rider->destination);
            }
        }
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        const int destination = destinations[static_cast<std::size_t>(seat)];
        engine::Sprite* icon = m_seats[static_cast<std::size_t>(seat)];
        icon->setVisible(destination >= 0);
        if (engine::Sprite* letter = m_letters[static_cast<std::size_t>(seat)]) {
            letter->setVisible(destination >= 0);
        }
        if (destination >= 0 && destination != m_shown[static_cast<std::size_t>(seat)]) {
            ShowDestination(seat, destination);
        }
        // An emptied seat stores -1 here, so the next rider pops in even when heading for the same
        // station as the last.
        m_shown[static_cast<std::size_t>(seat)] = destination;
    }
}

void PassengerInTrainView::ShowDestination(int seat, int destination) {
    engine::Sprite* icon = m_seats[static_cast<std::size_t>(seat)];
    // A reference to the array's entry, so that clearing it and setting the new letter both reach
    // m_letters, which update reads every time.
    engine::Sprite*& letter = m_letters[static_cast<std::size_t>(seat)];
    if (letter != nullptr) {
        letter->removeFromParent();
        letter = nullptr;
    }
    const ActionPoint* point =
        m_story != nullptr ? m_story->GetActionPoint(static_cast<RailroadTriggerPosition>(destination))
                           : nullptr;
    if (point != nullptr) {
        icon->setColor(point->color);
        letter = SoundItemSupport::CreateSpriteOrEmpty(point->triggerIcon);
        letter->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        letter->setPosition(icon->getPositionX(), icon->getPositionY() - icon->getContentSize().height / 2);
        addChild(letter, 100002);
    }
    for (engine::Sprite* sprite : {icon, letter}) {
        if (sprite != nullptr) {
            // A pop still running from the previous rider would otherwise keep driving the scale
            // against the new one.
            sprite->stopAllActions();
            sprite->setScale(0.0f);
            sprite->runAction(engine::ScaleTo::create(kPopSeconds, sprite == letter ? 0.5f : 1.0f));
        }
    }
}
