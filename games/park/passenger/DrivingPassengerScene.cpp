/*
 * Builds the passenger game's cab and decides how it ends. Setup creates the star count, the seat
 * panel and the sliding map, whose station views get the same containers that GetStation hands
 * out. After the countdown PassengerCondition runs as the current condition, and the scene's timer
 * ends the game: running out of hearts loses, lasting out the time wins. The player's record comes
 * from the scene in a story and from the game state otherwise.
 */
#include "games/park/passenger/DrivingPassengerScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "driving/conditions/CountdownCondition.h"
#include "driving/controls/ReverseController.h"
#include "driving/controls/SpeedController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/NextGoalViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "driving/widgets/StarCountViewController.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "games/park/passenger/DrivingPassengerRuntimeData.h"
#include "games/park/passenger/DrivingPassengerStateData.h"
#include "games/park/passenger/MapLocationView.h"
#include "games/park/passenger/MapViewController.h"
#include "games/park/passenger/PassengerCondition.h"
#include "games/park/passenger/PassengerInTrainView.h"
#include "link/LocoDataProcessor.h"
#include "link/LocoDataProvider.h"

#include <algorithm>

namespace {

// Distance kept between the widgets and from the screen edges.
constexpr float kMargin = 10.0f;
// How much of the map peeks out beside the lever while it is slid away.
constexpr float kHiddenPeek = 140.0f;
// Upper limit only; CreateMap goes below it when the map would not fit under the header.
constexpr float kMapScale = 1.15f;

} // namespace

DrivingPassengerScene* DrivingPassengerScene::create(StateData* state, LevelData* level) {
    return engine::createAutoreleased<DrivingPassengerScene>(state, level);
}

engine::Scene* DrivingPassengerScene::createScene(StateData* state, LevelData* level) {
    return createSceneWithLayer(create(state, level));
}

DrivingPassengerScene::DrivingPassengerScene(StateData* state, LevelData* level)
    : DrivingBaseScene(state, level), m_passengerState(dynamic_cast<DrivingPassengerStateData*>(state)) {}

DrivingPassengerScene::~DrivingPassengerScene() = default;

bool DrivingPassengerScene::init() {
    // A state of another type fails here before the base scene is built, so the rest of the class
    // can rely on m_passengerState.
    if (m_passengerState == nullptr || !DrivingBaseScene::init()) {
        return false;
    }
    setName("DrivingPassengerScene");
    if (GOD::Instance()->IsStory()) {
        // Has to exist before CreateStarsAndSeats, which passes the current player's record to the
        // seat panel.
        m_storyRuntimeData = std::make_unique<DrivingPassengerRuntimeData>(GetLevel());
        m_storyRuntimeData->SetAttemptsLeft(m_passengerState->hearts);
    }
    GetLifeViewController()->setVisible(true);
    // The stations are the goals here, and the map shows them.
    GetNextGoalViewController()->setVisible(false);
    if (const DrivingPassengerRuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
        ShowLives(runtime->GetAttemptsLeft());
    }
    CreateStarsAndSeats();
    CreateMap();
    return true;
}

void DrivingPassengerScene::CreateStarsAndSeats() {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const bool story = GOD::Instance()->IsStory();
    const SpeedViewController* speed = GetSpeedViewController();
    // The star count and the seat panel hang from their top left corners, so this is the y of
    // their upper edge, one margin below the speed display.
    const float belowSpeed = speed->getPositionY() - speed->getContentSize().height / 2 - kMargin;

    m_starCount = StarCountViewController::create();
    m_starCount->setAnchorPoint(engine::Vec2(0, 1));
    m_starCount->setPosition(origin.x + kMargin, belowSpeed);
    // In a story the star count is hidden but still created; the seat panel then moves up into its
    // place.
    m_starCount->setVisible(!story);
    addChild(m_starCount, 100001);

    const int type = GetState()->GetSelectedLocoType();
    const LocoData* loco = LocoDataProvider::Instance().GetLocoDataByID(type);
    m_seatPanel =
        PassengerInTrainView::create(loco != nullptr ? loco->dashboardImage : std::string(), GetStoryData());
    m_seatPanel->SetRuntimeData(GetCurrentPlayersRuntimeData());
    const float top = story ? belowSpeed : belowSpeed - m_starCount->getContentSize().height - kMargin;
    // Down to the direction switch in the lower left corner.
    const ReverseController* reverse = GetReverseController();
    const float bottom =
        reverse != nullptr
            ? reverse->getPositionY() + reverse->getContentSize().height * reverse->getScaleY() / 2 + kMargin
            : origin.y + kMargin;
    const float height = m_seatPanel->getContentSize().height;
    // The panel is shrunk to the space available but never enlarged: 400 units of room for a panel
    // 500 high give a scale of 0.8. Without any room it keeps its size.
    if (height > 0 && top > bottom) {
        m_seatPanel->setScale(std::min(1.0f, (top - bottom) / height));
    }
    m_seatPanel->setAnchorPoint(engine::Vec2(0, 1));
    m_seatPanel->setPosition(origin.x + kMargin, top);
    addChild(m_seatPanel, 100001);
}

