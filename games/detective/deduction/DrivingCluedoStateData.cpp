/*
 * Reads the deduction settings from XML, generates the puzzle from them and derives the follow-up
 * level. The settings are copied from level to level, while the generated puzzle belongs to a
 * single state object and is replaced by each generation.
 */
#include "games/detective/deduction/DrivingCluedoStateData.h"

#include "content/LevelData.h"

#include <tinyxml2.h>

#include <iostream>

// Written by hand because the puzzle is held by a unique_ptr; a new setting has to be added to
// this list or copies will lose it.
DrivingCluedoStateData::DrivingCluedoStateData(const DrivingCluedoStateData& other)
    : StateData(other), solutionTrigger(other.solutionTrigger), solutionName(other.solutionName),
      nameList(other.nameList), hearts(other.hearts) {}

void DrivingCluedoStateData::Print() {
    StateData::Print();
    std::cout << "  deduction: " << nameList.size() << " names, solution '" << solutionName << "' at "
              << static_cast<int>(solutionTrigger) << ", hearts " << hearts << std::endl;
}

void DrivingCluedoStateData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    if (name == "solutionTrigger") {
        solutionTrigger = StringToRailroadTriggerPosition(ElementText(child));
    } else if (name == "solutionName") {
        solutionName = ElementText(child);
    } else if (name == "hearts") {
        hearts = StringToInt(ElementText(child));
    } else if (name == "nameList") {
        // A repeated nameList element replaces the earlier names instead of adding to them.
        nameList.clear();
        for (const tinyxml2::XMLElement* entry = child->FirstChildElement("name"); entry != nullptr;
             entry = entry->NextSiblingElement("name")) {
            const tinyxml2::XMLAttribute* first = entry->FirstAttribute();
            // Only the value of the first attribute counts, whatever the attribute is called. An
            // entry with no attribute, or with another value first, is not a location.
            const bool location = first != nullptr && std::string(first->Value()) == "location";
            nameList.push_back(std::make_shared<CluedoNameData>(ElementText(entry), location));
        }
    } else {
        StateData::SerializeChildNode(std::move(name), child);
    }
}

std::unique_ptr<StateData> DrivingCluedoStateData::DeepCopy() const {
    return std::make_unique<DrivingCluedoStateData>(*this);
}

std::unique_ptr<LevelData> DrivingCluedoStateData::GetNextRandomLevel(const LevelData* level) const {
    if (level == nullptr || !level->state) {
        return nullptr;
    }
    std::unique_ptr<LevelData> next = LevelData::FollowingLevel(*level);
    next->state = level->state->DeepCopy();
    // Points the copied state at the level that now owns it. The raw pointer stays valid when the
    // unique_ptr is returned, since the level itself does not move.
    next->state->level = next.get();
    IncreaseDifficulty(next.get(), level);
    return next;
}

void DrivingCluedoStateData::IncreaseDifficulty(LevelData* level, const LevelData* previous) {
    auto* state = level != nullptr ? dynamic_cast<DrivingCluedoStateData*>(level->state.get()) : nullptr;
    const auto* old =
        previous != nullptr ? dynamic_cast<const DrivingCluedoStateData*>(previous->state.get()) : nullptr;
    // Does nothing unless both levels hold a deduction state.
    if (state == nullptr || old == nullptr) {
        return;
    }
    state->nameList = old->nameList;
    state->difficulty = old->difficulty;
}

int DrivingCluedoStateData::GetLivesAccordingToDifficultLevel(GameDifficulty difficulty) {
    switch (difficulty) {
    case 0:
        return 9;
    case 1:
        return 12;
    case 2:
        return 15;
    // An unset difficulty of -1 also lands here, so a caller has to map it first, as the scene's
    // init does with 0.
    default:
        return 1;
    }
}

void DrivingCluedoStateData::GenerateInTaskScene(GameDifficulty gameDifficulty, GameLength) {
    // A state difficulty of 0 counts as set: with 0 here and 2 in the game, the puzzle is
    // generated with 0.
    const GameDifficulty used = difficulty >= 0 ? difficulty : gameDifficulty;
    const CluedoLevelGenerator::NameList names = nameList;
    m_levelData = CluedoLevelGenerator::Instance()->Generate(used, names, solutionName, solutionTrigger);
}
