#include "driving/cab/BuiltInTrainSet.h"

#include "content/StoryData.h"
#include "driving/cab/PopupBoxes.h"
#include "engine/scene/Node.h"
#include "menus/frame/Menu_BaseScene.h"

namespace {

BuiltInTrainSet* installed = nullptr;

} // namespace

BuiltInTrainSet* BuiltInTrainSet::Current() {
    return installed;
}

void BuiltInTrainSet::Install(BuiltInTrainSet* trainSet) {
    installed = trainSet;
}

void ShowBuiltInTrainSet(engine::Node* screen, const StoryData* story) {
    // Above the pop-up and the text queue, which ask about what the set shows (the memory cards),
    // below the lost-loco message.
    constexpr int kPanelZ = Menu_BaseScene::kPopupZ + 1;
    BuiltInTrainSet* trainSet = BuiltInTrainSet::Current();
    if (trainSet == nullptr) {
        return;
    }
    if (story != nullptr) {
        trainSet->UseLayout(story->storyRailroalLayoutID);
    }
    // The panel is the screen's child, so the screen outlives the function.
    if (engine::Node* panel = trainSet->CreatePanel([screen] { return PopupBoxes::On(screen); })) {
        screen->addChild(panel, kPanelZ);
    }
}
