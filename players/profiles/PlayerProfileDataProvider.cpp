/*
 * Keeps the player profiles in memory and mirrors them to an XML file. The first GetInstance call
 * constructs the one instance, which reads the file at once through Reload and ParseXML. The list
 * owns the profiles and hands out raw pointers, which stay good until Reload or the removal of
 * that profile. Adding and updating both end in Save, which rewrites the whole file from the list.
 */
#include "players/profiles/PlayerProfileDataProvider.h"

#include "engine/services/DamagedFileKeeper.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/services/XmlDataFile.h"

#include <tinyxml2.h>

#include <algorithm>
#include <iostream>

PlayerProfileDataProvider* PlayerProfileDataProvider::GetInstance() {
    static PlayerProfileDataProvider instance;
    return &instance;
}

PlayerProfileDataProvider::PlayerProfileDataProvider() {
    Reload();
}

std::string PlayerProfileDataProvider::GetFilePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + "PlayerProfiles.xml";
}

void PlayerProfileDataProvider::Reload() {
    // Parsing only appends, so the old entries must go first or each profile would appear twice.
    // Profile pointers handed out earlier dangle after this.
    profiles.clear();
    ParseXML();
}

void PlayerProfileDataProvider::ParseXML() {
    tinyxml2::XMLDocument document;
    // A blank file counts as missing: it holds no profile that could be lost. A damaged one is kept
    // aside, and when it cannot be moved no save replaces it.
    const std::string path = GetFilePath();
    const engine::XmlDataFile::Status status =
        engine::XmlDataFile::read(path, document, {"players", "PlayerProfiles", "starting without profiles"});
    if (status == engine::XmlDataFile::Status::Loaded) {
        ParseXMLElement(document.RootElement());
    } else if (!engine::DamagedFileKeeper::isLeftInPlace(path)) {
        // The list is empty here, as Reload has just cleared it, so this writes a file with only
        // the root element.
        createNew();
    }
}

void PlayerProfileDataProvider::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    auto profile = std::make_unique<PlayerProfileData>();
    profile->ParseXMLElement(child);
    profiles.push_back(std::move(profile));
}

void PlayerProfileDataProvider::Print() {
    for (const auto& profile : profiles) {
        profile->Print();
    }
}

void PlayerProfileDataProvider::createNew() {
    Save();
}

bool PlayerProfileDataProvider::Save() const {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("PlayerProfiles");
    document.InsertEndChild(root);
    for (const auto& profile : profiles) {
        tinyxml2::XMLElement* element = root->InsertNewChildElement("Profile");
        element->InsertNewChildElement("name")->SetText(profile->name.c_str());
        if (!profile->imageName.empty()) {
            element->InsertNewChildElement("imageName")->SetText(profile->imageName.c_str());
        }
        element->InsertNewChildElement("player_id")->SetText(profile->playerId.c_str());
    }
    return engine::XmlDataFile::write(document, GetFilePath());
}

PlayerProfileData* PlayerProfileDataProvider::GetLastSignedInPlayer() const {
    const std::string id = engine::UserDefault::getInstance().getStringForKey("LastSignedInPlayer", "");
    // Without this check an empty setting would match a profile that was read without an id.
    if (id.empty()) {
        return nullptr;
    }
    for (const auto& profile : profiles) {
        if (profile->playerId == id) {
            return profile.get();
        }
    }
    return nullptr;
}

bool PlayerProfileDataProvider::HasPlayerId(const std::string& id) const {
    return std::any_of(profiles.begin(), profiles.end(),
                       [&id](const std::unique_ptr<PlayerProfileData>& p) { return p->playerId == id; });
}

std::string PlayerProfileDataProvider::GetPlayerNameFromID(const std::string& id) const {
    for (const auto& profile : profiles) {
        if (profile->playerId == id) {
            return profile->name;
        }
    }
    return std::string();
}

PlayerProfileData*
PlayerProfileDataProvider::saveNewPlayerProfile(std::unique_ptr<PlayerProfileData> profile) {
    // The number of profiles so far, unless a hand-edited file already uses that id: two
    // profiles with one id would share every progress key.
    std::size_t number = profiles.size();
    // With player0 and player2 on file the count is 2, which is taken, so the new profile becomes
    // player3.
    while (HasPlayerId("player" + std::to_string(number))) {
        ++number;
    }
    profile->playerId = "player" + std::to_string(number);
    profiles.push_back(std::move(profile));
    Save();
    // The vector may move its unique_ptrs as it grows, but the profile itself stays put, so this
    // pointer survives later additions.
    return profiles.back().get();
}

void PlayerProfileDataProvider::updatePlayerProfile(PlayerProfileData* profile) {
    // Compared by address, not by id, so a copy of a listed profile is refused and a null pointer
    // ends in the message below.
    auto owned =
        std::find_if(profiles.begin(), profiles.end(),
                     [profile](const std::unique_ptr<PlayerProfileData>& p) { return p.get() == profile; });
    if (owned == profiles.end()) {
        std::cerr << "players: profile " << (profile != nullptr ? profile->playerId : std::string("none"))
                  << " is not in the list and cannot be updated" << std::endl;
        return;
    }
    // Taken out of the list first, so that the removal by id cannot delete it. The emptied slot
    // has to go too, because the test below dereferences the entries it visits. Updating C in A
    // (player0), B (player1), C (player1) leaves C, A.
    std::unique_ptr<PlayerProfileData> kept = std::move(*owned);
    profiles.erase(owned);
    // Profiles read without an id all share the empty one; they are different children, not
    // copies, and editing one must not drop the others.
    if (!kept->playerId.empty()) {
        profiles.erase(std::remove_if(profiles.begin(), profiles.end(),
                                      [&kept](const std::unique_ptr<PlayerProfileData>& p) {
                                          return p->playerId == kept->playerId;
                                      }),
                       profiles.end());
    }
    profiles.insert(profiles.begin(), std::move(kept));
    Save();
}
