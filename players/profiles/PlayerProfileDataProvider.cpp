#include "players/profiles/PlayerProfileDataProvider.h"

#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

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
    profiles.clear();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = GetFilePath();
    if (!files.isAbsoluteFileExist(path)) {
        createNew();
        return;
    }
    std::optional<std::string> text = files.getStringFromFile(path);
    ParseXML(text ? *text : std::string());
}

void PlayerProfileDataProvider::ParseXML(const std::string& text) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS ||
        document.RootElement() == nullptr) {
        std::cerr << "players: " << GetFilePath() << ": not readable (line " << document.ErrorLineNum()
                  << ": " << document.ErrorStr() << "); starting without profiles" << std::endl;
        return;
    }
    ParseXMLElement(document.RootElement());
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
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return engine::FileUtils::getInstance().writeStringToFileAtomically(printer.CStr(), GetFilePath());
}

PlayerProfileData* PlayerProfileDataProvider::GetLastSignedInPlayer() const {
    const std::string id = engine::UserDefault::getInstance().getStringForKey("LastSignedInPlayer", "");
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

std::string PlayerProfileDataProvider::GetPlayerNameFromID(std::string id) const {
    for (const auto& profile : profiles) {
        if (profile->playerId == id) {
            return profile->name;
        }
    }
    return std::string();
}

PlayerProfileData*
PlayerProfileDataProvider::saveNewPlayerProfile(std::unique_ptr<PlayerProfileData> profile) {
    profile->playerId = "player" + std::to_string(profiles.size());
    profiles.push_back(std::move(profile));
    Save();
    return profiles.back().get();
}

void PlayerProfileDataProvider::updatePlayerProfile(PlayerProfileData* profile) {
    auto owned =
        std::find_if(profiles.begin(), profiles.end(),
                     [profile](const std::unique_ptr<PlayerProfileData>& p) { return p.get() == profile; });
    if (owned == profiles.end()) {
        std::cerr << "players: profile " << (profile != nullptr ? profile->playerId : std::string("none"))
                  << " is not in the list and cannot be updated" << std::endl;
        return;
    }
    std::unique_ptr<PlayerProfileData> kept = std::move(*owned);
    profiles.erase(owned);
    profiles.erase(std::remove_if(profiles.begin(), profiles.end(),
                                  [&kept](const std::unique_ptr<PlayerProfileData>& p) {
                                      return p->playerId == kept->playerId;
                                  }),
                   profiles.end());
    profiles.insert(profiles.begin(), std::move(kept));
    Save();
}
