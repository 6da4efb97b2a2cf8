/*
 * Runs the reaction round: it draws tasks at random, times each against its limit, and scores or
 * punishes the outcome. UpdateCondition ages the active tasks, then checks completion, then
 * standstill, and about once a second may draw another task. Button tasks end outside that loop,
 * through notifications observed from construction until exit. Both endings free the task's
 * display and reset its state before it can be drawn again. OnEnterCondition has to come first,
 * since limits, weights and draw range are read there. Once m_lost is set, nothing more is timed
 * or drawn.
 */
#include "games/park/reaction/DrivingReactionCondition.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/ActionPoint.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "games/park/reaction/DrivingReactionHost.h"
#include "games/park/reaction/ReactionButtonViewController.h"
#include "link/DetectorData.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>

namespace {

// Targets are drawn from positions 0 to 2, and PromptFiles holds one prompt set for each. Raising
// the count without adding a set leaves an empty one, and that station's task starts silently.
constexpr int kStationCount = 3;
constexpr int kStoryLevelWithOtherPrompts = 20;

struct PromptSet {
    const char* prefix;
    int count;
};

// The numbering starts at 0: the prefix "p_eingang1." with a count of 2 gives p_eingang1.0.mp3 and
// p_eingang1.1.mp3.
std::vector<std::string> Numbered(const PromptSet& set) {
    std::vector<std::string> files;
    files.reserve(static_cast<std::size_t>(set.count));
    for (int k = 0; k < set.count; ++k) {
        files.push_back(set.prefix + std::to_string(k) + ".mp3");
    }
    return files;
}

void PlayEffect(const std::string& file) {
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

DrivingReactionCondition* DrivingReactionCondition::create(engine::Node* scene,
                                                           DrivingConditionHost* drivingScene,
                                                           DrivingReactionHost* host) {
    return engine::createAutoreleased<DrivingReactionCondition>(scene, drivingScene, host);
}

DrivingReactionCondition::DrivingReactionCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                                                   DrivingReactionHost* host)
    : BaseCondition(scene, drivingScene), m_host(host) {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, kSimpleButtonPressed, [this](engine::Ref*) { SimpleButtonPressed(); });
    centre.addObserver(this, kGearValueChanged, [this](engine::Ref*) { GearValueChanged(); });
    centre.addObserver(this, kCrankValueChanged, [this](engine::Ref* object) {
        // A notification that carries no FloatValue is ignored.
        if (const auto* angle = dynamic_cast<const engine::FloatValue*>(object)) {
            CrankValueChanged(angle->get());
        }
    });
}

DrivingReactionCondition::~DrivingReactionCondition() {
    // The observers capture this, so they must be gone before the object is. This covers a
    // condition destroyed without OnExitCondition.
    StopObserving();
}

void DrivingReactionCondition::StopObserving() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    for (const char* name : {kSimpleButtonPressed, kGearValueChanged, kCrankValueChanged}) {
        centre.removeObserver(this, name);
    }
}

void DrivingReactionCondition::OnEnterCondition() {
    BaseCondition::OnEnterCondition();
    const StateData* state = m_drivingScene->GetConditionState();
    if (state == nullptr) {
        return;
    }
    m_pauseLength = state->pauseValue;
    // The order has to match the values of Target, because SelectNextTask indexes the weights by
    // task. DriveFurther has no weight here: it is started by UpdateStandstill, not drawn.
    m_weights = {state->targetPropability, state->fullBreakPropability, state->buttonPropability,
                 state->maximumSpeedPropability};
    m_drawRange = state->intervall;
    if (m_drawRange <= 0) {
        // A hand-made line may say 0 or less; every drawn task then starts, as with a range of 1.
        std::cerr << "reaction: draw range \"intervall\" " << m_drawRange << " is not positive; using 1"
                  << std::endl;
        m_drawRange = 1;
    }
    for (int task = 0; task < kTaskCount; ++task) {
        m_tasks[static_cast<std::size_t>(task)].limit = state->taskTimeLimits[static_cast<std::size_t>(task)];
    }
}

