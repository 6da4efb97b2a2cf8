/*
 * Unlocks the story line, the game line or both that the action names by number. The number is
 * looked up only within the package of the story the scene's level belongs to, so a scene without
 * a level or story unlocks nothing.
 */
#include "animation/UnlockContentHandler.h"

#include "animation/AnimationScene.h"
#include "content/AnimationActionData.h"
#include "content/LevelData.h"
#include "content/StoryDataProvider.h"

#include <memory>
#include <vector>

namespace {

// Unlocks, for the signed-in player, the lines of one world that carry this number.
void UnlockLines(const std::vector<std::unique_ptr<StoryData>>& lines, StoryPackage package, int number) {
    // The loop goes on after a match, so lines that share package and number are all unlocked;
    // without a match nothing changes.
    for (const std::unique_ptr<StoryData>& line : lines) {
        if (line->package == package && line->storyid == number) {
            line->UnlockStoryID(false);
        }
    }
}

StoryData* StoryOfScene(const AnimationScene* scene) {
    LevelData* level = scene->GetLevelData();
    return level != nullptr ? level->story : nullptr;
}

} // namespace

void UnlockContentHandler::HandleAnimation() {
    // Zero is a valid number here; a negative one means there is nothing to unlock.
    if (m_action->unlockStory >= 0) {
        UnlockStory();
    }
    if (m_action->unlockGame >= 0) {
        UnlockGame();
    }
}

void UnlockContentHandler::UnlockStory() {
    if (const StoryData* story = StoryOfScene(m_scene)) {
        UnlockLines(StoryDataProvider::Instance()->storyLines, story->package, m_action->unlockStory);
    }
}

void UnlockContentHandler::UnlockGame() {
    if (const StoryData* story = StoryOfScene(m_scene)) {
        UnlockLines(StoryDataProvider::Instance()->gameLines, story->package, m_action->unlockGame);
    }
}
