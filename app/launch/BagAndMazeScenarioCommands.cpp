/*
 * Lets a script play the bag game and the maze game through touches, keys and the speed lever. The
 * commands look up the running scene and its open safe or maze, act on it, and step the harness so
 * the game can respond. Waiting commands pass a check to waitFor, and for the two drives that
 * check also plays: it confirms texts and moves the lever. Larger commands are built from smaller
 * helpers, such as a round from the drive, the dragging and the presses. An empty result means
 * success; other text names the problem.
 */
#include "app/launch/BagAndMazeScenarioCommands.h"

#include "app/launch/GameScenarioCommands.h"
#include "app/launch/RunningScene.h"
#include "driving/controls/SpeedController.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "games/detective/bag/DragBagsViewController.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"
#include "games/detective/bag/DrivingBagScene.h"
#include "games/detective/bag/DrivingBag_DriveToAnyTrigger_Condition.h"
#include "games/detective/labyrinth/DrivingLabyrinthCondition.h"
#include "games/detective/labyrinth/DrivingLabyrinthRuntimeData.h"
#include "games/detective/labyrinth/DrivingLabyrinthScene.h"
#include "games/detective/labyrinth/LabyrinthViewController.h"
#include "menus/frame/MenuItemImageFontSound.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <queue>

#include <string>
#include <vector>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// One step per frame, so a drag lasts 20 frames.
constexpr int kDragFrames = 20;

// Starts from the node's own middle and converts that point, so the result does not depend on the
// anchor or on the parents' positions.
engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The safe while it is open, else nullptr and why not.
DragBagsViewController* openSafe(std::string& error) {
    // The same message covers a different running scene, a missing safe and a hidden one. The
    // error is written only on failure, so callers test the pointer first.
    DrivingBagScene* scene = runningScene<DrivingBagScene>();
    DragBagsViewController* safe = scene != nullptr ? scene->GetDragBagsViewController() : nullptr;
    if (safe == nullptr || !safe->isVisible()) {
        error = "no bag game shows its safe";
        return nullptr;
    }
    return safe;
}

// The slot number of a script (1 for the first) as an index, or -1.
long slotIndex(const std::string& word, const DragBagsViewController& safe) {
    // With three slots, "1" gives 0 and "3" gives 2, while "0", "4" and "x" give -1.
    long slot = 0;
    if (!scenario::parseInteger(word, slot) || slot < 1 || slot > static_cast<long>(safe.GetItems().size())) {
        return -1;
    }
    return slot - 1;
}