void DrivingReactionCondition::OnExitCondition() {
    StopObserving();
}

void DrivingReactionCondition::UpdateCondition(float dt) {
    if (m_lost) {
        return;
    }
    if (m_pauseTimer >= 0.0f) {
        m_pauseTimer -= dt;
    }
    // A negative timer means the top speed is not being held; CheckCompletion starts it at 0 and
    // only then does it count.
    if (m_topSpeedTimer >= 0.0f) {
        m_topSpeedTimer += dt;
    }
    // The loop ends as soon as one failure loses the game, so a second expired task cannot report
    // another loss in the same frame.
    for (int index = 0; index < kTaskCount && !m_lost; ++index) {
        const auto task = static_cast<Target>(index);
        Task& running = m_tasks[static_cast<std::size_t>(index)];
        if (!running.active) {
            continue;
        }
        running.elapsed += dt;
        // Expiry comes before CheckCompletion, so a task that reaches its limit in this frame
        // fails even if its goal is met now. A limit of 0 also ends here, which keeps the division
        // below from dividing by zero.
        if (running.elapsed >= running.limit) {
            NotSuccessfullCompletedTarget(task);
        } else {
            m_host->SetTaskIndicatorPercentage(index, (running.limit - running.elapsed) / running.limit);
        }
    }
    if (m_lost) {
        return;
    }
    CheckCompletion(dt);
    UpdateStandstill(dt);
    m_tickTimer += dt;
    if (m_tickTimer >= 1.0f) {
        m_tickTimer = 0.0f;
        // No task is drawn during the pause after the last drawn one, nor once the standstill
        // limit is reached, until DriveFurther is reset.
        if (m_pauseTimer <= 0.0f && m_standstillTimer < kStandstillSeconds) {
            SelectNextTask();
        }
    }
}

void DrivingReactionCondition::CheckCompletion(float dt) {
    const int speed = m_host->GetReactionSpeedKmh();
    if (IsTaskActive(ReachTrigger) && m_targetStation >= 0) {
        const auto target = static_cast<RailroadTriggerPosition>(m_targetStation);
        // The window opens once per task: only StartTask sets the timer back to 0, so a value
        // above 0 shows that the window has been used.
        if (!m_stationStopWindow && m_stationStopTimer == 0.0f && IsTriggerOccupied(target)) {
            m_stationStopWindow = true;
            m_drivingScene->PrecisionViewControllerSetVisible(true);
        }
        if (m_stationStopWindow) {
            m_stationStopTimer += dt;
            const float precision = m_drivingScene->GetConditionState()->precision;
            // With a precision of 4 seconds, the view shows 0.75 one second after the trigger was
            // reached. Stopping means a speed below 1 before the 4 seconds are over.
            if (m_stationStopTimer < precision) {
                if (speed < 1) {
                    SuccessfullCompletedTarget(ReachTrigger);
                } else if (PrecisionViewController* view = m_drivingScene->GetPrecisionViewController()) {
                    view->setPercentage(1.0f - m_stationStopTimer / precision);
                }
            } else {
                // Too slow to stop: the task runs out in the next frame.
                m_tasks[ReachTrigger].elapsed = m_tasks[ReachTrigger].limit;
            }
        }
    }
    if (IsTaskActive(FullBreak) && speed == 0) {
        SuccessfullCompletedTarget(FullBreak);
    }
    // The first frame at top speed starts the hold at 0, UpdateCondition adds the time, and any
    // dip below top speed discards what was held.
    if (IsTaskActive(MaximumSpeed)) {
        if (speed < m_host->GetReactionTopSpeedKmh()) {
            m_topSpeedTimer = -1.0f;
        } else if (m_topSpeedTimer < 0.0f) {
            m_topSpeedTimer = 0.0f;
        } else if (m_topSpeedTimer >= kTopSpeedHoldSeconds) {
            SuccessfullCompletedTarget(MaximumSpeed);
        }
    }
    if (IsTaskActive(DriveFurther) && speed >= kDriveFurtherKmh) {
        SuccessfullCompletedTarget(DriveFurther);
    }
}

