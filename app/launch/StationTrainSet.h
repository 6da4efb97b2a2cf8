#pragma once

#include "driving/cab/BuiltInTrainSet.h"

// The built-in station's train set for the screens: its layout follows the story, its view is the
// train-set panel.
class StationTrainSet : public BuiltInTrainSet {
public:
    void UseLayout(int layoutId) override;
    void LayOutMemoryCards(int count) override;
    void LoadWagon() override;
    void LayOutBags(const std::vector<std::string>& colours) override;
    void LayOutPackages(int count) override;
    void OpenPackage(bool holdsLoot) override;
    void ClearGameThings() override;
    engine::Node* CreatePanel(std::function<std::vector<engine::Rect>()> keepClear) override;
    engine::Node* CreateLayoutView(engine::Size size, const StoryData& story,
                                   std::vector<std::pair<int, int>> route, bool reverse) override;
};
