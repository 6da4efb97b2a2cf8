/*
 * Runs the rules of the passenger game: who appears where, how long they wait, and what happens
 * when the train stops at a station. A detector report opens a short time window; if the train
 * comes to a stand within it, riders get off, waiting passengers board and a troublemaker is
 * picked up. Each frame handles such a stop first, then ages those waiting, then adds new ones.
 * Stations and the player's record belong to the game host and are asked for anew at each use.
 */
#include "games/park/passenger/PassengerCondition.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/audio/AudioEngine.h"
#include "games/park/passenger/DrivingPassengerRuntimeData.h"
#include "games/park/passenger/DrivingPassengerStateData.h"
#include "games/park/passenger/PassengerContainer.h"
#include "games/park/passenger/PassengerGameHost.h"
#include "link/LocoDataProcessor.h"

#include <cstdlib>

namespace {

constexpr double kStoryShareOfE = 0.6;

void Play(const char* file) {
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The number is not checked, so callers must pass that of a station.
RailroadTriggerPosition Station(long number) {
    return static_cast<RailroadTriggerPosition>(number);
}

} // namespace

PassengerCondition* PassengerCondition::create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                               PassengerGameHost* game, DrivingPassengerStateData* state) {
    return engine::createAutoreleased<PassengerCondition>(scene, drivingScene, game, state);
}

PassengerCondition::PassengerCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                                       PassengerGameHost* game, DrivingPassengerStateData* state)
    : BaseCondition(scene, drivingScene), m_game(game), m_state(state) {}

void PassengerCondition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    CreateStartPassengers();
    if (m_state->useRaffTaff) {
        // A negative timer means that no countdown runs. It has to be set before the first
        // troublemaker is placed, which is then the only one.
        m_raffSpawnTimer = -1.0f;
        PlaceRaff();
    }
}

void PassengerCondition::OnExitCondition() {
    m_drivingScene->PrecisionViewControllerSetVisible(false);
}

void PassengerCondition::UpdateCondition(float dt) {
    // The stop comes before the timers, so a passenger whose patience would run out in this very
    // frame can still board.
    UpdatePrecisionView(dt);
    UpdatePassengerTimer(dt);
    // After the end no one new appears.
    if (m_ended) {
        return;
    }
    SpawnPassengerInIntervall(dt);
    if (m_state->useRaffTaff) {
        UpdateRaffTimer(dt);
        if (m_ended) {
            return;
        }
        SpawnRaffInIntervall(dt);
    }
}

// Draws a station other than the excluded one, repeating until it differs. None excludes nothing.
RailroadTriggerPosition PassengerCondition::GetPossibleTarget(RailroadTriggerPosition exclude) const {
    const bool story = GOD::Instance()->IsStory();
    // Starting at the excluded value makes the loop draw at least once.
    RailroadTriggerPosition target = exclude;
    while (target == exclude) {
        if (!story) {
            target = Station(lrand48() % PassengerGameHost::kStations);
        } else if (drand48() <= kStoryShareOfE) {
            target = RailroadTriggerPositionE;
        } else {
            // In a story E gets 60 percent of the draws and stations 0 to 2 share the rest. If one
            // of those three is excluded, E's part rises to 0.6 / (0.6 + 0.4 * 2 / 3), about 69
            // percent. If E is excluded, the loop repeats until it gets here.
            target = Station(lrand48() % 3);
        }
    }
    return target;
}

// Draws among the stations with room, or gives None if there is none.
RailroadTriggerPosition PassengerCondition::GetPossibleRandomLocation() const {
    const auto full = [this](long station) {
        const PassengerContainer* container = m_game->GetStation(static_cast<int>(station));
        // A station without a container counts as full, so the result can be used without a null
        // check.
        return container == nullptr || static_cast<int>(container->waiting.size()) >= m_state->waitingLimit;
    };
    bool anyRoom = false;
    for (long station = 0; station < PassengerGameHost::kStations; ++station) {
        anyRoom = anyRoom || !full(station);
    }
    // With every station full the draw below would never end.
    if (!anyRoom) {
        return RailroadTriggerPositionNone;
    }
    long station = lrand48() % PassengerGameHost::kStations;
    while (full(station)) {
        station = lrand48() % PassengerGameHost::kStations;
    }
    return Station(station);
}

// A missing count of -1 creates no one.
void PassengerCondition::CreateStartPassengers() {
    for (int i = 0; i < m_state->startPassengers; ++i) {
        CreateNewPassenger();
    }
}