// Drags the bag of that colour from the row into the slot, as a finger does.
CommandResult dragBag(engine::Harness& harness, const DragBagsViewController& safe, const std::string& colour,
                      std::size_t slot) {
    // Stays null if the row has no bag of that colour, so a misspelt colour ends in a message and
    // not in a touch.
    engine::Sprite* bag = nullptr;
    for (const auto& [sprite, data] : safe.GetRowBags()) {
        if (data.colour == colour) {
            bag = sprite;
        }
    }
    if (bag == nullptr) {
        return "no " + colour + " bag was loaded";
    }
    // Both points are taken before the touch begins. The path stays straight between them even
    // though the bag moves along with the finger.
    const engine::Vec2 from = worldCentre(*bag);
    const engine::Vec2 to = worldCentre(*safe.GetItems()[slot].slotSprite);
    harness.touchDown(0, from);
    // Each pass lets a frame go by and then moves the finger. From x 100 to x 500, step 5 has t =
    // 0.25 and lands on 200; step 20 has t = 1 and reaches the slot itself before the finger
    // lifts.
    for (int i = 1; i <= kDragFrames; ++i) {
        if (!harness.stepFrames(1)) {
            return "the game ended";
        }
        const float t = static_cast<float>(i) / kDragFrames;
        harness.touchMove(0, engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    harness.touchUp(0, to);
    // One more frame, so the game can respond to the release before the next drag or command looks
    // at the safe.
    return harness.stepFrames(1) ? "" : "the game ended";
}

// The bags and slots have grown in and can be touched.
bool hasGrownIn(const DragBagsViewController& safe) {
    // The limit lies just under 1 so that rounding in the scale does not hold the check back. One
    // bag or slot still below it is enough to say no.
    for (const auto& entry : safe.GetRowBags()) {
        if (entry.first->getScale() < 0.999f) {
            return false;
        }
    }
    for (const BagItem& item : safe.GetItems()) {
        if (item.slotSprite->getScale() < 0.999f) {
            return false;
        }
    }
    return true;
}

// Fills the slots from left to right in code order by dragging one bag for each colour of the
// current player's hidden code. The confirm button is not pressed here; that is left to the
// caller.
CommandResult dragCode(engine::Harness& harness, bool right) {
    std::string error;
    DragBagsViewController* safe = openSafe(error);
    DrivingBagScene* scene = runningScene<DrivingBagScene>();
    const DrivingBagRuntimeData* runtime = scene != nullptr ? scene->GetCurrentPlayersRuntimeData() : nullptr;
    if (safe == nullptr || runtime == nullptr) {
        return safe == nullptr ? error : "no bag game runs";
    }
    std::vector<std::string> colours;
    for (const BagData& bag : runtime->code) {
        colours.push_back(bag.colour);
    }
    // For a wrong code only the first entry changes, to the first colour in the row that differs
    // from it. If the code is red, green, green and the first different bag is green, then green,
    // green, green is dragged in.
    if (!right && !colours.empty()) {
        for (const auto& entry : safe->GetRowBags()) {
            if (entry.second.colour != colours.front()) {
                colours.front() = entry.second.colour;
                break;
            }
        }
    }
    for (std::size_t slot = 0; slot < colours.size(); ++slot) {
        // The first drag that fails ends the command, and the slots filled so far stay as they
        // are.
        if (CommandResult result = dragBag(harness, *safe, colours[slot], slot); !result.empty()) {
            return result;
        }
    }
    return {};
}

// The check handed to waitFor does the playing. Each call does at most one thing, in a fixed
// order: see whether the game is over, wait for an open safe to grow in, confirm a text, or set
// the lever. Returning false gives the game time to respond before the next call.
CommandResult driveToSafe(engine::Harness& harness, const std::string& seconds) {
    return waitFor(
        harness, seconds,
        [&harness] {
            DrivingBagScene* scene = runningScene<DrivingBagScene>();
            // A game that has ended, or whose scene is gone, also stops the wait. In a round, the
            // dragCode that follows then reports that no safe shows.
            if (scene == nullptr || DrivingBaseScene::GetLastResult().ended) {
                return true;
            }
            DragBagsViewController* safe = scene->GetDragBagsViewController();
            // Once the safe shows, texts and lever are left alone and only the growing of bags and
            // slots is awaited, because a drag before that would start too early.
            if (safe != nullptr && safe->isVisible()) {
                return hasGrownIn(*safe);
            }
            DisplayTextImageViewController* texts = scene->GetDisplayTextImageViewController();
            // Texts come before driving: as long as one is queued, the lever is not touched. One
            // tap is made per call.
            if (texts->GetQueuedTextCount() > 0) {
                harness.tap(worldCentre(*texts->GetOkButton()));
                return false;
            }
            if (SpeedController* lever = scene->GetSpeedController()) {
                // The cast gives null when another condition is current, and the lever then goes
                // fully forward. Only the stop phase of this condition pulls it to -1.
                const auto* drive =
                    dynamic_cast<DrivingBag_DriveToAnyTrigger_Condition*>(scene->GetCurrentCondition());
                lever->SetLeverValue(drive != nullptr && drive->IsInStopPhase() ? -1.0f : 1.0f);
            }
            return false;
        },
        [] { return std::string("the drive did not reach the safe"); });
}

// A slot's colour is read back from the name of its background picture. Any picture other than the
// three coloured ones counts as empty.
std::string slotColour(const BagItem& item) {
    const std::string& image = item.backgroundImageName;
    if (image == DragBagsViewController::kGreenSlotImage) {
        return "green";
    }
    if (image == DragBagsViewController::kOrangeSlotImage) {
        return "orange";
    }
    if (image == DragBagsViewController::kRedSlotImage) {
        return "red";
    }
    return "empty";
}

void AddBagCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("drag-bag", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        std::string error;
        DragBagsViewController* safe = openSafe(error);
        if (safe == nullptr) {
            return error;
        }
        const long slot = slotIndex(line.words[2], *safe);
        if (slot < 0) {
            return "the safe has no slot " + line.words[2];
        }
        return dragBag(harness, *safe, line.words[1], static_cast<std::size_t>(slot));
    });
    // The scripted player knows the hidden code: it drags it in, or a code that is wrong in the
    // first slot.
    runner.addCommand("drag-code", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        if (line.words[1] != "right" && line.words[1] != "wrong") {
            return "expects right or wrong";
        }
        return dragCode(harness, line.words[1] == "right");
    });
    // The drive of a round as a child plays it: every text confirmed, the loco driven to the next
    // station and stopped there, until the safe has opened and its bags have grown in.
    runner.addCommand("bag-drive", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return driveToSafe(harness, line.words[1]);
    });
    // A whole round: the drive, then the code (right or wrong) dragged in and entered.
    runner.addCommand("bag-round", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        // Checked before the drive starts, so a misspelt word fails at once and not after the
        // whole drive.
        if (line.words[1] != "right" && line.words[1] != "wrong") {
            return "expects right or wrong, then seconds";
        }
        CommandResult result = driveToSafe(harness, line.words[2]);
        if (result.empty()) {
            result = dragCode(harness, line.words[1] == "right");
        }
        std::string error;
        // The button is pressed twice with a frame after each press, and only if the drive and the
        // drags have worked. The safe is looked up again for each press, because the previous
        // frame may have closed it; in that case the command fails.
        for (int press = 0; press < 2 && result.empty(); ++press) {
            DragBagsViewController* safe = openSafe(error);
            if (safe == nullptr) {
                return error;
            }
            harness.tap(worldCentre(*safe->GetConfirmButton()));
            result = harness.stepFrames(1) ? "" : "the game ended";
        }
        // The 0.05 s before the safe reports.
        return result.empty() && !harness.stepSeconds(0.2f) ? "the game ended" : result;
    });
    runner.addCommand("enter-code", 0, 0, [&harness](const ScenarioLine&) -> CommandResult {
        std::string error;
        DragBagsViewController* safe = openSafe(error);
        if (safe == nullptr) {
            return error;
        }
        MenuItemImageFontSound* button = safe->GetConfirmButton();
        // The button's own parent is checked because hiding the parent hides the button as well.
        // Without this check a script would tap a place where nothing shows and get no message.
        if (button == nullptr || button->getParent() == nullptr || !button->getParent()->isVisible()) {
            return "the safe's button does not show: not every slot holds a bag";
        }
        harness.tap(worldCentre(*button));
        return harness.stepFrames(1) ? "" : "the game ended";
    });
    runner.addCommand("expect-slot", 2, 2, [](const ScenarioLine& line) -> CommandResult {
        std::string error;
        DragBagsViewController* safe = openSafe(error);
        if (safe == nullptr) {
            return error;
        }
        const long slot = slotIndex(line.words[1], *safe);
        if (slot < 0) {
            return "the safe has no slot " + line.words[1];
        }
        const std::string colour = slotColour(safe->GetItems()[static_cast<std::size_t>(slot)]);
        // The script's word has to be green, orange, red or empty, exactly as slotColour returns
        // it.
        return colour == line.words[2] ? "" : "slot " + line.words[1] + " is " + colour;
    });
    runner.addCommand("expect-code-slots", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        std::string error;
        DragBagsViewController* safe = openSafe(error);
        if (safe == nullptr) {
            return error;
        }
        const std::string count = std::to_string(safe->GetItems().size());
        // Compared as text, so "3" matches three slots but "03" does not.
        return count == line.words[1] ? "" : "the safe has " + count + " slots";
    });
}

