/*
 * Builds a puzzle in a fixed chain: Prepare resets the working lists, PlacePersons spreads the
 * names over the action points, ProcessSolution settles the culprit, and the later steps write
 * statements and deal them out. True statements gather in m_statements and false ones in
 * m_nonStatements; false ones then top up m_statements towards the number of witness slots. The
 * steps share member state and one random stream, so adding, dropping or reordering a draw can
 * change the puzzle a given seed yields. Placement indices must be turned into names before the
 * statement steps shrink m_names.
 */
#include "games/detective/deduction/CluedoLevelGenerator.h"

#include <algorithm>
#include <ctime>
#include <iostream>

namespace {

// Placement restarts when the persons do not fit; with at most five names they always fit in the
// end, so this bound is only a guard against a loop without end.
constexpr int kPlacementAttempts = 10000;

// Removes one element and keeps the rest in order, so repeated calls draw without replacement. The
// index must be below the list's size; the callers check for an empty list first.
template <typename T> T TakeAt(std::vector<T>& list, std::size_t index) {
    T taken = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

} // namespace

// One shared generator. Generate overwrites its member state, so a call has to finish before the
// next one starts.
CluedoLevelGenerator* CluedoLevelGenerator::Instance() {
    static CluedoLevelGenerator generator;
    return &generator;
}

// The result serves both as slots per action point and as copies of each name, so five names
// exactly fill the puzzle: at difficulty 2, 5 x 4 copies meet 5 x 4 slots. m_placed has room for
// four names per point, so a larger value would need a wider array.
int CluedoLevelGenerator::SamePersonsAccordingToDifficulty(GameDifficulty difficulty) {
    switch (difficulty) {
    case 1:
        return 3;
    case 2:
        return 4;
    default:
        return 2;
    }
}

const std::array<engine::Color3B, 7>& CluedoLevelGenerator::Colours() {
    static const std::array<engine::Color3B, 7> colours = {
        engine::Color3B(210, 0, 0),   engine::Color3B(0, 210, 0),   engine::Color3B(0, 0, 210),
        engine::Color3B(227, 227, 7), engine::Color3B(249, 149, 6), engine::Color3B::YELLOW,
        engine::Color3B::GRAY};
    return colours;
}

std::unique_ptr<CluedoLevelData> CluedoLevelGenerator::Generate(GameDifficulty difficulty,
                                                                const NameList& names,
                                                                const std::string& solutionName,
                                                                RailroadTriggerPosition solutionPosition) {
    // The clock counts whole seconds, so without a fixed seed two calls in the same second with
    // equal input give the same puzzle.
    const long seed = m_fixedSeed ? *m_fixedSeed : static_cast<long>(std::time(nullptr));
    return Generate(difficulty, names, solutionName, solutionPosition, seed, CluedoWords::Localized());
}

std::unique_ptr<CluedoLevelData> CluedoLevelGenerator::Generate(GameDifficulty difficulty,
                                                                const NameList& names,
                                                                const std::string& solutionName,
                                                                RailroadTriggerPosition solutionPosition,
                                                                long seed, const CluedoWords& words) {
    m_words = words;
    m_random.Seed(seed);
    // Prepare takes solutionPosition by reference and may set it to RailroadTriggerPositionNone,
    // so it has to run before PlacePersons reads it.
    Prepare(difficulty, names, solutionPosition);
    PlacePersons(solutionName, solutionPosition);
    ProcessSolution();
    ProcessSolutionToStatements();
    ProcessSolutionToNotStatements();
    ProcessPossibleStatementToNotStatements();
    ProcessPossibleStatementsToStatementsAndNotStatements();
    ProcessNotStatementsToStatementsAccordingToPersonsInGame();
    ProcessStatementsToPersons();
    // Hands the puzzle to the caller and leaves m_result null until Prepare makes a new one.
    return std::move(m_result);
}

// Null names are skipped. The list is copied but its elements are shared pointers, so the colour
// and index written below land in the caller's own name objects.
void CluedoLevelGenerator::Prepare(GameDifficulty difficulty, const NameList& names,
                                   RailroadTriggerPosition& solutionPosition) {
    m_difficulty = difficulty;
    m_persons = SamePersonsAccordingToDifficulty(difficulty);
    m_names.clear();
    for (const auto& name : names) {
        if (name) {
            m_names.push_back(name);
        }
    }
    if (m_names.size() > kNames) {
        // More names than the slots hold could never be placed.
        std::cout << "deduction: the level names " << m_names.size() << " persons, the puzzle uses the first "
                  << kNames << std::endl;
        m_names.resize(kNames);
    } else if (m_names.size() < kNames) {
        std::cout << "deduction: the level names " << m_names.size() << " persons instead of " << kNames
                  << "; some witnesses stay away" << std::endl;
    }
    if (solutionPosition < RailroadTriggerPositionNone || solutionPosition > RailroadTriggerPositionE) {
        std::cout << "deduction: solution position " << static_cast<int>(solutionPosition)
                  << " is no action point; the puzzle draws one" << std::endl;
        solutionPosition = RailroadTriggerPositionNone;
    }
    const auto& colours = Colours();
    for (std::size_t i = 0; i < m_names.size() && i < colours.size(); ++i) {
        m_names[i]->colour = colours[i];
        m_names[i]->index = static_cast<int>(i);
    }
    m_nonStatements.clear();
    m_statements.clear();
    m_possibleLocations = {RailroadTriggerPositionA, RailroadTriggerPositionB, RailroadTriggerPositionC,
                           RailroadTriggerPositionD, RailroadTriggerPositionE};
    m_result = std::make_unique<CluedoLevelData>();
    // All five containers exist from here on, which lets later steps use GetContainer for points 0
    // to 4 without a null check.
    for (int p = 0; p < kPositions; ++p) {
        m_result->containers.emplace(static_cast<RailroadTriggerPosition>(p),
                                     CluedoStatementContainer(m_persons));
    }
}

// Looks up the requested culprit, the first match winning. An empty or unknown name leaves
// solution at -1, and ProcessSolution chooses someone after the placement.
void CluedoLevelGenerator::PlacePersons(const std::string& solutionName,
                                        RailroadTriggerPosition solutionPosition) {
    int solution = -1;
    for (std::size_t i = 0; i < m_names.size() && !solutionName.empty(); ++i) {
        if (m_names[i]->name == solutionName) {
            solution = static_cast<int>(i);
            break;
        }
    }
    // Random placement can reach a dead end: if the last two free slots are at one point and the
    // last two persons are copies of one name, the second copy cannot go there. Each attempt
    // starts again from empty points, and the stream is not reseeded, so it goes on with new
    // draws.
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        FillPeoplePool();
        ClearResult();
        ProcessCorrectSolution(solution, solutionPosition);
        if (ProcessPossibleStatement()) {
            break;
        }
        if (attempt + 1 == kPlacementAttempts) {
            std::cout << "deduction: " << m_peoplePool.size() - m_poolFront << " witnesses found no place"
                      << std::endl;
        }
    }
    StorePlacement();
}

