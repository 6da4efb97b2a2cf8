#pragma once

#include "content/records/XMLObject.h"
#include "players/profiles/PlayerProfileData.h"

#include <memory>
#include <string>
#include <vector>

// Every profile of the device, kept in "PlayerProfiles.xml" in the writable folder.
class PlayerProfileDataProvider : public XMLObject {
public:
    static PlayerProfileDataProvider* GetInstance();

    void Print() override;
    void SerializeAttributes() override {}
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    PlayerProfileData* GetLastSignedInPlayer() const;
    std::string GetPlayerNameFromID(const std::string& id) const;
    // Gives the profile the next free id, appends it and adds it to the file.
    PlayerProfileData* saveNewPlayerProfile(std::unique_ptr<PlayerProfileData> profile);
    // Moves a listed profile to the front, drops others with its id and rewrites the file.
    void updatePlayerProfile(PlayerProfileData* profile);

    // Reads the file again (the writable folder changed); creates it when it is missing or blank.
    // A damaged file is kept aside as "PlayerProfiles.xml.damaged" (-2, -3 ...) with one message.
    void Reload();
    std::string GetFilePath() const;

    std::vector<std::unique_ptr<PlayerProfileData>> profiles;

private:
    PlayerProfileDataProvider();
    // Each child of the file's root element becomes a profile, in document order.
    void ParseXML();
    bool HasPlayerId(const std::string& id) const;
    void createNew();
    bool Save() const;
};
