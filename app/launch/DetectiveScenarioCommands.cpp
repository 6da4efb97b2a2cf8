#include "app/launch/DetectiveScenarioCommands.h"

#include "app/launch/GameScenarioCommands.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "games/detective/bag/DragBagsViewController.h"
#include "games/detective/bag/DrivingBagRuntimeData.h"
#include "games/detective/bag/DrivingBagScene.h"
#include "games/detective/bag/DrivingBag_DriveToAnyTrigger_Condition.h"
#include "driving/controls/SpeedController.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "menus/frame/MenuItemImageFontSound.h"

#include <string>
#include <vector>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

constexpr int kDragFrames = 20;

template <typename SceneType> SceneType* runningScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<SceneType*>(child)) {
            return found;
        }
    }
    return nullptr;
}

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The safe while it is open, else nullptr and why not.
DragBagsViewController* openSafe(std::string& error) {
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
    long slot = 0;
    if (!scenario::parseInteger(word, slot) || slot < 1 || slot > static_cast<long>(safe.GetItems().size())) {
        return -1;
    }
    return slot - 1;
}

// Drags the bag of that colour from the row into the slot, as a finger does.
CommandResult dragBag(engine::Harness& harness, const DragBagsViewController& safe, const std::string& colour,
                      std::size_t slot) {
    engine::Sprite* bag = nullptr;
    for (const auto& [sprite, data] : safe.GetRowBags()) {
        if (data.colour == colour) {
            bag = sprite;
        }
    }
    if (bag == nullptr) {
        return "no " + colour + " bag was loaded";
    }
    const engine::Vec2 from = worldCentre(*bag);
    const engine::Vec2 to = worldCentre(*safe.GetItems()[slot].slotSprite);
    harness.touchDown(0, from);
    for (int i = 1; i <= kDragFrames; ++i) {
        if (!harness.stepFrames(1)) {
            return "the game ended";
        }
        const float t = static_cast<float>(i) / kDragFrames;
        harness.touchMove(0, engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    harness.touchUp(0, to);
    return harness.stepFrames(1) ? "" : "the game ended";
}

// The bags and slots have grown in and can be touched.
bool hasGrownIn(const DragBagsViewController& safe) {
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
    if (!right && !colours.empty()) {
        for (const auto& entry : safe->GetRowBags()) {
            if (entry.second.colour != colours.front()) {
                colours.front() = entry.second.colour;
                break;
            }
        }
    }
    for (std::size_t slot = 0; slot < colours.size(); ++slot) {
        if (CommandResult result = dragBag(harness, *safe, colours[slot], slot); !result.empty()) {
            return result;
        }
    }
    return {};
}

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
    // One whole round as a child plays it: every text confirmed, the loco driven to the next
    // station and stopped there, the code (right or wrong) dragged in and entered.
    runner.addCommand("bag-round", 2, 2, [&harness](const ScenarioLine& line) -> CommandResult {
        if (line.words[1] != "right" && line.words[1] != "wrong") {
            return "expects right or wrong, then seconds";
        }
        const bool right = line.words[1] == "right";
        CommandResult failure;
        bool entered = false;
        CommandResult result = waitFor(
            harness, line.words[2],
            [&] {
                DrivingBagScene* scene = runningScene<DrivingBagScene>();
                if (scene == nullptr || entered || !failure.empty()) {
                    return true;
                }
                DisplayTextImageViewController* texts = scene->GetDisplayTextImageViewController();
                DragBagsViewController* safe = scene->GetDragBagsViewController();
                if (safe != nullptr && safe->isVisible()) {
                    if (!hasGrownIn(*safe)) {
                        return false;
                    }
                    failure = dragCode(harness, right);
                    for (int press = 0; press < 2 && failure.empty(); ++press) {
                        harness.tap(worldCentre(*safe->GetConfirmButton()));
                        failure = harness.stepFrames(1) ? "" : "the game ended";
                    }
                    entered = true;
                    return false;
                }
                if (texts->GetQueuedTextCount() > 0) {
                    harness.tap(worldCentre(*texts->GetOkButton()));
                    return false;
                }
                if (SpeedController* lever = scene->GetSpeedController()) {
                    const auto* drive =
                        dynamic_cast<DrivingBag_DriveToAnyTrigger_Condition*>(scene->GetCurrentCondition());
                    lever->SetLeverValue(drive != nullptr && drive->IsInStopPhase() ? -1.0f : 1.0f);
                }
                return false;
            },
            [] { return std::string("the round did not reach the safe"); });
        if (!failure.empty()) {
            return failure;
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
        return colour == line.words[2] ? "" : "slot " + line.words[1] + " is " + colour;
    });
    runner.addCommand("expect-code-slots", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        std::string error;
        DragBagsViewController* safe = openSafe(error);
        if (safe == nullptr) {
            return error;
        }
        const std::string count = std::to_string(safe->GetItems().size());
        return count == line.words[1] ? "" : "the safe has " + count + " slots";
    });
    runner.addCommand("expect-hearts", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        DrivingBagScene* scene = runningScene<DrivingBagScene>();
        const DrivingBagRuntimeData* runtime = scene != nullptr ? scene->GetCurrentPlayersRuntimeData() : nullptr;
        if (runtime == nullptr) {
            return "no bag game runs";
        }
        const std::string hearts = std::to_string(runtime->GetAttemptsLeft());
        return hearts == line.words[1] ? "" : "the player has " + hearts + " hearts";
    });
}

} // namespace

void AddDetectiveScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    AddBagCommands(runner, harness);
}
