#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}
class StoryData;

// The train set the game simulates itself, when it plays against its built-in station: the screens
// lay the story's track on it and show it. Nothing is installed against a real station, so nothing
// of it shows there.
class BuiltInTrainSet {
public:
    static BuiltInTrainSet* Current();
    // None: the game drives a real train set.
    static void Install(BuiltInTrainSet* trainSet);

    virtual ~BuiltInTrainSet() = default;
    // Lays the track of the layout picture the story is played on; the loco stands at its start.
    virtual void UseLayout(int layoutId) = 0;
    // Lays the memory game's picture cards face down beside the track.
    virtual void LayOutMemoryCards(int count) = 0;
    // Puts the balancing game's object on the wagon.
    virtual void LoadWagon() = 0;
    // Sets out the bag code game's bags at the stations, one per colour given.
    virtual void LayOutBags(const std::vector<std::string>& colours) = 0;
    // Sets out the shell game's packages closed at the stations.
    virtual void LayOutPackages(int count) = 0;
    // The child opens a package at the station where the loco stands; the game says what was in it.
    virtual void OpenPackage(bool holdsLoot) = 0;
    // Takes away what an earlier game left on the set: cards, bags, packages, the wagon's object.
    virtual void ClearGameThings() = 0;
    // A view of the set for a corner of the screen, which moves to leave the boxes the function names
    // (in world space, asked every frame) clear.
    virtual engine::Node* CreatePanel(std::function<std::vector<engine::Rect>()> keepClear) = 0;
    // A view of the whole set to show in place of the story's layout picture, of the picture's size:
    // the stations with their pictures where the layout picture has them, the track through them, and
    // the drive ahead as arrows (legs from one position to the next, 0 to 4 for A to E, all driven in
    // reverse or all forward). It hides itself when the set goes.
    virtual engine::Node* CreateLayoutView(engine::Size size, const StoryData& story,
                                           std::vector<std::pair<int, int>> route, bool reverse) = 0;
};

// Lays the story's track on the built-in set and shows its panel on the screen, when there is one,
// above the screen's pop-ups and beside them.
void ShowBuiltInTrainSet(engine::Node* screen, const StoryData* story);
