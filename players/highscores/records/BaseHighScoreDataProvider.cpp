/*
 * Keeps one ranking table in memory and in an XML file, shared through a single instance.
 * InitWithFileName picks the file and fills the list; saving then adds a row to that same file and
 * an entry to the list. Between calls the list is ordered by points, while the ids record the
 * order of saving. A file must therefore be selected before anything is saved.
 */
#include "players/highscores/records/BaseHighScoreDataProvider.h"

#include "engine/services/FileUtils.h"
#include "engine/services/LocalTime.h"
#include "engine/services/XmlDataFile.h"

#include <tinyxml2.h>

#include <algorithm>
#include <iostream>

namespace {

constexpr const char* kRoot = "Highscores";

// Any root element is read: a table keeps whatever results it holds. A damaged table is kept aside
// with one message, so no result is lost silently; a new table starts in its place.
const engine::XmlDataFile::Description kTable{"highscores", "", "starting a new table"};

void AddChild(tinyxml2::XMLElement* parent, const char* name, const std::string& text) {
    parent->InsertNewChildElement(name)->SetText(text.c_str());
}

} // namespace

BaseHighScoreDataProvider* BaseHighScoreDataProvider::Instance() {
    static BaseHighScoreDataProvider instance;
    return &instance;
}

void BaseHighScoreDataProvider::Print() {
    std::cout << "Highscores " << m_fileName << ": " << m_highscores.size() << " results" << std::endl;
    for (const auto& entry : m_highscores) {
        entry->Print();
    }
}

std::string BaseHighScoreDataProvider::GetFilePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + m_fileName;
}

void BaseHighScoreDataProvider::Reset() {
    m_highscores.clear();
    m_fileName.clear();
}

// The list is emptied first because parsing only appends; otherwise the results of two tables
// would mix. CheckIfFileExists must run before GetFilePath, since it sets the name the path is
// built from.
void BaseHighScoreDataProvider::InitWithFileName(std::string name) {
    m_highscores.clear();
    CheckIfFileExists(std::move(name));
    ParseXML(GetFilePath());
}

void BaseHighScoreDataProvider::CheckIfFileExists(std::string name) {
    m_fileName = std::move(name);
    const std::string path = GetFilePath();
    if (!engine::FileUtils::getInstance().isAbsoluteFileExist(path)) {
        createNew(path);
    }
}

bool BaseHighScoreDataProvider::createNew(const std::string& path) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewElement(kRoot));
    return engine::XmlDataFile::write(document, path);
}

// With any status other than Loaded nothing is parsed, so after InitWithFileName the list is
// simply empty.
void BaseHighScoreDataProvider::ParseXML(const std::string& path) {
    tinyxml2::XMLDocument document;
    if (engine::XmlDataFile::read(path, document, kTable) == engine::XmlDataFile::Status::Loaded) {
        ParseXMLElement(document.RootElement());
    }
}

// The child's name is not looked at: each child counts as a result. Sorting after each one keeps
// the list in order at every step of the load.
void BaseHighScoreDataProvider::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    auto entry = std::make_unique<BaseHighScoreData>();
    entry->ParseXMLElement(child);
    m_highscores.push_back(std::move(entry));
    SortByPoints();
}

// Reads the file again and adds one row at its end, so the rows already there keep their place and
// content; only the list in memory is sorted.
bool BaseHighScoreDataProvider::saveNewHighScore(BaseHighScoreData entry) {
    const std::string path = GetFilePath();
    tinyxml2::XMLDocument document;
    const engine::XmlDataFile::Status status = engine::XmlDataFile::read(path, document, kTable);
    if (status != engine::XmlDataFile::Status::Loaded) {
        // Nothing readable to append to (the damaged file is kept aside): the table starts again.
        if (status == engine::XmlDataFile::Status::Damaged) {
            // Emptying the list makes the ids start at 0 again, in step with the new file.
            m_highscores.clear();
        }
        // A failed read may leave parts behind; clearing them makes the new element the root that
        // the row is added to.
        document.Clear();
        document.InsertEndChild(document.NewElement(kRoot));
    }
    // The id is the number of results before this one: with seven loaded, ids 0 to 6, the new one
    // gets 7. It must be taken before the entry joins the list.
    entry.highscore_id = static_cast<int>(m_highscores.size());
    entry.date = engine::LocalTime::getCurrentDate();
    tinyxml2::XMLElement* row = document.RootElement()->InsertNewChildElement("Highscore");
    AddChild(row, "highscore_id", std::to_string(entry.highscore_id));
    AddChild(row, "player_id", entry.player_id);
    AddChild(row, "locoType", std::to_string(entry.locoType));
    AddChild(row, "difficulty", std::to_string(entry.difficulty));
    AddChild(row, "points", std::to_string(entry.points));
    AddChild(row, "date", entry.date);
    const bool written = engine::XmlDataFile::write(document, path);
    m_highscores.push_back(std::make_unique<BaseHighScoreData>(std::move(entry)));
    SortByPoints();
    return written;
}

bool BaseHighScoreDataProvider::IsLastEntryNewHighscore() {
    if (m_highscores.size() < 5) {
        return true;
    }
    // The highest id is the newest result, so this order puts it at the front with the four saved
    // before it next. The size check above guarantees that all five exist. A newest result of 30
    // after 50, 40, 20 and 60 gives true because of the 20; with 30 in place of the 20 it gives
    // false, as a tie beats nothing.
    std::sort(m_highscores.begin(), m_highscores.end(), sortGetLastEntry);
    const int newest = m_highscores.front()->points;
    const bool beaten =
        std::any_of(m_highscores.begin() + 1, m_highscores.begin() + 5,
                    [newest](const std::unique_ptr<BaseHighScoreData>& e) { return e->points < newest; });
    // Puts the best result first again, the order GetHighscores hands out.
    SortByPoints();
    return beaten;
}

// The sort is stable, so results with equal points keep the order they had before the call.
void BaseHighScoreDataProvider::SortByPoints() {
    std::stable_sort(m_highscores.begin(), m_highscores.end(), sortOperatorForHighscoreData);
}

bool BaseHighScoreDataProvider::sortOperatorForHighscoreData(const std::unique_ptr<BaseHighScoreData>& a,
                                                             const std::unique_ptr<BaseHighScoreData>& b) {
    return a->points > b->points;
}

bool BaseHighScoreDataProvider::sortGetLastEntry(const std::unique_ptr<BaseHighScoreData>& a,
                                                 const std::unique_ptr<BaseHighScoreData>& b) {
    return a->highscore_id > b->highscore_id;
}
