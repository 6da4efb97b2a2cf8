/*
 * Picks the picture names of the profile screens from one story, looked up afresh on each call, so
 * a change of story shows the next time a name is asked for.
 */
#include "players/ProfileWorldImages.h"

#include "app/state/GOD.h"
#include "content/StoryData.h"
#include "content/StoryDataProvider.h"

#include <string>

namespace {

// The chosen story, else the last one chosen on this device, else the catalogue's first line.
const StoryData* World() {
    const GameSetup* setup = GOD::Instance()->GetGameSetup();
    if (setup != nullptr && setup->story != nullptr) {
        return setup->story;
    }
    StoryDataProvider* catalogue = StoryDataProvider::Instance();
    if (const StoryData* last = catalogue->GetLastSelectedStoryData()) {
        return last;
    }
    // The catalogue keeps ownership of the story; the result is null only when there are no story
    // lines.
    return catalogue->storyLines.empty() ? nullptr : catalogue->storyLines.front().get();
}

} // namespace

std::string ProfileWorldImages::Background() {
    const StoryData* world = World();
    return world != nullptr ? world->storyBackground : std::string();
}

std::string ProfileWorldImages::NameBox() {
    const StoryData* world = World();
    return world != nullptr ? world->nameBox : "box_name_orange.png";
}

std::string ProfileWorldImages::ProfileBox() {
    const StoryData* world = World();
    return world != nullptr ? world->profileBox : "box_profil_orange.png";
}

std::string ProfileWorldImages::EditButton() {
    const StoryData* world = World();
    // Only package 1 has the blue button; other packages and a missing story get the orange one.
    return world != nullptr && world->package == 1 ? "edit_button_blau.png" : "edit_button_orange.png";
}
