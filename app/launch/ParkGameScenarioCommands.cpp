/*
 * Registers commands that start a game without going through the menus and then check the memory
 * and passenger games. The play-game command prepares a level, fills the shared GameSetup, lets
 * GOD initialise the players and starts the level. The checks look up the running game scene anew
 * on every call, so no scene pointer is kept from one script line to the next, and they fail with
 * a message when that game is not running. The harness is captured by reference and has to outlive
 * the commands, while scriptFolder is copied.
 */
#include "app/launch/ParkGameScenarioCommands.h"

#include "app/launch/DriveLauncher.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/state/GOD.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "games/park/memory/DrivingMemoryCondition.h"
#include "games/park/memory/DrivingMemoryScene.h"
#include "games/park/passenger/DrivingPassengerRuntimeData.h"
#include "games/park/passenger/DrivingPassengerScene.h"
#include "games/park/passenger/MapViewController.h"
#include "players/profiles/PlayerProfileData.h"

#include <array>
#include <memory>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// The game is looked for among the direct children of the running scene, not deeper. Null means
// that no scene is running or that none of its children is a memory game, and callers have to test
// for it.
DrivingMemoryScene* runningMemoryScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* memory = dynamic_cast<DrivingMemoryScene*>(child)) {
            return memory;
        }
    }
    return nullptr;
}

// Searches like runningMemoryScene, one level deep, and gives null under the same conditions.
DrivingPassengerScene* runningPassengerScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* passenger = dynamic_cast<DrivingPassengerScene*>(child)) {
            return passenger;
        }
    }
    return nullptr;
}

// Turns a station letter of either case into an index from 0 to 4, and anything else into -1.
int stationIndex(const std::string& word) {
    if (word.size() != 1) {
        return -1;
    }
    // Clearing bit 0x20 makes an ASCII letter upper case: 'c' (0x63) becomes 'C' (0x43), which
    // gives index 2. Digits and punctuation do not land between A and E this way.
    const char letter = static_cast<char>(word[0] & ~0x20);
    return letter >= 'A' && letter <= 'E' ? letter - 'A' : -1;
}

// The word parameter says which script word holds the wanted number; expect-passengers passes 2
// because its first word is the station. With what as "turns left" and an actual value of 2, a
// mismatch reads "the turns left are 2".
CommandResult expectNumber(const ScenarioLine& line, const char* what, int actual, std::size_t word = 1) {
    long wanted = 0;
    if (!scenario::parseInteger(line.words[word], wanted)) {
        return std::string("expects a number of ") + what;
    }
    return actual == wanted ? "" : std::string("the ") + what + " are " + std::to_string(actual);
}

// Guests in the colours the player choice offers, as the multiplayer menu makes them.
void AddGuests(GameSetup& setup, int players) {
    const std::array<engine::Color3B, 4> colours = {engine::Color3B(255, 0, 0), engine::Color3B(255, 255, 0),
                                                    engine::Color3B(0, 255, 0), engine::Color3B(0, 0, 255)};
    for (int i = 0; i < players; ++i) {
        auto guest = std::make_unique<PlayerProfileData>();
        guest->name = Localization::Instance()->Localize("player") + " " + std::to_string(i + 1);
        // The remainder keeps the index inside the array: guests 1 to 4 get red, yellow, green and
        // blue, and a fifth would start again at red.
        guest->color = colours[static_cast<std::size_t>(i) % colours.size()];
        // GOD takes over ownership of the guest, and the setup lists the pointer it gives back.
        setup.players.push_back(GOD::Instance()->AdoptGuestPlayer(std::move(guest)));
    }
}

} // namespace

void AddParkGameScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness,
                                 const std::string& scriptFolder) {
    runner.addCommand("play-game", 4, 4, [&harness, scriptFolder](const ScenarioLine& line) -> CommandResult {
        long players = 0, difficulty = 0, length = 0;
        if (!scenario::parseInteger(line.words[2], players) || players < 1 || players > 4 ||
            !scenario::parseInteger(line.words[3], difficulty) ||
            !scenario::parseInteger(line.words[4], length)) {
            return "expects LINE PLAYERS(1-4) DIFFICULTY LENGTH";
        }
        std::string error;
        // Always prepares level 1 of the line. This comes before the setup is touched, so a line
        // that cannot be prepared leaves the previous setup as it was.
        LevelData* first = PrepareStoryLevel(line.words[1], 1, scriptFolder, error);
        if (first == nullptr) {
            return error;
        }
        GOD* god = GOD::Instance();
        GameSetup* setup = god->GetGameSetup();
        setup->game = first->story;
        // AddGuests appends, so guests of an earlier game would otherwise stay in the list. For a
        // single game the list stays empty and the signed-in player is required instead.
        setup->players.clear();
        if (players == 1) {
            if (god->GetSignedInPlayer() == nullptr) {
                return "a single game needs a signed-in player (profile NAME)";
            }
            setup->mode = 1;
            god->InitStartSPLevel();
        } else {
            setup->mode = 2;
            AddGuests(*setup, static_cast<int>(players));
            god->InitStartMPLevel();
        }
        // Runs after the InitStart call, once the players of this game are settled. The command
        // has no word for a loco, so all players get the same type, and a player without runtime
        // data is passed over.
        for (int i = 0; i < god->PlayerCount(); ++i) {
            if (RuntimeData* runtime = god->GetRuntimeData(god->GetPlayerAtPosition(i))) {
                runtime->selectedLocoType = LocoTypeNorma;
            }
        }
        // The script gives the numeric values of the two enums and has to keep to values that they
        // define.
        god->InitDifficulty(static_cast<GameDifficulty>(difficulty));
        god->InitLength(static_cast<GameLength>(length));
        // Comes last, when players, locos, difficulty and length are all set.
        first->StartLevel();
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("expect-pairs-found", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        const DrivingMemoryScene* scene = runningMemoryScene();
        // A missing scene and a scene without a condition both end up as null, so one test covers
        // them.
        const DrivingMemoryCondition* round = scene != nullptr ? scene->GetMemoryCondition() : nullptr;
        if (round == nullptr) {
            return "no memory game is being played";
        }
        return expectNumber(line, "pairs found", round->GetPairsFound());
    });
    runner.addCommand("expect-passengers", 2, 2, [](const ScenarioLine& line) -> CommandResult {
        DrivingPassengerScene* scene = runningPassengerScene();
        const int station = stationIndex(line.words[1]);
        // Both lookups are tested before the station is fetched, because -1 is no valid index.
        // When both fail, the missing game is reported.
        if (scene == nullptr || station < 0) {
            return scene == nullptr ? "no passenger game is being played" : "expects a station A to E";
        }
        return expectNumber(line, "waiting passengers",
                            static_cast<int>(scene->GetStation(station)->waiting.size()), 2);
    });
    runner.addCommand("expect-on-board", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        DrivingPassengerScene* scene = runningPassengerScene();
        // The count belongs to the player whose go it is, so in a game with several players the
        // same check can give another number after a change of turn.
        const DrivingPassengerRuntimeData* runtime =
            scene != nullptr ? scene->GetCurrentPlayersRuntimeData() : nullptr;
        if (runtime == nullptr) {
            return "no passenger game is being played";
        }
        return expectNumber(line, "passengers on board", static_cast<int>(runtime->passengers.size()));
    });
    runner.addCommand("map", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        DrivingPassengerScene* scene = runningPassengerScene();
        if (scene == nullptr) {
            return "no passenger game is being played";
        }
        if (line.words[1] == "show") {
            scene->GetMap()->ShowMap();
        } else if (line.words[1] == "hide") {
            scene->GetMap()->HideMap();
        } else {
            return "expects map show or map hide";
        }
        // Steps through the whole slide time, so the next script line does not run while the map
        // is still moving.
        return harness.stepSeconds(MapViewController::kSlideSeconds) ? "" : "the game ended";
    });
    runner.addCommand("expect-map", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        DrivingPassengerScene* scene = runningPassengerScene();
        if (scene == nullptr) {
            return "no passenger game is being played";
        }
        const std::string actual = scene->GetMap()->IsShown() ? "shown" : "hidden";
        // Compared as text, so a word other than "shown" or "hidden" fails with the map's actual
        // state.
        return actual == line.words[1] ? "" : "the map is " + actual;
    });
    runner.addCommand("expect-turns", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        DrivingMemoryScene* scene = runningMemoryScene();
        const RuntimeData* runtime = scene != nullptr ? scene->GetCurrentPlayersRuntimeData() : nullptr;
        if (runtime == nullptr) {
            return "no memory game is being played";
        }
        // As with the passengers on board, this reads the runtime data of the current player, not
        // a total for the game.
        return expectNumber(line, "turns left", runtime->GetAttemptsLeft());
    });
}
