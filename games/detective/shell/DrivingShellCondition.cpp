/*
 * Runs the drive as a loop of arrival, timed stop, question and answer. A report from a new
 * detector opens a stop phase, UpdateCondition either lets it run out or turns a stop in time into
 * the reveal question, and the button callback sends the answer on to be settled by a draw. The
 * pending question ties the popup's answer to the branch that asked it. First moves and the three
 * chances are working copies taken from the state on entry, so changes during the drive stay in
 * this condition.
 */
#include "games/detective/shell/DrivingShellCondition.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/audio/AudioEngine.h"
#include "games/detective/TextPattern.h"
#include "games/detective/shell/DrivingShellGameStateData.h"
#include "games/detective/shell/ShellGameHost.h"
#include "link/DetectorData.h"
#include "link/LocoDataProcessor.h"

#include <cstdlib>

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

} // namespace

DrivingShellCondition* DrivingShellCondition::create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                                     ShellGameHost* game, std::function<long()> random) {
    return engine::createAutoreleased<DrivingShellCondition>(scene, drivingScene, game, std::move(random));
}

DrivingShellCondition::DrivingShellCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                                             ShellGameHost* game, std::function<long()> random)
    : BaseCondition(scene, drivingScene), m_game(game),
      m_random(random ? std::move(random) : std::function<long()>([] { return lrand48(); })) {}

// Seconds allowed for a stop. A missing state or a value of zero or less gives 3, which also keeps
// the division in UpdateCondition away from zero.
float DrivingShellCondition::precision() const {
    const StateData* state = m_drivingScene->GetConditionState();
    return state != nullptr && state->precision > 0.0f ? state->precision : 3.0f;
}

void DrivingShellCondition::OnEnterCondition() {
    // With a state of another type the cast gives null and the odds stay as they were, zero unless
    // SetOdds was called before.
    if (const auto* state =
            dynamic_cast<const DrivingShellGameStateData*>(m_drivingScene->GetConditionState())) {
        SetOdds(state->firstMoves, state->syndicateChance1, state->syndicateChance2, state->syndicateChance3);
    }
    // The scene's clock stands still until this call, so the countdown queued before this step
    // costs no driving time.
    m_game->ReleaseTimerHold();
    BaseCondition::OnEnterCondition();
}

void DrivingShellCondition::SetOdds(int firstMoves, int chance1, int chance2, int chance3) {
    m_firstMoves = firstMoves;
    m_chance1 = chance1;
    m_chance2 = chance2;
    m_chance3 = chance3;
}

int DrivingShellCondition::GetSyndicateChance(int which) const {
    return which == 1 ? m_chance1 : which == 2 ? m_chance2 : m_chance3;
}

void DrivingShellCondition::RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) {
    if (!occupied) {
        return;
    }
    // The game state keeps a report only after the condition has heard it: this is the arrival
    // before, and staying at or coming back to that detector starts nothing.
    const DetectorData* previous = GOD::Instance()->GetLastOccupiedDetectorData();
    if (previous != nullptr && previous->GetPosition() == position) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect("detector_enter.mp3", false, 1.0f, 0.0f, 1.0f);
    m_drivingScene->PrecisionViewControllerSetVisible(true);
    // A new detector reached during a running stop phase starts the full time again.
    m_stopTimer = 0.0f;
    m_stopPhase = true;
}

void DrivingShellCondition::UpdateCondition(float dt) {
    const float allowed = precision();
    // Shows the time used up to the previous frame: 1 at the start, and 0.5 after 1.5 of 3
    // seconds.
    m_drivingScene->GetPrecisionViewController()->setPercentage(1.0f - m_stopTimer / allowed);
    // The drift runs in and out of stop phases. The clock restarts from zero, so what a frame
    // overshoots beyond five seconds is dropped.
    if (m_driftClock + dt >= kDriftSeconds) {
        m_driftClock = 0.0f;
        incrementVariables();
    } else {
        m_driftClock += dt;
    }
    if (!m_stopPhase) {
        return;
    }
    m_stopTimer += dt;
    // The time limit is tested before the speed, so a train that comes to rest in the very frame
    // the time runs out is too late.
    if (m_stopTimer > allowed) {
        m_drivingScene->PrecisionViewControllerSetVisible(false);
        m_stopTimer = 0.0f;
        m_stopPhase = false;
        return;
    }
    if (m_drivingScene->GetLocoDataProcessor()->getKmh(true) < 1) {
        m_stopPhase = false;
        engine::AudioEngine::getInstance().playEffect("ding.mp3", false, 1.0f, 0.0f, 1.0f);
        m_drivingScene->PrecisionViewControllerSetVisible(false);
        // Set before the question is shown, so that the answer finds its branch.
        m_pending = RevealQuestion;
        m_game->AskShellQuestion(L("shell_game_reveal_package"), L("shell_game_check_package"), this);
    }
}

