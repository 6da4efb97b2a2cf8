#pragma once

#include "content/records/XMLObject.h"
#include "engine/base/Geometry.h"

#include <string>

// One child's profile: name, photo and the id that keys all progress in the settings.
class PlayerProfileData : public XMLObject {
public:
    // The grey silhouette shown for a player without a photo, and where no player is signed in.
    static constexpr const char* kNoPhotoImage = "icon_profil_lightGray.png";

    void Print() override;
    void SerializeAttributes() override {}
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    void SetAsLastSignedInPlayer() const;
    // The photo in the writable folder, or the grey placeholder when there is none.
    std::string GetImageFilePath() const;

    std::string name = "Player";
    std::string playerId;
    std::string imageName;
    engine::Color3B color = engine::Color3B(255, 0, 0);
};