void PassengerCondition::CreateNewPassenger() {
    const RailroadTriggerPosition location = GetPossibleRandomLocation();
    // With no room anywhere this passenger is dropped, not kept for later.
    if (location == RailroadTriggerPositionNone) {
        return;
    }
    auto passenger = std::make_unique<PassengerData>();
    // The station of departure is excluded, so no one waits for a ride to where they already are.
    passenger->destination = GetPossibleTarget(location);
    passenger->waitedTime = 0.0f;
    passenger->patience = m_state->GetPatienceSeconds();
    // New arrivals go to the end, which keeps the list in order of waiting time.
    m_game->GetStation(location)->waiting.push_back(std::move(passenger));
}

void PassengerCondition::PlaceRaff() {
    PassengerContainer* station = m_game->GetStation(GetPossibleTarget(RailroadTriggerPositionNone));
    if (station == nullptr) {
        return;
    }
    station->troublemaker = std::make_unique<PassengerData>();
    station->troublemaker->waitedTime = 0.0f;
    station->troublemaker->patience = m_state->GetPatienceSeconds();
}

// Looks at all stations because the position of the troublemaker is not remembered.
bool PassengerCondition::AnyRaffWaiting() const {
    for (int station = 0; station < PassengerGameHost::kStations; ++station) {
        const PassengerContainer* container = m_game->GetStation(station);
        if (container != nullptr && container->troublemaker) {
            return true;
        }
    }
    return false;
}

void PassengerCondition::SpawnPassengerInIntervall(float dt) {
    m_passengerSpawnTimer += dt;
    if (m_passengerSpawnTimer >= m_state->GetSpawnIntervalSeconds()) {
        // The count restarts from zero even if the passenger found no room, so the next attempt
        // comes a full interval later.
        m_passengerSpawnTimer = 0.0f;
        CreateNewPassenger();
    }
}

// Keeps at most one troublemaker at a time. The timer is negative while one waits, starts at 0
// once none is left, and places the next when it reaches the spawn interval, which then turns it
// negative again.
void PassengerCondition::SpawnRaffInIntervall(float dt) {
    if (m_raffSpawnTimer < 0.0f) {
        if (!AnyRaffWaiting()) {
            m_raffSpawnTimer = 0.0f;
        }
        return;
    }
    m_raffSpawnTimer += dt;
    if (m_raffSpawnTimer >= m_state->GetSpawnIntervalSeconds()) {
        m_raffSpawnTimer = -1.0f;
        PlaceRaff();
    }
}

// Ages those at the stations only; passengers on the train no longer lose patience here.
void PassengerCondition::UpdatePassengerTimer(float dt) {
    for (int number = 0; number < PassengerGameHost::kStations; ++number) {
        PassengerContainer* station = m_game->GetStation(number);
        if (station == nullptr) {
            continue;
        }
        for (auto it = station->waiting.begin(); it != station->waiting.end();) {
            PassengerData& passenger = **it;
            passenger.waitedTime += dt;
            // Patience has to be exceeded, not just reached: with 10 seconds, a wait of exactly 10
            // still holds.
            if (passenger.waitedTime <= passenger.patience) {
                ++it;
                continue;
            }
            // Erasing destroys the passenger, so the reference above must not be used afterwards.
            // The returned iterator is already the next one, which is why it is not advanced here.
            it = station->waiting.erase(it);
            Play("detector_negativ.mp3");
            if (DrivingPassengerRuntimeData* runtime = m_game->GetCurrentPlayersRuntimeData()) {
                // Each passenger who gives up costs one heart, so two in the same frame cost two.
                runtime->RemoveAttempt();
                m_game->ShowLives(runtime->GetAttemptsLeft());
            }
        }
    }
}

void PassengerCondition::UpdateRaffTimer(float dt) {
    for (int number = 0; number < PassengerGameHost::kStations; ++number) {
        PassengerContainer* station = m_game->GetStation(number);
        if (station == nullptr || !station->troublemaker) {
            continue;
        }
        station->troublemaker->waitedTime += dt;
        if (station->troublemaker->waitedTime > station->troublemaker->patience) {
            station->troublemaker.reset();
            Play("detector_negativ.mp3");
            // Set so that UpdateCondition stops before this method is reached again; the loss is
            // reported once and no new troublemaker is placed.
            m_ended = true;
            // Whatever the hearts: a troublemaker left behind ends the game at once.
            m_drivingScene->LostGame(Localization::Instance()->Localize("passenger_lost_troublemaker"));
            return;
        }
    }
}