// Moving only pauses the count, so short stops add up. ResetTask puts it back to -1 when
// DriveFurther ends.
void DrivingReactionCondition::UpdateStandstill(float dt) {
    if (m_host->GetReactionSpeedKmh() >= 1) {
        return;
    }
    if (m_standstillTimer < 0.0f) {
        m_standstillTimer = 0.0f;
    }
    m_standstillTimer += dt;
    if (m_standstillTimer >= kStandstillSeconds && !IsTaskActive(DriveFurther)) {
        StartTask(DriveFurther);
    }
}

void DrivingReactionCondition::SelectNextTask() {
    const int speed = m_host->GetReactionSpeedKmh();
    const auto offered = [this](Target task) {
        // A negative weight switches a task off. A weight of 0 does not, since it still gives one
        // chance in N.
        return !IsTaskActive(task) && m_weights[static_cast<std::size_t>(task)] >= 0;
    };
    if (offered(ReachTrigger)) {
        m_candidates.push_back(ReachTrigger);
    }
    // A standing loco would fulfil the full brake at once, so that task needs a moving one. The
    // top speed below is likewise offered only while it is not yet reached.
    if (offered(FullBreak) && speed > 0) {
        m_candidates.push_back(FullBreak);
    }
    if (offered(Buttons)) {
        m_candidates.push_back(Buttons);
    }
    if (offered(MaximumSpeed) && speed < m_host->GetReactionTopSpeedKmh()) {
        m_candidates.push_back(MaximumSpeed);
    }
    if (!m_candidates.empty()) {
        // The candidate is picked evenly first, and its weight then decides whether it starts.
        // With two candidates, N = 10 and a weight of 4, the task starts in 1/2 * 5/10, a quarter
        // of the draws.
        const Target task = m_candidates[static_cast<std::size_t>(lrand48()) % m_candidates.size()];
        // A weight w gives the drawn task the chance (w + 1) / N.
        if (lrand48() % m_drawRange <= m_weights[static_cast<std::size_t>(task)]) {
            StartTask(task);
            // Only a started task begins the pause; after a failed draw the next attempt comes
            // with the next one-second tick.
            m_pauseTimer = m_pauseLength;
        }
    }
    m_candidates.clear();
}

void DrivingReactionCondition::StartTask(Target task) {
    Task& started = m_tasks[task];
    started.active = true;
    started.elapsed = 0.0f;
    if (task == ReachTrigger) {
        m_stationStopTimer = 0.0f;
        m_stationStopWindow = false;
        // The station must be chosen before the indicator is shown and the prompt is played, as
        // both depend on it.
        PickStation();
    }
    if (task == Buttons) {
        m_host->ActivateRandomReactionButton();
    } else {
        m_host->ShowTaskIndicator(task, TakeSlot(task));
    }
    PlayPrompt(task);
}

void DrivingReactionCondition::PickStation() {
    const DetectorData* last = GOD::Instance()->GetLastDetectorData();
    const int lastPosition = last != nullptr ? static_cast<int>(last->GetPosition()) : -1;
    // The station last detected is left out, so the loco has to travel. The loop can end because
    // at most one of the three values is excluded.
    do {
        m_targetStation = static_cast<int>(lrand48() % kStationCount);
    } while (m_targetStation == lastPosition);
    const StoryData* story = m_drivingScene->GetConditionStory();
    if (story != nullptr && static_cast<std::size_t>(m_targetStation) < story->actionPoints.size()) {
        m_host->SetStationIndicatorImage(
            story->actionPoints[static_cast<std::size_t>(m_targetStation)]->locationIconBlackWhite);
    }
}

// Gives the task the first free display slot, counted from 1. When all are taken it returns 3
// without noting an owner, so EndTaskDisplay has no slot to free for that task.
int DrivingReactionCondition::TakeSlot(Target task) {
    for (std::size_t slot = 0; slot < m_slotOwners.size(); ++slot) {
        if (m_slotOwners[slot] < 0) {
            m_slotOwners[slot] = task;
            return static_cast<int>(slot) + 1;
        }
    }
    return 3;
}

