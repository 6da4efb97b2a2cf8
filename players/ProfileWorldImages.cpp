#include "players/ProfileWorldImages.h"

#include "app/state/GOD.h"
#include "content/StoryData.h"
#include "content/StoryPackageDefaults.h"

#include <memory>
#include <string>

const StoryData& ProfileWorldImages::World() {
    const GameSetup* setup = GOD::Instance()->GetGameSetup();
    if (setup != nullptr && setup->story != nullptr) {
        return *setup->story;
    }
    static const std::unique_ptr<StoryData> park = [] {
        auto defaults = std::make_unique<StoryData>(std::string());
        defaults->package = 0;
        StoryPackageDefaults::Apply(*defaults);
        return defaults;
    }();
    return *park;
}

std::string ProfileWorldImages::Background() {
    return World().storyBackground;
}

std::string ProfileWorldImages::NameBox() {
    return World().nameBox;
}

std::string ProfileWorldImages::ProfileBox() {
    return World().profileBox;
}

std::string ProfileWorldImages::EditButton() {
    return World().package == 1 ? "edit_button_blau.png" : "edit_button_orange.png";
}