// Lists each name index once per copy; five names with two copies give 0 0 1 1 2 2 3 3 4 4.
// m_poolFront marks the next person to place, so placing one needs no erase.
void CluedoLevelGenerator::FillPeoplePool() {
    m_peoplePool.clear();
    m_poolFront = 0;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        m_peoplePool.insert(m_peoplePool.end(), static_cast<std::size_t>(m_persons), static_cast<int>(i));
    }
}

// Resetting the counts is enough to empty the points, because PlaceAt and StorePlacement read only
// the entries below the count.
void CluedoLevelGenerator::ClearResult() {
    m_result->solutionName.reset();
    m_result->solutionPosition = RailroadTriggerPositionNone;
    m_placedCount.fill(0);
}

// Refuses a full point and a name that already stands there, so the copies of a name end up at
// different points.
bool CluedoLevelGenerator::PlaceAt(int point, int name) {
    auto& placed = m_placed[static_cast<std::size_t>(point)];
    int& count = m_placedCount[static_cast<std::size_t>(point)];
    const auto end = placed.begin() + count;
    if (count >= m_persons || std::find(placed.begin(), end, name) != end) {
        return false;
    }
    placed[static_cast<std::size_t>(count++)] = name;
    return true;
}

// Seats the requested culprit before the random placement, while the points are still empty. One
// copy then leaves the pool, or the name would appear once too often. When only a name is given,
// nobody is seated here and ProcessSolution later picks a point where the name has landed.
void CluedoLevelGenerator::ProcessCorrectSolution(int solution, RailroadTriggerPosition solutionPosition) {
    if (solution >= 0) {
        m_result->solutionName = m_names[static_cast<std::size_t>(solution)];
    }
    if (solutionPosition == RailroadTriggerPositionNone) {
        return;
    }
    m_result->solutionPosition = solutionPosition;
    if (solution >= 0 && PlaceAt(solutionPosition, solution)) {
        m_peoplePool.erase(std::find(m_peoplePool.begin(), m_peoplePool.end(), solution));
    }
}