void DrivingReactionCondition::EndTaskDisplay(Target task) {
    for (int& owner : m_slotOwners) {
        if (owner == task) {
            owner = -1;
        }
    }
    if (task == Buttons) {
        m_host->HideReactionButtons();
    } else {
        m_host->HideTaskIndicator(task);
    }
}

void DrivingReactionCondition::ResetTask(Target task) {
    m_tasks[task].active = false;
    m_tasks[task].elapsed = 0.0f;
    switch (task) {
    case ReachTrigger:
        m_targetStation = -1;
        m_stationStopWindow = false;
        m_drivingScene->PrecisionViewControllerSetVisible(false);
        break;
    case DriveFurther:
        // This also lets tasks be drawn again, which UpdateCondition holds back while the timer
        // stands at the limit.
        m_standstillTimer = -1.0f;
        break;
    case MaximumSpeed:
        m_topSpeedTimer = -1.0f;
        break;
    case Buttons:
        m_crankAngle = 0.0f;
        break;
    case FullBreak:
        break;
    }
}

// With a limit of 9 seconds, 6 or more left earn 3 points, 3 or more earn 2, and anything down to
// 0 earns 1. Only a negative remainder earns nothing.
int DrivingReactionCondition::PointsForDrivingReactionTarget(float remaining, float limit) {
    // Compared as multiples, so a third of the limit left is exactly a third.
    if (remaining * 3.0f >= limit * 2.0f) {
        return 3;
    }
    if (remaining * 3.0f >= limit) {
        return 2;
    }
    return remaining >= 0.0f ? 1 : 0;
}

int DrivingReactionCondition::EvaluatePoints(Target task) const {
    const Task& done = m_tasks[task];
    return PointsForDrivingReactionTarget(done.limit - done.elapsed, done.limit);
}

void DrivingReactionCondition::SuccessfullCompletedTarget(Target task) {
    // The points have to be taken before ResetTask, which sets the elapsed time to 0 and would
    // make every success worth 3.
    const int points = EvaluatePoints(task);
    engine::NotificationCenter::getInstance().postNotification(kEarnedPoints,
                                                               engine::IntValue::create(points));
    EndTaskDisplay(task);
    ResetTask(task);
}

void DrivingReactionCondition::NotSuccessfullCompletedTarget(Target task) {
    PlayEffect("detector_negativ.mp3");
    EndTaskDisplay(task);
    RuntimeData* runtime = GOD::Instance()->GetCurrentPlayersRuntimeData();
    if (runtime != nullptr) {
        runtime->RemoveAttempt();
        m_host->ShowAttemptsLeft(runtime->GetAttemptsLeft());
    }
    // The reset must come before the standstill timer is set below, since for DriveFurther it puts
    // that timer to -1. At the limit, UpdateStandstill restarts the task later in the same frame.
    ResetTask(task);
    if (task == DriveFurther && m_host->GetReactionSpeedKmh() < 1) {
        // Still standing: the start-off task comes again at once. A loco that has started off but
        // not reached the speed is not held to it, or no task would ever be drawn again.
        m_standstillTimer = kStandstillSeconds;
    }
    // Another task's failure must not hide the precision view while a station stop is still being
    // timed.
    if (!m_stationStopWindow) {
        m_drivingScene->PrecisionViewControllerSetVisible(false);
    }
    // The attempts are checked first, and the return keeps a lost round from also taking a story
    // life or reporting a second loss.
    if (runtime != nullptr && !runtime->HasAttemptsLeft()) {
        m_lost = true;
        m_drivingScene->LostGame(Localization::Instance()->Localize("lost_due_to_no_more_lives"));
        return;
    }
    // Within a story, each failure that leaves attempts also costs a story life; outside one,
    // RemoveStoryLife is not called.
    if (GOD::Instance()->IsStory() && m_host->RemoveStoryLife() <= 0) {
        m_lost = true;
        m_drivingScene->LostGame(Localization::Instance()->Localize("try_it_again"));
    }
}

