/*
 * Reads the chase's settings from XML and derives the next, harder level from a played one. Tags
 * it does not know go to the base class.
 */
#include "games/detective/labyrinth/DrivingLabyrinthStateData.h"

#include "content/LevelData.h"

#include <tinyxml2.h>

void DrivingLabyrinthStateData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    if (name == "drivingTimeEnemy") {
        drivingTimeEnemy = StringToInt(ElementText(child));
    } else if (name == "new_attempts") {
        newAttempts = StringToInt(ElementText(child));
    } else if (name == "enemyImageName") {
        enemyImageName = ElementText(child);
    } else if (name == "labyrinthSizeStory") {
        labyrinthSizeStory = StringToInt(ElementText(child));
    } else {
        StateData::SerializeChildNode(std::move(name), child);
    }
}

// Each value stops at zero on its own: 3 hearts and 30 seconds become 2 and 29, 0 hearts and 30
// seconds become 0 and 29.
void DrivingLabyrinthStateData::IncreaseDifficulty(LevelData*) {
    if (newAttempts > 0) {
        --newAttempts;
    }
    if (drivingTimeEnemy > 0) {
        --drivingTimeEnemy;
    }
}

std::unique_ptr<LevelData> DrivingLabyrinthStateData::GetNextRandomLevel(const LevelData* level) const {
    if (level == nullptr) {
        return nullptr;
    }
    std::unique_ptr<LevelData> next = LevelData::FollowingLevel(*level);
    std::unique_ptr<StateData> copy = DeepCopy();
    // Only a plain back pointer; ownership runs the other way, from the level to its state, once
    // the copy is moved in below.
    copy->level = next.get();
    auto* state = static_cast<DrivingLabyrinthStateData*>(copy.get());
    state->IncreaseDifficulty(next.get());
    next->state = std::move(copy);
    return next;
}