// Draws points for the person at the front until one accepts, then moves to the next. A refused
// draw also uses up a try, so a dead end returns false after kPlacementTries.
bool CluedoLevelGenerator::ProcessPossibleStatement() {
    for (int tries = 0; tries < kPlacementTries && m_poolFront < m_peoplePool.size(); ++tries) {
        if (PlaceAt(m_random.Below(kPositions), m_peoplePool[m_poolFront])) {
            ++m_poolFront;
        }
    }
    return m_poolFront == m_peoplePool.size();
}

// Turns the placed indices into shared names, filling slots from the front. Slots past the count
// are reset: with two persons placed at a point of three slots, the third has no name.
void CluedoLevelGenerator::StorePlacement() {
    for (int point = 0; point < kPositions; ++point) {
        const auto at = static_cast<std::size_t>(point);
        auto& slots = m_result->GetContainer(static_cast<RailroadTriggerPosition>(point))->statements;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            slots[i] = CluedoStatementData();
            if (static_cast<int>(i) < m_placedCount[at]) {
                slots[i].name = m_names[static_cast<std::size_t>(m_placed[at][i])];
            }
        }
    }
}

std::shared_ptr<const CluedoNameData> CluedoLevelGenerator::RandomPersonAt(RailroadTriggerPosition position) {
    const CluedoStatementContainer* container = m_result->GetContainer(position);
    const int occupied = container != nullptr ? container->OccupiedCount() : 0;
    if (occupied == 0) {
        return nullptr;
    }
    int chosen = m_random.Below(static_cast<std::size_t>(occupied));
    // The name test comes first, so chosen counts down on occupied slots only: when it starts at
    // 1, the first witness takes it to 0 and the second is returned.
    for (const CluedoStatementData& slot : container->statements) {
        if (slot.name && chosen-- == 0) {
            return slot.name;
        }
    }
    return nullptr;
}

// Completes the half of the solution that the caller left open, so that the culprit stands at the
// chosen point. HasName compares pointers, which works here because the slots share the objects of
// m_names.
void CluedoLevelGenerator::ProcessSolution() {
    CluedoLevelData& result = *m_result;
    const bool hasPosition = result.solutionPosition != RailroadTriggerPositionNone;
    if (!hasPosition && result.solutionName) {
        const bool placed =
            std::any_of(result.containers.begin(), result.containers.end(),
                        [&](const auto& entry) { return entry.second.HasName(result.solutionName.get()); });
        // Drawing until a point matches ends only because the name is known to stand somewhere;
        // placed keeps a name without a slot out of the loop.
        while (placed) {
            const auto position = static_cast<RailroadTriggerPosition>(m_random.Below(kPositions));
            if (result.GetContainer(position)->HasName(result.solutionName.get())) {
                result.solutionPosition = position;
                break;
            }
        }
        if (!placed) {
            result.solutionName.reset();
        }
    } else if (!hasPosition) {
        const bool anyone = std::any_of(result.containers.begin(), result.containers.end(),
                                        [](const auto& entry) { return entry.second.OccupiedCount() > 0; });
        // With fewer names than slots an action point may be empty: draw again until someone stands there.
        while (anyone && !result.solutionName) {
            result.solutionPosition = static_cast<RailroadTriggerPosition>(m_random.Below(kPositions));
            result.solutionName = RandomPersonAt(result.solutionPosition);
        }
    } else if (!result.solutionName) {
        result.solutionName = RandomPersonAt(result.solutionPosition);
    }
}

std::string CluedoLevelGenerator::City(RailroadTriggerPosition position) const {
    return m_words.GetTriggerNameForRailroadTriggerPosition(position);
}

// Writes the six true statements that each difficulty starts from, three with the name and three
// with the city. It clears m_statements, so it has to come before the other statement steps.
void CluedoLevelGenerator::ProcessSolutionToStatements() {
    m_statements.clear();
    if (!m_result->solutionName) {
        return;
    }
    m_statements.insert(m_statements.end(), 3, m_result->solutionName->name);
    m_statements.insert(m_statements.end(), 3, City(m_result->solutionPosition));
}