void DrivingPassengerScene::CreateMap() {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_map = MapViewController::create(m_passengerState->obstacle, GetStoryData());
    const float headerHeight = GetHeader()->getContentSize().height * GetHeaderScale();
    const engine::Size mapSize = m_map->getContentSize();
    const float room = visible.height - headerHeight - 2 * kMargin;
    // Larger than drawn, so that the stations' names are readable, while it fits below the header.
    const float scale = mapSize.height > 0 ? std::min(kMapScale, room / mapSize.height) : 1.0f;
    m_map->setScale(scale);
    // Beside the lever where it stands once it has slid in at the right edge.
    const SpeedController* lever = GetSpeedController();
    const float leverWidth = lever != nullptr ? lever->getContentSize().width * lever->getScaleX() : 0.0f;
    // Centre of the lever in its final place: half its width, adjusted by the display scale, in
    // from the right edge.
    const float leverX = origin.x + visible.width - leverWidth * GOD::Instance()->displayScaleFactor / 2;
    const float mapWidth = mapSize.width * scale;
    // Both offsets are centres of the map. With the lever centre at 1800, a lever width of 200 and
    // a map width of 800, shown is 1200 and hidden is 1860. The shown map ends at 1600 and the
    // hidden one begins at 1460, so 140 units stay in view.
    const int hidden = static_cast<int>(leverX + mapWidth / 2 - kHiddenPeek - leverWidth);
    const int shown = static_cast<int>(leverX - leverWidth - mapWidth / 2);
    m_map->SetMinMaxXOffset(hidden, shown);
    m_map->SetSpeedController(GetSpeedController());
    m_map->setPosition(static_cast<float>(shown), origin.y + (visible.height - headerHeight) / 2);
    for (int station = 0; station < kStations; ++station) {
        if (MapLocationView* view = m_map->GetLocationView(station)) {
            // The view is given the address of the scene's own container, so the map and the users
            // of GetStation work on the same passengers.
            view->SetPassengerContainer(&m_stations[static_cast<std::size_t>(station)]);
        }
    }
    addChild(m_map, kMapZ);
}

void DrivingPassengerScene::initConditions() {
    QueueCondition(CountdownCondition::create(this, this));
    QueueCondition(PassengerCondition::create(this, this, this, m_passengerState));
    // Starts the countdown; the passenger rounds wait behind it in the queue.
    PopFromConditionQueue();
}

// Time passes only while the speed control is active, so the clock stands still whenever the
// player cannot drive. A timer already at zero returns at once, which keeps the win from being
// triggered again.
void DrivingPassengerScene::updateTimer(float dt) {
    if (GetTimer() <= 0.0f || !IsSpeedControlActive()) {
        return;
    }
    DrivingPassengerRuntimeData* runtime = GetCurrentPlayersRuntimeData();
    // Checked before the time is reduced: a player without hearts loses even if this step would
    // have used up the last of the time.
    if (runtime != nullptr && runtime->GetAttemptsLeft() < 1) {
        runtime->stars = 0;
        LostGame(Localization::Instance()->Localize("lost_due_to_no_more_lives"));
        return;
    }
    SetTimer(GetTimer() - dt);
    if (GetTimer() <= 0.0f) {
        SetTimer(0.0f);
        // The driving time is the game: whoever lasts it out has won.
        GetLocoDataProcessor()->StopLoco();
        WonGame();
    }
}

void DrivingPassengerScene::WonGame() {
    if (!GOD::Instance()->IsStory()) {
        if (DrivingPassengerRuntimeData* runtime = GetCurrentPlayersRuntimeData()) {
            // The star count widget holds the running total; it is copied into the record before
            // the base class handles the win. A story leaves the record's stars alone.
            runtime->stars = m_starCount->getStars();
        }
    }
    DrivingBaseScene::WonGame();
}

void DrivingPassengerScene::onExit() {
    DrivingBaseScene::onExit();
    ClearRuntimeDataOnExit();
}

// The game state's records outlast the scene, so passengers still on board would otherwise occupy
// seats in the next drive. Only the passengers are removed; stars and attempts stay. With several
// players nothing is cleared.
void DrivingPassengerScene::ClearRuntimeDataOnExit() {
    GOD* god = GOD::Instance();
    if (!god->IsSingleplayer()) {
        return;
    }
    for (int i = 0; i < god->PlayerCount(); ++i) {
        // The cast skips players whose record belongs to another game or is missing.
        if (auto* runtime = dynamic_cast<DrivingPassengerRuntimeData*>(
                god->GetRuntimeData(god->GetPlayerAtPosition(i)))) {
            runtime->passengers.clear();
        }
    }
}

// Null while another condition, such as the countdown, is running.
PassengerCondition* DrivingPassengerScene::GetPassengerCondition() const {
    return dynamic_cast<PassengerCondition*>(GetCurrentCondition());
}

// Valid stations run from 0 to kStations - 1; any other number gives null, which callers have to
// check. The container remains the scene's property.
PassengerContainer* DrivingPassengerScene::GetStation(int station) {
    if (station < 0 || station >= kStations) {
        return nullptr;
    }
    return &m_stations[static_cast<std::size_t>(station)];
}

// May be null outside a story when the game state holds no passenger record for the player, hence
// the checks at the callers.
DrivingPassengerRuntimeData* DrivingPassengerScene::GetCurrentPlayersRuntimeData() {
    if (m_storyRuntimeData) {
        return m_storyRuntimeData.get();
    }
    return dynamic_cast<DrivingPassengerRuntimeData*>(GetRuntimeData());
}

void DrivingPassengerScene::ShowLives(int lives) {
    // Negative lives are shown as 0.
    GetLifeViewController()->setLives(std::max(lives, 0));
}

// Announces one star by notification and does not touch the record; outside a story the record
// gets its total in WonGame.
void DrivingPassengerScene::EarnStar() {
    engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_EARNED_POINTS",
                                                               engine::IntValue::create(1));
}

void DrivingPassengerScene::ShowMap() {
    m_map->ShowMap();
}
