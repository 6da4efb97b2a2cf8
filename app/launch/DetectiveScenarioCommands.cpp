/*
 * Registers script commands that drive and check the deduction and shell games, with a heart check
 * that also covers the bag game and the chase. Each command looks up the running scene anew when
 * it is executed, then reads its state, taps a node by name or calls the scene's objects directly.
 * A command reports success as an empty string and failure as a readable message. The wait
 * commands come first in a script: asking or accusing needs an open station, and answering needs a
 * pending question.
 */
#include "app/launch/DetectiveScenarioCommands.h"

#include "app/launch/GameScenarioCommands.h"
#include "app/launch/RunningScene.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"
#include "games/detective/bag/DrivingBagScene.h"
#include "games/detective/deduction/CluedoStationViewController.h"
#include "games/detective/deduction/DrivingCluedoScene.h"
#include "games/detective/deduction/NoteViewController.h"
#include "games/detective/shell/DrivingShellCondition.h"
#include "games/detective/labyrinth/DrivingLabyrinthRuntimeData.h"
#include "games/detective/labyrinth/DrivingLabyrinthScene.h"
#include "games/detective/shell/DrivingShellGameScene.h"

#include <string>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// The current player's results in a running bag code game or chase, whose hearts are its attempts.
const RuntimeData* HeartsOfBagOrChase() {
    // The scene is looked up by type, so at most one of the two branches applies; null tells the
    // caller that neither game runs.
    if (DrivingBagScene* bags = runningScene<DrivingBagScene>()) {
        return bags->GetCurrentPlayersRuntimeData();
    }
    if (DrivingLabyrinthScene* chase = runningScene<DrivingLabyrinthScene>()) {
        return chase->GetCurrentPlayersRuntimeData();
    }
    return nullptr;
}

// Menu items act on the frame after the tap.
constexpr int kFramesAfterTap = 2;

CommandResult tapThen(engine::Harness& harness, const std::string& name) {
    // A missing node is reported at once, before any frame is stepped, so the game has not moved
    // on when the tap fails.
    if (!harness.tapNode(name)) {
        return "no visible \"" + name + "\" to tap";
    }
    return harness.stepFrames(kFramesAfterTap) ? "" : "the game ended";
}

// The witness named, or the station's n-th witness (from 1) for a number.
std::string witnessName(const CluedoStationViewController& station, const std::string& word) {
    long number = 0;
    // A word that is not a number is taken as the name itself, as is a number when the station has
    // no container to count in.
    if (!scenario::parseInteger(word, number) || station.GetContainer() == nullptr) {
        return word;
    }
    for (const CluedoStatementData& slot : station.GetContainer()->statements) {
        // Slots without a name are skipped and do not count. With the slots Anna, unnamed, Bert,
        // the word "2" drops to 1 at Anna and to 0 at Bert, so Bert is returned. Zero or a
        // negative number never reaches 0 here, and one past the last witness runs out of slots;
        // both fall through and the word is returned unchanged.
        if (slot.name && --number == 0) {
            return slot.name->name;
        }
    }
    return word;
}

// Picks the witness on the open station and presses that button of the person screen.
CommandResult questionWitness(engine::Harness& harness, const std::string& word, const char* button) {
    const DrivingCluedoScene* scene = runningScene<DrivingCluedoScene>();
    if (scene == nullptr || !scene->IsStationVisible()) {
        return "no station of the deduction game is open";
    }
    const std::string person = witnessName(*scene->GetStationView(), word);
    // The first tap selects the witness, and the frames stepped inside tapThen let the game react
    // before the button is looked up. The order matters, since the button belongs to the person
    // screen.
    if (!tapThen(harness, person).empty()) {
        return "the station has no witness " + person;
    }
    return tapThen(harness, button);
}

