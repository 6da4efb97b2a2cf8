/*
 * Fills one profile from its XML child elements, records it as the last signed-in player and finds
 * its photo. Element names other than the three handled are ignored, and a missing one leaves its
 * field at the default.
 */
#include "players/profiles/PlayerProfileData.h"

#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

#include <iostream>

void PlayerProfileData::Print() {
    std::cout << "Profile " << playerId << " \"" << name << "\"" << std::endl;
}

void PlayerProfileData::SerializeChildNode(std::string childName, tinyxml2::XMLElement* child) {
    if (childName == "name") {
        name = ElementText(child);
    } else if (childName == "player_id") {
        playerId = ElementText(child);
    } else if (childName == "imageName") {
        imageName = ElementText(child);
    }
}

void PlayerProfileData::SetAsLastSignedInPlayer() const {
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    // PlayerProfileDataProvider::GetLastSignedInPlayer looks this key up, so both must spell it
    // alike.
    settings.setStringForKey("LastSignedInPlayer", playerId);
    settings.flush();
}

std::string PlayerProfileData::GetImageFilePath() const {
    if (imageName.empty()) {
        // A bare file name, not a path in the writable folder.
        return kNoPhotoImage;
    }
    return engine::FileUtils::getInstance().getWritablePath() + imageName;
}
