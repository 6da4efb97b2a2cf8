#pragma once

#include "content/records/XMLObject.h"
#include "players/highscores/records/BaseHighScoreData.h"

#include <memory>
#include <string>
#include <vector>

// The ranking table loaded last: its results, best first, and the name of its file in the
// writable folder. Every scene that shows or writes a table loads it again first.
class BaseHighScoreDataProvider : public XMLObject {
public:
    static BaseHighScoreDataProvider* Instance();

    void Print() override;
    void SerializeAttributes() override {}
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    // Forgets the results, creates the table when it is missing and loads it.
    void InitWithFileName(std::string name);
    // Creates the table when it is missing; the results are not touched.
    void CheckIfFileExists(std::string name);
    // A table with no result; false (message on stderr) when it cannot be written.
    bool createNew(const std::string& path);
    void ParseXML(const std::string& path);
    // Appends the result to the table's file and to the list; the entry gets its running number and
    // today's date. A table that exists but cannot be read is kept aside and a new one started,
    // so no result is lost silently. False when the file could not be written.
    bool saveNewHighScore(BaseHighScoreData entry);
    // The newest result beats one of the four results saved before it (always while fewer than five).
    bool IsLastEntryNewHighscore();

    static bool sortOperatorForHighscoreData(const std::unique_ptr<BaseHighScoreData>& a,
                                             const std::unique_ptr<BaseHighScoreData>& b);
    static bool sortGetLastEntry(const std::unique_ptr<BaseHighScoreData>& a,
                                 const std::unique_ptr<BaseHighScoreData>& b);

    const std::string& GetFileName() const { return m_fileName; }
    std::string GetFilePath() const;
    const std::vector<std::unique_ptr<BaseHighScoreData>>& GetHighscores() const { return m_highscores; }
    // Back to a provider that has loaded nothing (a test or a scenario starting over).
    void Reset();

private:
    BaseHighScoreDataProvider() = default;
    void SortByPoints();

    std::vector<std::unique_ptr<BaseHighScoreData>> m_highscores;
    std::string m_fileName;
};