// The commands keep a reference to the harness, so it must outlive the runner that holds them.
void AddDeductionCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("wait-station", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return waitFor(
            harness, line.words[1],
            [] {
                // The null test lets the wait begin while another scene is still running; that
                // simply counts as not open yet.
                const DrivingCluedoScene* scene = runningScene<DrivingCluedoScene>();
                return scene != nullptr && scene->IsStationVisible();
            },
            [] { return std::string("no station opened"); });
    });
    runner.addCommand("ask", 1, -1, [&harness](const ScenarioLine& line) -> CommandResult {
        // The name is the rest of the line rather than one word, so a witness whose name contains
        // spaces can be given as is.
        return questionWitness(harness, line.rest(1), CluedoStationViewController::kAskButton);
    });
    runner.addCommand("accuse", 1, -1, [&harness](const ScenarioLine& line) -> CommandResult {
        return questionWitness(harness, line.rest(1), CluedoStationViewController::kAccuseButton);
    });
    runner.addCommand("expect-hearts", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        long hearts = 0;
        if (!scenario::parseInteger(line.words[1], hearts)) {
            return "expects a number of hearts";
        }
        long left = 0;
        // The deduction game keeps its own heart count, while the bag game and the chase report
        // the attempts left in the current player's runtime data. No frame is stepped, so the
        // check sees the state just as the previous command left it.
        if (const DrivingCluedoScene* deduction = runningScene<DrivingCluedoScene>()) {
            left = deduction->GetHeartsLeft();
        } else if (const RuntimeData* runtime = HeartsOfBagOrChase()) {
            left = runtime->GetAttemptsLeft();
        } else {
            return "no detective game with hearts runs";
        }
        return left == hearts ? "" : "the detective has " + std::to_string(left) + " hearts";
    });
    runner.addCommand("expect-notes", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        long notes = 0;
        if (!scenario::parseInteger(line.words[1], notes)) {
            return "expects a number of notes";
        }
        const DrivingCluedoScene* scene = runningScene<DrivingCluedoScene>();
        if (scene == nullptr || scene->GetNoteView() == nullptr) {
            return "no deduction game with a notepad runs";
        }
        // The count is made signed so that it compares with the parsed number without a sign
        // conversion; a negative expectation then just fails to match.
        const auto shown = static_cast<long>(scene->GetNoteView()->GetShownNotes().size());
        return shown == notes ? "" : "the notepad lists " + std::to_string(shown) + " notes";
    });
    runner.addCommand("notes", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        const DrivingCluedoScene* scene = runningScene<DrivingCluedoScene>();
        if (scene == nullptr || scene->GetNoteView() == nullptr) {
            return "no deduction game with a notepad runs";
        }
        // The notepad is called directly, without a tap. Any other word returns before the pad is
        // touched or time is stepped.
        if (line.words[1] == "show") {
            scene->GetNoteView()->ShowNotes(NoteViewController::NotesPage);
        } else if (line.words[1] == "hide") {
            scene->GetNoteView()->HideNotes();
        } else {
            return "expects show or hide";
        }
        // The pad slides for half a second.
        return harness.stepSeconds(NoteViewController::kSlideSeconds + 0.1f) ? "" : "the game ended";
    });
}

// Null covers both another running scene and a shell scene that has no condition yet; callers need
// not tell them apart.
const DrivingShellCondition* runningShellCondition() {
    const DrivingShellGameScene* scene = runningScene<DrivingShellGameScene>();
    return scene != nullptr ? scene->GetShellCondition() : nullptr;
}

void AddShellCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("wait-question", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return waitFor(
            harness, line.words[1],
            [] {
                // A condition that does not exist yet keeps the wait going instead of failing it.
                const DrivingShellCondition* condition = runningShellCondition();
                return condition != nullptr &&
                       condition->GetPendingQuestion() != DrivingShellCondition::NoQuestion;
            },
            [] { return std::string("the shell game asked nothing"); });
    });
    runner.addCommand("check", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        const std::string& answer = line.words[1];
        // The word is used below as the name of the node to tap, so anything but the two answers
        // must be turned away first.
        if (answer != "yes" && answer != "no") {
            return "expects yes or no";
        }
        const DrivingShellCondition* condition = runningShellCondition();
        // Without a pending question there is nothing to answer, and the message says so instead
        // of blaming a missing button.
        if (condition == nullptr || condition->GetPendingQuestion() == DrivingShellCondition::NoQuestion) {
            return "no question of the shell game is open";
        }
        return tapThen(harness, answer);
    });
    runner.addCommand("shell-odds", 4, 4, [&harness](const ScenarioLine& line) -> CommandResult {
        long numbers[4] = {};
        for (int i = 0; i < 4; ++i) {
            // Word 0 is the command itself, so value i stands in word i + 1: FIRSTMOVES is read
            // from word 1 into numbers[0]. All four are parsed before the odds are set, so a bad
            // value leaves the current odds untouched.
            if (!scenario::parseInteger(line.words[static_cast<std::size_t>(i + 1)], numbers[i])) {
                return "expects FIRSTMOVES CHANCE1 CHANCE2 CHANCE3";
            }
        }
        // Goes through the scene because runningShellCondition hands out a const pointer, and the
        // odds are changed here.
        const DrivingShellGameScene* scene = runningScene<DrivingShellGameScene>();
        DrivingShellCondition* condition = scene != nullptr ? scene->GetShellCondition() : nullptr;
        if (condition == nullptr) {
            return "the shell game's drive has not begun";
        }
        condition->SetOdds(static_cast<int>(numbers[0]), static_cast<int>(numbers[1]),
                           static_cast<int>(numbers[2]), static_cast<int>(numbers[3]));
        return harness.stepFrames(1) ? "" : "the game ended";
    });
}

} // namespace

void AddDetectiveScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    AddDeductionCommands(runner, harness);
    AddShellCommands(runner, harness);
}