void PassengerCondition::RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {
    // Leaving a detector and positions outside A to E do not count as arriving at a station.
    if (!occupied || position < RailroadTriggerPositionA || position > RailroadTriggerPositionE) {
        return;
    }
    // A repeated report while the loco already stands on a detector is no arrival.
    const DetectorData* previous = GOD::Instance()->GetLastDetectorData();
    if (previous != nullptr && previous->IsOccupied()) {
        return;
    }
    Play("detector_enter.mp3");
    m_drivingScene->PrecisionViewControllerSetVisible(true);
    // Each arrival starts a full window and replaces one still open, so only the station reached
    // last can be served.
    m_stopTimer = 0.0f;
    m_stopWindowOpen = true;
    m_arrivedAt = position;
}

void PassengerCondition::UpdatePrecisionView(float dt) {
    if (!m_stopWindowOpen) {
        return;
    }
    m_stopTimer += dt;
    // The time allowed for stopping comes from the level; without a positive value it is 3
    // seconds, which also avoids dividing by zero.
    const float precision = m_state->precision > 0.0f ? m_state->precision : 3.0f;
    // The view counts down from 1: after 1.5 of 3 seconds it gets 0.5.
    m_drivingScene->GetPrecisionViewController()->setPercentage(1.0f - m_stopTimer / precision);
    if (m_stopTimer > precision) {
        // Too slow: nothing happens here until the loco leaves and comes back.
        m_drivingScene->PrecisionViewControllerSetVisible(false);
        m_stopWindowOpen = false;
        return;
    }
    // Any speed below 1 km/h counts as standing. This is asked after the time limit, so a stop
    // that comes too late is not served.
    if (m_drivingScene->GetLocoDataProcessor()->getKmh(false) >= 1) {
        return;
    }
    // Closed before the stop is handled, because a train that keeps standing would otherwise be
    // served again in each frame.
    m_stopWindowOpen = false;
    m_drivingScene->PrecisionViewControllerSetVisible(false);
    Play("ding.mp3");
    m_game->ShowMap();
    // Riders get off before others board, so their seats are free at once: on a full train two who
    // arrive make room for two who wait.
    RemoveAllPassengersForPositionAndEarnStars(m_arrivedAt);
    PutAllPassengersFromPositionInTrain(m_arrivedAt);
    RemoveRaff(m_arrivedAt);
}

void PassengerCondition::RemoveAllPassengersForPositionAndEarnStars(RailroadTriggerPosition position) {
    DrivingPassengerRuntimeData* runtime = m_game->GetCurrentPlayersRuntimeData();
    if (runtime == nullptr) {
        return;
    }
    // This is the player's own list, not a copy, so those removed here are gone from the train.
    auto& riders = runtime->passengers;
    for (auto it = riders.begin(); it != riders.end();) {
        if ((*it)->destination != position) {
            ++it;
            continue;
        }
        it = riders.erase(it);
        // One call per rider, so three arriving together earn three stars.
        m_game->EarnStar();
    }
}

void PassengerCondition::PutAllPassengersFromPositionInTrain(RailroadTriggerPosition position) {
    DrivingPassengerRuntimeData* runtime = m_game->GetCurrentPlayersRuntimeData();
    PassengerContainer* station = m_game->GetStation(position);
    if (runtime == nullptr || station == nullptr) {
        return;
    }
    // Those who find no seat keep waiting, and keep losing patience.
    auto& waiting = station->waiting;
    // The seats are asked for again after each boarding, since each one takes a seat; a negative
    // answer means the train is full.
    while (!waiting.empty() && runtime->GetFreeSeat() >= 0) {
        runtime->PushBackPassenger(std::move(waiting.front()));
        // Moving leaves an empty pointer at the front. It must go right away, because the timers
        // read every entry without a check. Taking from the front lets those who came first board
        // first.
        waiting.erase(waiting.begin());
    }
}

// Picking up a troublemaker takes no seat and earns no star; it only averts the loss.
void PassengerCondition::RemoveRaff(RailroadTriggerPosition position) {
    PassengerContainer* station = m_game->GetStation(position);
    if (station == nullptr || !station->troublemaker) {
        return;
    }
    station->troublemaker.reset();
    // Starts the countdown to the next one right away, so it comes one spawn interval after the
    // pickup.
    m_raffSpawnTimer = 0.0f;
}