void DrivingShellCondition::CustomCallbackCallButtonPressed(int button) {
    // Hidden before the answer is handled, because that answer may put the syndicate's question
    // into the same popup; hiding afterwards would close it.
    m_game->HideShellQuestion();
    const bool yes = button == 1;
    if (m_pending == SyndicateQuestion) {
        m_pending = NoQuestion;
        AnswerSyndicate(yes);
    } else if (m_pending == RevealQuestion) {
        // Cleared before AnswerReveal, which may set SyndicateQuestion; clearing afterwards would
        // lose that question's answer.
        m_pending = NoQuestion;
        AnswerReveal(yes);
    }
}

void DrivingShellCondition::AnswerSyndicate(bool yes) {
    if (yes) {
        m_drivingScene->LostGame(L("shell_game_lost_due_syndikat"));
        return;
    }
    m_game->ShowShellText(L("shell_game_lucky"), this);
    reduceVariablesWithFactor(3);
    decrementFirstMoves();
}

void DrivingShellCondition::AnswerReveal(bool yes) {
    // One draw from 1 to 99 settles either answer: a random value of 0 gives 1, 98 gives 99 and 99
    // gives 1 again.
    const long draw = m_random() % 99 + 1;
    if (yes) {
        // The package opens with the same test that decides the win, so what it shows fits the
        // result. At first moves 80 the draws 81 to 99 win; at 100 none can, and at 0 every draw
        // does.
        m_game->OpenPackage(draw > m_firstMoves);
        if (draw > m_firstMoves) {
            m_game->WinShellGame();
            return;
        }
        m_game->ShowShellText(L("shell_game_syndikat_interaction"), this);
        decrementFirstMoves();
        return;
    }
    // The chances are tested from the largest down, which needs chance1 >= chance2 >= chance3.
    // With 15, 10 and 5, draws 16 to 99 pass unnoticed, 11 to 15 bring the first text, 6 to 10 the
    // second with a place, and 1 to 5 the question.
    if (draw > m_chance1) {
        decrementFirstMoves();
    } else if (draw > m_chance2) {
        m_game->ShowShellText(L("shell_game_syndikat_interaction2"), this);
        reduceVariablesWithFactor(1);
        decrementFirstMoves();
    } else if (draw > m_chance3) {
        const std::string place = DrawPlaceName();
        m_game->ShowShellText(FillTextPattern(L("shell_game_syndikat_interaction3"), {place, place}), this);
        reduceVariablesWithFactor(2);
        decrementFirstMoves();
    } else {
        const std::string place = DrawPlaceName();
        // First moves and the chances stay untouched here; AnswerSyndicate lowers them if the
        // answer is no.
        m_pending = SyndicateQuestion;
        m_game->AskShellQuestion(L("shell_game_syndikat_interaction4_title"),
                                 FillTextPattern(L("shell_game_syndikat_interaction4"), {place, place}),
                                 this);
    }
}

std::string DrivingShellCondition::DrawPlaceName() {
    const DetectorData* last = GOD::Instance()->GetLastDetectorData();
    // Without a report, -1 matches no draw, so every choice is open.
    const int excluded = last != nullptr ? static_cast<int>(last->GetPosition()) : -1;
    const StoryData* story = m_drivingScene->GetConditionStory();
    // A line with fewer stations names one of its own, never a station it does not have.
    const std::size_t points = story != nullptr ? story->actionPoints.size() : 0;
    // The redraw below needs at least two choices to be able to end, so a story with none or one
    // falls back to five. Three stations give draws 0 to 2; with more than five only the first
    // five can be named.
    const long choices = points >= 2 && points < 5 ? static_cast<long>(points) : 5;
    int drawn = static_cast<int>(m_random() % choices);
    while (drawn == excluded) {
        drawn = static_cast<int>(m_random() % choices);
    }
    // After the fallback to five a draw can lie beyond the story's stations; the name is then
    // empty.
    const ActionPoint* point = static_cast<std::size_t>(drawn) < points
                                   ? story->actionPoints[static_cast<std::size_t>(drawn)].get()
                                   : nullptr;
    return point != nullptr ? Localization::Instance()->Localize(point->locaName) : std::string();
}

void DrivingShellCondition::incrementVariables() {
    m_chance1 += 3;
    m_chance2 += 2;
    m_chance3 += 1;
}

// Takes back as many drift steps as the factor says: factor 2 lowers the chances by 6, 4 and 2,
// the growth of ten seconds. They may fall below zero; every draw then passes that threshold until
// the drift has raised it again.
void DrivingShellCondition::reduceVariablesWithFactor(int factor) {
    m_chance1 -= 3 * factor;
    m_chance2 -= 2 * factor;
    m_chance3 -= factor;
}

void DrivingShellCondition::decrementFirstMoves() {
    // Starts of 80 or 100 are multiples of the step, so they land exactly on 0 after four or five
    // calls and stay there.
    if (m_firstMoves > 0) {
        m_firstMoves -= kFirstMovesStep;
    }
}
