#include "driving/cab/BuiltInTrainSet.h"

#include "content/StoryData.h"
#include "engine/scene/Node.h"

namespace {

BuiltInTrainSet* installed = nullptr;

} // namespace

BuiltInTrainSet* BuiltInTrainSet::Current() { return installed; }

void BuiltInTrainSet::Install(BuiltInTrainSet* trainSet) { installed = trainSet; }

void ShowBuiltInTrainSet(engine::Node* screen, const StoryData* story) {
    // Above the cab and the widgets, below the text queue and the message labels.
    constexpr int kPanelZ = 100005;
    BuiltInTrainSet* trainSet = BuiltInTrainSet::Current();
    if (trainSet == nullptr) {
        return;
    }
    if (story != nullptr) {
        trainSet->UseLayout(story->storyRailroalLayoutID);
    }
    if (engine::Node* panel = trainSet->CreatePanel()) {
        screen->addChild(panel, kPanelZ);
    }
}