// The maze while it shows, else nullptr.
LabyrinthViewController* openMaze() {
    // A different scene, a scene without a maze and a hidden maze all give nullptr, so callers
    // need just one test.
    DrivingLabyrinthScene* scene = runningScene<DrivingLabyrinthScene>();
    LabyrinthViewController* maze = scene != nullptr ? scene->GetLabyrinthViewController() : nullptr;
    return maze != nullptr && maze->isVisible() ? maze : nullptr;
}

// An unknown word gives 0, which maze-step treats as bad input.
int arrowKey(const std::string& direction) {
    static const std::map<std::string, int> kKeys = {
        {"up", SDLK_UP}, {"down", SDLK_DOWN}, {"left", SDLK_LEFT}, {"right", SDLK_RIGHT}};
    const auto found = kKeys.find(direction);
    return found != kKeys.end() ? found->second : 0;
}

// Holds the arrow key for that many frames, as a child on a keyboard does.
CommandResult holdKey(engine::Harness& harness, int key, int frames) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(key, true);
    const bool running = harness.stepFrames(frames);
    // Sent even if the game ended during the frames, so the key does not stay pressed.
    events->dispatchKey(key, false);
    return running ? "" : "the game ended";
}

// The way out as arrow key presses: a breadth-first search over the places the piece fits, one
// key step apart, from where it stands to beyond the exit.
std::vector<int> wayOut(const LabyrinthViewController& maze) {
    // Two key steps per place, matching the two frames for which maze-escape holds each key. These
    // two numbers belong together: if one changes alone, the piece no longer follows the planned
    // route.
    const float step = 2 * LabyrinthViewController::kKeyStep;
    const engine::Vec2 start = maze.GetPiece()->getPosition();
    const engine::Size size = maze.getContentSize();
    // The extra columns and rows leave room past the maze's edge, where the exit test has to
    // succeed. A width of 100 with a step of 10 gives 12 columns, 0 to 11.
    const int columns = static_cast<int>(size.width / step) + 2;
    const int rows = static_cast<int>(size.height / step) + 2;
    const int startColumn = static_cast<int>(std::floor(start.x / step));
    const int startRow = static_cast<int>(std::floor(start.y / step));
    // The grid runs through the piece's real position and not through multiples of the step. With
    // a step of 10 and a start at x 37, the start column is 3, column 4 lies at 47 and column 11
    // at 117.
    const auto place = [&](int c, int r) {
        return engine::Vec2(start.x + static_cast<float>(c - startColumn) * step,
                            start.y + static_cast<float>(r - startRow) * step);
    };
    const struct {
        int dc, dr, key;
    } moves[] = {{1, 0, SDLK_RIGHT}, {0, 1, SDLK_UP}, {0, -1, SDLK_DOWN}, {-1, 0, SDLK_LEFT}};
    // Holds for each place how it was reached: -1 for not yet, 0 to 3 for the index in moves, and
    // 4 for the start. The cells are stored row by row.
    std::vector<int> cameBy(static_cast<std::size_t>(columns * rows), -1);
    std::queue<std::pair<int, int>> open;
    open.push({startColumn, startRow});
    cameBy[static_cast<std::size_t>(startRow * columns + startColumn)] = 4;
    while (!open.empty()) {
        const auto [c, r] = open.front();
        open.pop();
        // The search spreads evenly from the start, so the first place taken from the queue beyond
        // the right edge has a route with the fewest key presses.
        if (place(c, r).x > maze.GetMazeRightEdge()) {
            std::vector<int> keys;
            // Walks back from the exit by undoing each stored move until the start's 4 is met.
            // Keys are inserted at the front, so the list ends up in the order of pressing.
            for (int cc = c, rr = r; cameBy[static_cast<std::size_t>(rr * columns + cc)] != 4;) {
                const auto& move = moves[cameBy[static_cast<std::size_t>(rr * columns + cc)]];
                keys.insert(keys.begin(), move.key);
                cc -= move.dc;
                rr -= move.dr;
            }
            return keys;
        }
        for (int m = 0; m < 4; ++m) {
            const int nc = c + moves[m].dc, nr = r + moves[m].dr;
            // The range checks have to come before the lookup, which would otherwise read outside
            // the vector. Places already reached are skipped, so the search ends even in a maze
            // with loops.
            if (nc < 0 || nr < 0 || nc >= columns || nr >= rows ||
                cameBy[static_cast<std::size_t>(nr * columns + nc)] != -1) {
                continue;
            }
            const engine::Vec2 next = place(nc, nr);
            // The height is checked here because the spare rows reach past the maze. A free target
            // is not enough: the line to it is checked too, or a step could jump over a thin wall.
            if (next.y < 0 || next.y > size.height || maze.Collides(next) ||
                maze.IsLineBlocked(place(c, r), next)) {
                continue;
            }
            // Marked when queued, not when taken out, so no place enters the queue twice.
            cameBy[static_cast<std::size_t>(nr * columns + nc)] = m;
            open.push({nc, nr});
        }
    }
    // Every place within reach was tried without getting past the right edge; the empty list tells
    // maze-escape so.
    return {};
}

void AddMazeCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    runner.addCommand("wait-maze", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return waitFor(
            harness, line.words[1], [] { return openMaze() != nullptr; },
            [] { return std::string("no maze shows"); });
    });
    // One leg as a child plays it: every text confirmed, the loco driven to the city the thief fled
    // to and stopped there, until the maze shows (or the thief wins).
    runner.addCommand("chase-leg", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return waitFor(
            harness, line.words[1],
            [&harness] {
                DrivingLabyrinthScene* scene = runningScene<DrivingLabyrinthScene>();
                // The leg also counts as done when the game has ended or its scene is gone, so a
                // script that needs the maze has to check for it afterwards.
                if (scene == nullptr || openMaze() != nullptr || DrivingBaseScene::GetLastResult().ended) {
                    return true;
                }
                DisplayTextImageViewController* texts = scene->GetDisplayTextImageViewController();
                if (texts->GetQueuedTextCount() > 0) {
                    harness.tap(worldCentre(*texts->GetOkButton()));
                    return false;
                }
                const DrivingLabyrinthCondition* chase = scene->GetLabyrinthCondition();
                // The lever is moved only while the chase is the current condition; under another
                // one it stays where it was. The stop phase pulls it to -1, otherwise it is pushed
                // to 1.
                if (SpeedController* lever = scene->GetSpeedController();
                    lever != nullptr && scene->GetCurrentCondition() == chase) {
                    lever->SetLeverValue(chase->IsInStopPhase() ? -1.0f : 1.0f);
                }
                return false;
            },
            [] { return std::string("the leg did not reach the maze"); });
    });
    runner.addCommand("maze-step", 1, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        const int key = arrowKey(line.words[1]);
        // The frame count is optional: "maze-step up" holds the key for one frame, "maze-step up
        // 30" for thirty. Zero and negative counts are refused.
        long frames = 1;
        if (key == 0 ||
            (line.words.size() > 2 && (!scenario::parseInteger(line.words[2], frames) || frames < 1))) {
            return "expects up, down, left or right and a frame count";
        }
        if (openMaze() == nullptr) {
            return "no maze shows";
        }
        return holdKey(harness, key, static_cast<int>(frames));
    });
    runner.addCommand("maze-escape", 0, 0, [&harness](const ScenarioLine&) -> CommandResult {
        LabyrinthViewController* maze = openMaze();
        if (maze == nullptr) {
            return "no maze shows";
        }
        // The whole route is planned once from where the piece stands now, and the keys are then
        // pressed without searching again.
        const std::vector<int> keys = wayOut(*maze);
        if (keys.empty()) {
            return "the maze " + maze->GetMazeFile() + " has no way out for the piece";
        }
        // Kept while the keys are pressed: the won maze's scene goes away under it.
        maze->retain();
        CommandResult result;
        // Stops as soon as the maze is solved, even if keys are left. Errors are kept in result
        // and not returned from inside the loop, so that the release below is reached on every
        // path.
        for (std::size_t i = 0; i < keys.size() && result.empty() && !maze->IsSolved(); ++i) {
            result = holdKey(harness, keys[i], 2);
            // A solved maze may close, so that is asked first. Only an unsolved maze that no
            // longer shows, or another one in its place, is an error.
            if (result.empty() && !maze->IsSolved() && openMaze() != maze) {
                result = "the maze closed before the piece was out";
            }
        }
        if (result.empty() && !maze->IsSolved()) {
            result = "the piece did not get out of " + maze->GetMazeFile();
        }
        // Balances the retain above; the messages that read the maze's file name have to be built
        // before this.
        maze->release();
        return result;
    });
    runner.addCommand("wait-maze-closed", 1, 1, [&harness](const ScenarioLine& line) -> CommandResult {
        return waitFor(
            harness, line.words[1], [] { return openMaze() == nullptr; },
            [] { return std::string("the maze still shows"); });
    });
    runner.addCommand("expect-maze-open", 0, 0, [](const ScenarioLine&) -> CommandResult {
        return openMaze() != nullptr ? "" : "no maze shows";
    });
}

} // namespace

void AddBagAndMazeScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    AddBagCommands(runner, harness);
    AddMazeCommands(runner, harness);
}
