#pragma once

#include "content/records/XMLObject.h"
#include "players/profiles/PlayerProfileData.h"

#include <memory>
#include <string>
#include <vector>

// Every profile of the device, kept in "PlayerProfiles.xml" in the writable folder.
class PlayerProfileDataProvider : public XMLObject {
public:
    // A file that is not well-formed is renamed to its name with this ending (then "-2", "-3" ...).
    static constexpr const char* kDamagedSuffix = ".damaged";

    static PlayerProfileDataProvider* GetInstance();

    void Print() override;
    void SerializeAttributes() override {}
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    PlayerProfileData* GetLastSignedInPlayer() const;
    std::string GetPlayerNameFromID(std::string id) const;
    // Gives the profile the next free id, appends it and adds it to the file.
    PlayerProfileData* saveNewPlayerProfile(std::unique_ptr<PlayerProfileData> profile);
    // Moves a listed profile to the front, drops others with its id and rewrites the file.
    void updatePlayerProfile(PlayerProfileData* profile);

    // Reads the file again (the writable folder changed); creates it when it is missing.
    void Reload();
    std::string GetFilePath() const;

    std::vector<std::unique_ptr<PlayerProfileData>> profiles;

private:
    PlayerProfileDataProvider();
    void ParseXML(const std::string& text);
    // Moves the unreadable file aside; the name it got, or empty when it could not be moved.
    std::string KeepDamagedFile() const;
    // Keeps the damaged file aside, says so once on stderr and starts an empty file.
    void SetDamagedFileAside(const std::string& reason);
    bool HasPlayerId(const std::string& id) const;
    void createNew();
    bool Save() const;

    // A damaged file that could not be moved aside is never written over.
    bool m_fileKeptAsItIs = false;
};