// Takes the culprit and the point out of the candidate lists. What stays there is wrong as an
// answer and true when negated, and the later steps rely on that to sort statements. The negated
// solution itself is a false pair.
void CluedoLevelGenerator::ProcessSolutionToNotStatements() {
    if (!m_result->solutionName) {
        return;
    }
    const CluedoNameData* solution = m_result->solutionName.get();
    m_names.erase(std::remove_if(m_names.begin(), m_names.end(),
                                 [solution](const auto& name) { return name.get() == solution; }),
                  m_names.end());
    m_possibleLocations.erase(
        std::remove(m_possibleLocations.begin(), m_possibleLocations.end(), m_result->solutionPosition),
        m_possibleLocations.end());
    if (Negates()) {
        m_nonStatements.push_back(m_words.Negation(solution->name));
        m_nonStatements.push_back(m_words.Negation(City(m_result->solutionPosition)));
    }
}

// Medium rules out one wrong place or one wrong person, hard rules out one of each, and easy draws
// nothing here.
void CluedoLevelGenerator::ProcessPossibleStatementToNotStatements() {
    if (m_difficulty == 1) {
        if (m_random.Next() % 2 == 1) {
            ProcessPlaceToNotStatements();
        } else {
            ProcessPersonToNotStatements();
        }
    } else if (m_difficulty == 2) {
        ProcessPlaceToNotStatements();
        ProcessPersonToNotStatements();
    }
}

// Uses one wrong city both ways: its name is one false statement, its negation three true ones.
// TakeAt removes it, so the next step does not write about it again.
void CluedoLevelGenerator::ProcessPlaceToNotStatements() {
    if (m_possibleLocations.empty()) {
        return;
    }
    const std::string city = City(
        TakeAt(m_possibleLocations, static_cast<std::size_t>(m_random.Below(m_possibleLocations.size()))));
    m_nonStatements.push_back(city);
    m_statements.insert(m_statements.end(), 3, m_words.Negation(city));
}

void CluedoLevelGenerator::ProcessPersonToNotStatements() {
    if (m_names.empty()) {
        return;
    }
    const std::string person =
        TakeAt(m_names, static_cast<std::size_t>(m_random.Below(m_names.size())))->name;
    m_nonStatements.push_back(person);
    m_statements.insert(m_statements.end(), 3, m_words.Negation(person));
}

// Turns each remaining candidate into one statement. With five names, medium has nine true
// statements and seven candidates here, so it ends with 9 to 16 true ones; hard has twelve and
// six, so 12 to 18.
void CluedoLevelGenerator::ProcessPossibleStatementsToStatementsAndNotStatements() {
    std::vector<std::string> rest;
    for (RailroadTriggerPosition position : m_possibleLocations) {
        rest.push_back(City(position));
    }
    for (const auto& name : m_names) {
        rest.push_back(name->name);
    }
    m_possibleLocations.clear();
    m_names.clear();
    for (std::string& text : rest) {
        // On easy the first operand already decides, so no number is drawn and the candidate
        // becomes a false statement.
        if (Negates() && m_random.Next() % 2 == 1) {
            m_statements.push_back(m_words.Negation(text));
        } else {
            m_nonStatements.push_back(std::move(text));
        }
    }
}

// Adds random false statements until there is one statement per slot or the false ones run out. On
// easy with five names, 6 true ones and 4 of the 8 false ones make 10. From here on m_statements
// mixes both kinds.
void CluedoLevelGenerator::ProcessNotStatementsToStatementsAccordingToPersonsInGame() {
    const std::size_t slots = static_cast<std::size_t>(m_persons) * kPositions;
    while (m_statements.size() < slots && !m_nonStatements.empty()) {
        m_statements.push_back(
            TakeAt(m_nonStatements, static_cast<std::size_t>(m_random.Below(m_nonStatements.size()))));
    }
}

// Deals at random without replacement. Statements left over are dropped, such as the sixteenth
// when medium has 15 slots; if they run out first, the remaining witnesses keep an empty
// statement.
void CluedoLevelGenerator::ProcessStatementsToPersons() {
    // Only witnesses speak: with fewer names than slots, an empty slot takes no statement.
    for (auto& entry : m_result->containers) {
        for (CluedoStatementData& slot : entry.second.statements) {
            if (!slot.name || m_statements.empty()) {
                continue;
            }
            slot.statement =
                TakeAt(m_statements, static_cast<std::size_t>(m_random.Below(m_statements.size())));
        }
    }
    m_statements.clear();
}
