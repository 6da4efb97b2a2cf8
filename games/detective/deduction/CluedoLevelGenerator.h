#pragma once

#include "content/records/ContentTypes.h"
#include "engine/base/Geometry.h"
#include "games/detective/deduction/CluedoLevelData.h"
#include "games/detective/deduction/CluedoWords.h"
#include "games/detective/deduction/Lrand48Stream.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Makes a deduction puzzle: places k copies of each name over the five action points, chooses (or
// takes) the culprit and the culprit's action point, writes true and false statements in the
// proportions of the difficulty and deals one to every witness. The same seed, difficulty, names
// and words always give the same puzzle.
class CluedoLevelGenerator {
public:
    using NameList = std::vector<std::shared_ptr<CluedoNameData>>;

    static constexpr int kPositions = 5;
    // The puzzle is made for this many names: five names times k copies fill five times k slots.
    static constexpr std::size_t kNames = 5;
    static constexpr int kPlacementTries = 1999;

    static CluedoLevelGenerator* Instance();

    // Seeded with the current time in seconds, or with the fixed seed when one is set, and with
    // the words of the current language.
    std::unique_ptr<CluedoLevelData> Generate(GameDifficulty difficulty, const NameList& names,
                                              const std::string& solutionName,
                                              RailroadTriggerPosition solutionPosition);
    std::unique_ptr<CluedoLevelData> Generate(GameDifficulty difficulty, const NameList& names,
                                              const std::string& solutionName,
                                              RailroadTriggerPosition solutionPosition, long seed,
                                              const CluedoWords& words);

    // A run started with a fixed seed draws the same puzzles every time.
    void SetFixedSeed(std::optional<long> seed) { m_fixedSeed = seed; }

    // Persons per action point and copies of each name: easy 2, medium 3, hard 4, otherwise 2.
    static int SamePersonsAccordingToDifficulty(GameDifficulty difficulty);
    // The icon colours given to the first seven names, in list order.
    static const std::array<engine::Color3B, 7>& Colours();

private:
    void Prepare(GameDifficulty difficulty, const NameList& names, RailroadTriggerPosition& solutionPosition);
    void PlacePersons(const std::string& solutionName, RailroadTriggerPosition solutionPosition);
    void FillPeoplePool();
    void ClearResult();
    void ProcessCorrectSolution(int solution, RailroadTriggerPosition solutionPosition);
    bool ProcessPossibleStatement();
    // Puts the name (an index into the names) into the first free slot of the point, if it is free.
    bool PlaceAt(int point, int name);
    void StorePlacement();
    void ProcessSolution();
    void ProcessSolutionToStatements();
    void ProcessSolutionToNotStatements();
    void ProcessPossibleStatementToNotStatements();
    void ProcessPlaceToNotStatements();
    void ProcessPersonToNotStatements();
    void ProcessPossibleStatementsToStatementsAndNotStatements();
    void ProcessNotStatementsToStatementsAccordingToPersonsInGame();
    void ProcessStatementsToPersons();

    bool Negates() const { return m_difficulty == 1 || m_difficulty == 2; }
    std::string City(RailroadTriggerPosition position) const;
    // A random witness of the action point; none when nobody stands there.
    std::shared_ptr<const CluedoNameData> RandomPersonAt(RailroadTriggerPosition position);

    GameDifficulty m_difficulty = -1;
    int m_persons = 2;
    NameList m_names;
    // Placement works on name indices, so that a try is a draw and a few integer compares; the
    // result's slots are filled once the persons fit.
    std::vector<int> m_peoplePool;
    std::size_t m_poolFront = 0;
    std::array<std::array<int, 4>, kPositions> m_placed{};
    std::array<int, kPositions> m_placedCount{};
    std::vector<RailroadTriggerPosition> m_possibleLocations;
    std::vector<std::string> m_statements;
    std::vector<std::string> m_nonStatements;
    std::unique_ptr<CluedoLevelData> m_result;
    CluedoWords m_words;
    Lrand48Stream m_random;
    std::optional<long> m_fixedSeed;
};
