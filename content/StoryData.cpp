/*
 * Builds one line of play from its XML file and answers questions about its levels, stations and
 * saved progress. Construction parses the XML node by node, lays the built-in values of the
 * package over the result, and then turns prop weights into cumulative shares. Levels are owned by
 * a vector and also linked to each other by raw pointers, so both must change together. Progress
 * is not held in the object: unlocks and save points live in UserDefault under keys made from
 * player id, story name and story id.
 */
#include "content/StoryData.h"

#include "content/GameStateQueries.h"
#include "content/StoryPackageDefaults.h"
#include "content/XMLFileReader.h"
#include "engine/services/UserDefault.h"
#include "players/profiles/PlayerProfileData.h"
#include "players/profiles/PlayerProfileDataProvider.h"

#include <tinyxml2.h>

#include <iostream>

namespace {

// With nobody signed in the id is empty, so the keys built from it carry only the story's own
// part.
std::string SignedInPlayerId() {
    const PlayerProfileData* player = GameStateQueries::Current()->GetSignedInPlayer();
    return player != nullptr ? player->playerId : std::string();
}

} // namespace

StoryData::StoryData(std::string file) : fileName(std::move(file)) {
    tinyxml2::XMLDocument document;
    if (XMLFileReader::Read(fileName, document)) {
        ParseXMLElement(document.RootElement());
    }
    // Must follow parsing, because the parsed package picks the set of values. Fields assigned
    // there replace what the XML gave, while stations and props are added behind the parsed ones.
    // The shares are calculated last so that they cover both groups of props.
    StoryPackageDefaults::Apply(*this);
    CalculatePropSpawnPropabilities();
}

void StoryData::Print() {
    std::cout << "Story " << storyid << " \"" << storyname << "\" package " << package << " levels "
              << levels.size() << " (" << fileName << ")" << std::endl;
}

void StoryData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    const std::string text = ElementText(child);
    std::string* textField = nullptr;
    if (name == "storyname") {
        textField = &storyname;
    } else if (name == "storyPackageName") {
        textField = &storyPackageName;
    } else if (name == "storyButtonNormal") {
        textField = &storyButtonNormal;
    } else if (name == "storyButtonSelected") {
        textField = &storyButtonSelected;
    } else if (name == "storyButtonNameLoca") {
        textField = &storyButtonNameLoca;
    } else if (name == "storyBackground") {
        textField = &storyBackground;
    } else if (name == "buttonActive") {
        textField = &buttonActive;
    } else if (name == "buttonInactive") {
        textField = &buttonInactive;
    } else if (name == "drivingBackground") {
        textField = &drivingBackground;
    } else if (name == "railMainPart") {
        textField = &railMainPart;
    } else if (name == "railTrackBackground") {
        textField = &railTrackBackground;
    } else if (name == "railTrackOverlay") {
        textField = &railTrackOverlay;
    }
    // Skipped once a field has been found. For example loco1DriverCabin matches when i is 1 and
    // fills locos[1].driverCabin, while loco3Button matches no index.
    for (int i = 0; i < 3 && textField == nullptr; ++i) {
        const std::string prefix = "loco" + std::to_string(i);
        if (name == prefix + "ButtonName") {
            textField = &locos[i].name;
        } else if (name == prefix + "Button") {
            textField = &locos[i].button;
        } else if (name == prefix + "ButtonInactive") {
            textField = &locos[i].buttonInactive;
        } else if (name == prefix + "DriverCabin") {
            textField = &locos[i].driverCabin;
        }
    }
    if (textField != nullptr) {
        *textField = text;
    } else if (name == "storyid") {
        storyid = StringToInt(text);
    } else if (name == "storyRailroalLayoutID") {
        storyRailroalLayoutID = StringToInt(text);
    } else if (name == "storyPackage") {
        package = StringToStoryPackage(text);
    } else if (name == "propMinSpawnPropability") {
        propMinSpawnPropability = StringToInt(text);
    } else if (name == "propMaxSpawnPropability") {
        propMaxSpawnPropability = StringToInt(text);
    } else if (name == "level") {
        auto level = std::make_unique<LevelData>();
        level->story = this;
        // The level joins the chain before its own XML is parsed, so story and previousLevel are
        // already set while it reads itself.
        LevelData* added = AppendLevel(std::move(level));
        added->ParseXMLElement(child);
    } else if (name == "actionPoints") {
        for (tinyxml2::XMLElement* station = child->FirstChildElement(); station != nullptr;
             station = station->NextSiblingElement()) {
            auto point = std::make_unique<ActionPoint>();
            point->ParseXMLElement(station);
            actionPoints.push_back(std::move(point));
        }
    } else if (name == "prop") {
        auto prop = std::make_unique<PropObjectData>();
        const char* image = child->Attribute("image");
        prop->image = image != nullptr ? image : "";
        const char* weight = child->Attribute("spawnPropability");
        prop->spawnPropability = StringToInt(weight != nullptr ? weight : "");
        props.push_back(std::move(prop));
    }
}