std::vector<std::string> DrivingReactionCondition::PromptFiles(Target task, int station, bool storyLevel20) {
    static const PromptSet stations[kStationCount] = {
        {"p_eingang1.", 2}, {"p_raketenk1.", 2}, {"p_riesenr1.", 2}};
    switch (task) {
    case ReachTrigger:
        // A station outside 0 to 2, such as the -1 of no target, yields an empty list, which
        // PlayPrompt takes as nothing to play.
        return station >= 0 && station < kStationCount ? Numbered(stations[station])
                                                       : std::vector<std::string>{};
    case FullBreak:
        return Numbered(storyLevel20 ? PromptSet{"m_stop1.", 3} : PromptSet{"p_stop1.", 4});
    case MaximumSpeed:
        return Numbered(storyLevel20 ? PromptSet{"m_hoechstg1.", 3} : PromptSet{"p_hoechstg1.", 3});
    case Buttons:
        return Numbered(storyLevel20 ? PromptSet{"m_sschalter1.", 4} : PromptSet{"p_sschalter1.", 4});
    case DriveFurther:
        return Numbered(storyLevel20 ? PromptSet{"m_weiter1.", 3} : PromptSet{"p_weiter1.", 3});
    }
    return {};
}

void DrivingReactionCondition::PlayPrompt(Target task) const {
    const StateData* state = m_drivingScene->GetConditionState();
    const bool storyLevel20 = GOD::Instance()->IsStory() && state != nullptr && state->level != nullptr &&
                              state->level->id == kStoryLevelWithOtherPrompts;
    const std::vector<std::string> files = PromptFiles(task, m_targetStation, storyLevel20);
    if (files.empty()) {
        return;
    }
    const std::string& file = files[static_cast<std::size_t>(lrand48()) % files.size()];
    if (!engine::FileUtils::getInstance().isFileExist(file)) {
        // The set lives as long as the program, so a missing file is reported once and not at
        // every start of its task.
        static std::set<std::string> reported;
        if (reported.insert(file).second) {
            std::cerr << "reaction: prompt " << file << " is missing; the task starts without it"
                      << std::endl;
        }
        return;
    }
    PlayEffect(file);
}

bool DrivingReactionCondition::IsButtonTaskFor(int button) const {
    return IsTaskActive(Buttons) && m_host->GetActiveReactionButton() == button;
}

void DrivingReactionCondition::SimpleButtonPressed() {
    if (IsButtonTaskFor(ReactionButtonViewController::Simple)) {
        SuccessfullCompletedTarget(Buttons);
    }
}

void DrivingReactionCondition::GearValueChanged() {
    if (IsButtonTaskFor(ReactionButtonViewController::Gear)) {
        SuccessfullCompletedTarget(Buttons);
    }
}

void DrivingReactionCondition::CrankValueChanged(float degrees) {
    if (!IsButtonTaskFor(ReactionButtonViewController::Crank)) {
        return;
    }
    // Turning back takes off what turning on added: only one direction's turns count.
    m_crankAngle += degrees;
    // The truncation asks for a whole degree beyond the limit: if that were 360, a sum of 360.9
    // would not count but 361 would. The absolute value accepts either direction.
    if (std::trunc(std::fabs(m_crankAngle)) > kCrankTurnDegrees) {
        m_crankAngle = 0.0f;
        SuccessfullCompletedTarget(Buttons);
    }
}

// Only the sound is played here; the stop window is opened by CheckCompletion, which asks for the
// trigger itself. The sound is left out while the last detector still reads occupied.
void DrivingReactionCondition::RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {
    if (!occupied || !IsTaskActive(ReachTrigger) || position != m_targetStation) {
        return;
    }
    const DetectorData* last = GOD::Instance()->GetLastDetectorData();
    if (last == nullptr || !last->IsOccupied()) {
        PlayEffect("detector_enter.mp3");
    }
}