// The back level is taken before the push, so it is the new level's predecessor, or null for the
// first. Growing the vector moves only the owning pointers, so the links stay valid.
LevelData* StoryData::AppendLevel(std::unique_ptr<LevelData> level) {
    level->story = this;
    LevelData* previous = levels.empty() ? nullptr : levels.back().get();
    level->previousLevel = previous;
    if (previous != nullptr) {
        previous->nextLevel = level.get();
    }
    levels.push_back(std::move(level));
    return levels.back().get();
}

void StoryData::RemoveLevel(size_t index) {
    if (index >= levels.size()) {
        return;
    }
    // Neighbours are relinked before the erase, which destroys the level. With levels A, B, C and
    // index 1, A's next becomes C and C's previous becomes A.
    LevelData* previous = index > 0 ? levels[index - 1].get() : nullptr;
    LevelData* next = index + 1 < levels.size() ? levels[index + 1].get() : nullptr;
    if (previous != nullptr) {
        previous->nextLevel = next;
    }
    if (next != nullptr) {
        next->previousLevel = previous;
    }
    levels.erase(levels.begin() + static_cast<std::ptrdiff_t>(index));
}

void StoryData::SetAsLastSelectedStoryData() const {
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setIntegerForKey("LastSelectedStoryPackage", package);
    settings.flush();
}

int StoryData::GetMaxLevelID() const {
    int maximum = 0;
    // Lets the first level set the maximum even below zero: ids -5 and -3 give -3. A line without
    // levels gives 0.
    bool any = false;
    for (const auto& level : levels) {
        if (!any || level->id > maximum) {
            maximum = level->id;
            any = true;
        }
    }
    return maximum;
}

// The first match wins, so a station from the XML hides a built-in one with the same position. The
// story keeps ownership; null means no match.
ActionPoint* StoryData::GetActionPoint(RailroadTriggerPosition position) const {
    for (const auto& point : actionPoints) {
        if (point->position == position) {
            return point.get();
        }
    }
    return nullptr;
}

// Gives each prop the running total of weights up to and including its own, divided by the sum of
// all. Weights 1, 1, 4 and 2 give 0.125, 0.25, 0.75 and 1. If the weights sum to zero, every value
// is 0. Call it again after props or weights change.
void StoryData::CalculatePropSpawnPropabilities() {
    float sum = 0.0f;
    for (const auto& prop : props) {
        sum += static_cast<float>(prop->spawnPropability);
    }
    float cumulative = 0.0f;
    for (const auto& prop : props) {
        cumulative += sum != 0.0f ? static_cast<float>(prop->spawnPropability) / sum : 0.0f;
        prop->cumulativePropability = cumulative;
    }
}

std::string StoryData::GetStoryRailroadLayoutImageName() const {
    return "railroad_layout_with_icons_" + std::to_string(storyRailroalLayoutID) + ".png";
}

std::string StoryData::GetStoryRailroadLayoutImageName_Black() const {
    return "railroad_layout_with_icons_" + std::to_string(storyRailroalLayoutID) + "_sw.png";
}

// Saved unlocks are found by this exact text, such as si7Zoo2 for player 7, name Zoo and id 2.
// Changing storyname or the order of parts leaves earlier unlocks unread.
std::string StoryData::GetStoryIDKey(const std::string& playerId) const {
    return "si" + playerId + storyname + std::to_string(storyid);
}

bool StoryData::IsStoryIDUnlocked() const {
    return engine::UserDefault::getInstance().getBoolForKey(GetStoryIDKey(SignedInPlayerId()), false);
}

void StoryData::UnlockStoryID(bool allPlayers) const {
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    if (allPlayers) {
        // Covers the profiles present at the time of the call; the single flush below serves all
        // the writes.
        for (const auto& profile : PlayerProfileDataProvider::GetInstance()->profiles) {
            settings.setBoolForKey(GetStoryIDKey(profile->playerId), true);
        }
    } else {
        settings.setBoolForKey(GetStoryIDKey(SignedInPlayerId()), true);
    }
    settings.flush();
}

std::string StoryData::GetLastSavePointKey(const std::string& playerId) const {
    return playerId + "lsp" + std::to_string(storyid) + storyname;
}

// The default is returned when nothing is saved: callers pass 0 to mean no save, or 1 to begin at
// the level with id 1.
int StoryData::SignedInSavePoint(int defaultValue) const {
    return engine::UserDefault::getInstance().getIntegerForKey(GetLastSavePointKey(SignedInPlayerId()),
                                                               defaultValue);
}

bool StoryData::SaveGameAvailable() const {
    return SignedInSavePoint(0) != 0;
}

// Needs a save point above 0, where SaveGameAvailable accepts any value but 0. The line with
// storyid 0 is active without a save.
bool StoryData::IsStoryActive() const {
    return SignedInSavePoint(0) > 0 || storyid == 0;
}

bool StoryData::IsStoryFinished() const {
    // With ids 1 to 5, a save point of 5 is unfinished and 6 is finished.
    return GetMaxLevelID() < SignedInSavePoint(0);
}

// Returns null when no level has the saved id, as when the save point has moved past the last
// level, so callers must check.
LevelData* StoryData::GetLasSavedLevelData() const {
    const int savePoint = SignedInSavePoint(1);
    for (const auto& level : levels) {
        if (level->id == savePoint) {
            return level.get();
        }
    }
    return nullptr;
}

std::string StoryData::GetHighscoreFilenameAccordingToDifficulty(GameDifficulty difficulty) const {
    static const char* const kDifficulties[] = {"easy", "medium", "hard"};
    const std::string name = "HighScoreData_" + std::to_string(package) + "_" + std::to_string(storyid) + "_";
    // Package 0, id 1 and difficulty 0 give HighScoreData_0_1_easy; an out-of-range difficulty
    // leaves the name ending in the underscore.
    return difficulty >= 0 && difficulty <= 2 ? name + kDifficulties[difficulty] : name;
}

std::string StoryData::GetHighscoreFilenameAccordingToDifficultyAndLength(GameDifficulty difficulty,
                                                                          GameLength length) const {
    static const char* const kLengths[] = {"_short", "_medium", "_long"};
    const std::string name = GetHighscoreFilenameAccordingToDifficulty(difficulty);
    return length >= 0 && length <= 2 ? name + kLengths[length] : name;
}

std::string StoryData::GetHighscoreFilenameAccordingToDifficultyAndBalancingTaskImageName(
    GameDifficulty difficulty, const std::string& picture) const {
    return GetHighscoreFilenameAccordingToDifficulty(difficulty) + "_" + BalancingTaskStem(picture);
}

// The two special cases cannot both hold, since they ask for different storyids. StoryDataProvider
// creates its tables through the same helpers, so a change to this choice must be made there too.
std::string StoryData::GetHighscoreFilename(GameDifficulty difficulty, GameLength length,
                                            const std::string& balancingPicture) const {
    if (HasHighscoresPerLength()) {
        return GetHighscoreFilenameAccordingToDifficultyAndLength(difficulty, length);
    }
    if (HasHighscoresPerBalancingTask()) {
        return GetHighscoreFilenameAccordingToDifficultyAndBalancingTaskImageName(difficulty,
                                                                                  balancingPicture);
    }
    return GetHighscoreFilenameAccordingToDifficulty(difficulty);
}

std::string StoryData::BalancingTaskStem(const std::string& picture) {
    const size_t separator = picture.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? picture : picture.substr(separator + 1);
    // The picture tasks/bridge.png gives bridge. The size test keeps the unsigned subtraction from
    // wrapping, so a name of four characters or fewer gives an empty stem.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}
