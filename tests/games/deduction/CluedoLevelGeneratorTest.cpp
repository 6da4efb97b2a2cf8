/*
 * Checks generated deduction puzzles over many seeds by solving them again from the outside. Make
 * runs the generator with a fixed vocabulary, and the helpers reduce the result to plain texts:
 * the statements spoken, the person and city pairs that could be the culprit, and the solution
 * itself. HoldsFor then decides the truth of a statement for one such pair, which gives both the
 * count of lies and the proof that the repeated statements leave one culprit. The expected amounts
 * per difficulty come from one shared table. The last two tests look at what generation writes
 * into the names and at the sorting of a container.
 */
#include "games/detective/deduction/CluedoLevelGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Handed to the generator through Words and used again by IsNegation to read the statements back,
// so both sides must keep using this one constant. The trailing space belongs to it: cutting the
// prefix off "not Berlin" has to leave exactly "Berlin".
const char* const kPrefix = "not ";

// The order of the cities matters, because a city is looked up by its action point: the fixed
// solution at B further down expects "Berlin", the second entry.
CluedoWords Words() {
    CluedoWords words;
    words.cities = {"Cologne", "Berlin", "Munich", "Salzburg", "Vienna"};
    words.notPrefix = kPrefix;
    return words;
}

// Builds new name objects on each call. Generation writes an index and a colour into them, so
// puzzles made from separate calls do not affect each other.
CluedoLevelGenerator::NameList Names(std::initializer_list<const char*> texts) {
    CluedoLevelGenerator::NameList names;
    for (const char* text : texts) {
        names.push_back(std::make_shared<CluedoNameData>(text, false));
    }
    return names;
}

CluedoLevelGenerator::NameList FiveNames() {
    return Names({"Paul", "Lena", "Max", "Mia", "Ben"});
}

// A suspect: a person standing at an action point, and that point's city.
struct Candidate {
    std::string person;
    std::string city;
};

bool IsNegation(const std::string& statement) {
    // A reverse search that starts at position 0 can only match at the very beginning, so this is
    // a prefix test and a "not " further inside a text does not count.
    return statement.rfind(kPrefix, 0) == 0;
}

std::string Subject(const std::string& statement) {
    return IsNegation(statement) ? statement.substr(std::string(kPrefix).size()) : statement;
}

// Whether the statement holds if the candidate is the culprit.
bool HoldsFor(const std::string& statement, const Candidate& candidate) {
    const std::string subject = Subject(statement);
    // A statement is one bare name or city, so whole texts are compared. For Mia at Berlin, "Mia"
    // and "Berlin" hold and "not Berlin" does not; for Mia at Vienna, "not Berlin" holds. This
    // works only as long as no person is called like a city.
    const bool names = subject == candidate.person || subject == candidate.city;
    return IsNegation(statement) ? !names : names;
}

// Gives one candidate per occupied slot, not per person. Somebody who stands at two action points
// appears twice with different cities, which is why a name alone does not settle the solution.
std::vector<Candidate> Candidates(const CluedoLevelData& puzzle) {
    const CluedoWords words = Words();
    std::vector<Candidate> candidates;
    for (const auto& [position, container] : puzzle.containers) {
        for (const CluedoStatementData& slot : container.statements) {
            if (slot.name) {
                candidates.push_back(
                    {slot.name->name, words.GetTriggerNameForRailroadTriggerPosition(position)});
            }
        }
    }
    return candidates;
}

std::vector<std::string> Statements(const CluedoLevelData& puzzle) {
    std::vector<std::string> statements;
    for (const auto& entry : puzzle.containers) {
        for (const CluedoStatementData& slot : entry.second.statements) {
            // Slots without a witness carry no text. Counting them would make the empty text look
            // like a statement that is repeated.
            if (!slot.statement.empty()) {
                statements.push_back(slot.statement);
            }
        }
    }
    return statements;
}

Candidate Solution(const CluedoLevelData& puzzle) {
    // A puzzle made without names has no solution name, so the person becomes an empty text here
    // instead of a null access.
    return {puzzle.solutionName ? puzzle.solutionName->name : std::string(),
            Words().GetTriggerNameForRailroadTriggerPosition(puzzle.solutionPosition)};
}

int Count(const std::vector<std::string>& list, const std::string& text) {
    return static_cast<int>(std::count(list.begin(), list.end(), text));
}

// Keeps one entry per slot, so the size of the result is the number of lying witnesses and can be
// subtracted from the number of slots.
std::vector<std::string> Lies(const CluedoLevelData& puzzle) {
    std::vector<std::string> lies;
    for (const std::string& statement : Statements(puzzle)) {
        if (!HoldsFor(statement, Solution(puzzle))) {
            lies.push_back(statement);
        }
    }
    return lies;
}

// With the defaults, the empty name and the position None leave both halves of the solution to the
// draw. The default name list is built anew for each call, so two puzzles made this way share no
// name objects.
std::unique_ptr<CluedoLevelData> Make(GameDifficulty difficulty, long seed, const std::string& name = "",
                                      RailroadTriggerPosition position = RailroadTriggerPositionNone,
                                      const CluedoLevelGenerator::NameList& names = FiveNames()) {
    return CluedoLevelGenerator::Instance()->Generate(difficulty, names, name, position, seed, Words());
}

// Compares names by text, since two calls of Make hold different name objects. Both puzzles must
// have a solution, a name in each slot and the same number of slots per point, because the slots
// of b are read with the indices of a.
bool SamePuzzle(const CluedoLevelData& a, const CluedoLevelData& b) {
    if (a.solutionName->name != b.solutionName->name || a.solutionPosition != b.solutionPosition) {
        return false;
    }
    for (const auto& [position, container] : a.containers) {
        const auto& other = b.GetContainer(position)->statements;
        for (std::size_t i = 0; i < container.statements.size(); ++i) {
            if (container.statements[i].name->name != other[i].name->name ||
                container.statements[i].statement != other[i].statement) {
                return false;
            }
        }
    }
    return true;
}

struct DifficultyCase {
    GameDifficulty difficulty;
    // Also the number of copies of each person when five play: five people with 2 copies each fill
    // 5 points of 2 slots.
    int slotsPerPoint;
    // Three statements each for the person, the city and every denied text: 3 * (2 + 0) = 6, 3 *
    // (2 + 1) = 9 and 3 * (2 + 2) = 12.
    int minimumTrue;
    // Non-solution cities and names denied three times by true statements.
    int deniedThreeTimes;
};

// The last row pins down that a difficulty of -1 gives the same amounts as 0.
const DifficultyCase kDifficulties[] = {
    {0, 2, 6, 0},
    {1, 3, 9, 1},
    {2, 4, 12, 2},
    {-1, 2, 6, 0},
};

constexpr long kSeeds = 400;

} // namespace

TEST(CluedoLevelGenerator,
     EveryPuzzleFillsItsSlotsWithFiveDistinctWitnessesPerPointAndSolutionStandingThere) {
    for (const DifficultyCase& c : kDifficulties) {
        for (long seed = 0; seed < kSeeds; ++seed) {
            SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " seed " + std::to_string(seed));
            const auto puzzle = Make(c.difficulty, seed);
            ASSERT_EQ(puzzle->containers.size(), 5u);
            std::map<std::string, int> copies;
            for (const auto& [position, container] : puzzle->containers) {
                ASSERT_EQ(static_cast<int>(container.statements.size()), c.slotsPerPoint);
                std::set<std::string> here;
                for (const CluedoStatementData& slot : container.statements) {
                    ASSERT_TRUE(slot.name);
                    EXPECT_FALSE(slot.statement.empty());
                    EXPECT_FALSE(slot.asked || slot.identified);
                    // The insertion reports false when the name is already in the set, which
                    // catches a person placed twice at one point.
                    EXPECT_TRUE(here.insert(slot.name->name).second)
                        << slot.name->name << " twice at " << position;
                    ++copies[slot.name->name];
                }
            }
            // A person who was never placed has no entry in this map. The check still covers that
            // case: with 10 slots and exactly 2 copies per name, five different names must have
            // been used.
            for (const auto& [name, count] : copies) {
                EXPECT_EQ(count, c.slotsPerPoint) << name;
            }
            ASSERT_TRUE(puzzle->solutionName);
            EXPECT_TRUE(puzzle->GetContainer(puzzle->solutionPosition)->HasName(puzzle->solutionName.get()));
        }
    }
}

TEST(CluedoLevelGenerator, StatementProportionsFollowTheDifficulty) {
    for (const DifficultyCase& c : kDifficulties) {
        for (long seed = 0; seed < kSeeds; ++seed) {
            SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " seed " + std::to_string(seed));
            const auto puzzle = Make(c.difficulty, seed);
            const Candidate solution = Solution(*puzzle);
            const std::vector<std::string> statements = Statements(*puzzle);
            const std::vector<std::string> lies = Lies(*puzzle);
            const int slots = 5 * c.slotsPerPoint;
            ASSERT_EQ(static_cast<int>(statements.size()), slots);
            // The true statements are the slots that are not lies, for example 10 - 4 = 6 on easy.
            // It is a lower bound, because more than the planned ones may be true.
            EXPECT_GE(slots - static_cast<int>(lies.size()), c.minimumTrue);
            // The culprit and the culprit's city, three times each (at most one dropped when
            // more true statements were written than there are witnesses).
            EXPECT_GE(Count(statements, solution.person), c.difficulty == 1 ? 2 : 3);
            EXPECT_LE(Count(statements, solution.person), 3);
            EXPECT_GE(Count(statements, solution.city), c.difficulty == 1 ? 2 : 3);
            int denied = 0;
            // Going through a set visits each different text once, so a denial spoken by three
            // witnesses raises the counter by one and not by three.
            for (const std::string& text : std::set<std::string>(statements.begin(), statements.end())) {
                // Two copies are enough here, because on medium one true statement may be left out
                // and a denial planned three times can then be heard only twice. Denials heard
                // once are not counted.
                if (IsNegation(text) && HoldsFor(text, solution) && Count(statements, text) >= 2) {
                    ++denied;
                }
            }
            EXPECT_EQ(denied, c.deniedThreeTimes);
            for (const std::string& lie : lies) {
                // The uniqueness of lies is what lets a player trust anything heard twice; the
                // test of the repeated statements builds on it.
                EXPECT_EQ(Count(statements, lie), 1) << lie;
                // Easy lies are all positive; negated lies can only deny the culprit.
                if (IsNegation(lie)) {
                    EXPECT_TRUE(c.difficulty == 1 || c.difficulty == 2) << lie;
                }
            }
        }
    }
}

// Easy has no spare room: 10 slots minus 3 times the person and 3 times the city leave exactly 4
// lies.
TEST(CluedoLevelGenerator, EasyFiveNamesGiveSixTrueAndFourPositiveLies) {
    for (long seed = 0; seed < kSeeds; ++seed) {
        const auto puzzle = Make(0, seed);
        const Candidate solution = Solution(*puzzle);
        const std::vector<std::string> statements = Statements(*puzzle);
        EXPECT_EQ(Count(statements, solution.person), 3);
        EXPECT_EQ(Count(statements, solution.city), 3);
        const std::vector<std::string> lies = Lies(*puzzle);
        ASSERT_EQ(lies.size(), 4u) << "seed " << seed;
        for (const std::string& lie : lies) {
            EXPECT_FALSE(IsNegation(lie));
        }
    }
}

// What a child can rely on: every statement heard twice or more is true (a lie is only ever
// written once), and those statements leave exactly one person at one action point.
TEST(CluedoLevelGenerator, RepeatedStatementsPointToExactlyOneWitnessAtOneActionPoint) {
    for (const DifficultyCase& c : kDifficulties) {
        for (long seed = 0; seed < 4 * kSeeds; ++seed) {
            SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " seed " + std::to_string(seed));
            const auto puzzle = Make(c.difficulty, seed);
            const std::vector<std::string> statements = Statements(*puzzle);
            std::vector<std::string> repeated;
            for (const std::string& text : statements) {
                if (Count(statements, text) >= 2) {
                    // A text is added once per copy. The duplicates do no harm, since the filter
                    // below only asks whether all entries hold.
                    repeated.push_back(text);
                    EXPECT_TRUE(HoldsFor(text, Solution(*puzzle))) << text;
                }
            }
            // Solves the puzzle by elimination. If "Mia" and "Berlin" are the repeated texts, Mia
            // at Vienna fails on "Berlin" and Paul at Berlin fails on "Mia", so only Mia at Berlin
            // remains.
            std::vector<Candidate> consistent;
            for (const Candidate& candidate : Candidates(*puzzle)) {
                if (std::all_of(repeated.begin(), repeated.end(),
                                [&](const std::string& text) { return HoldsFor(text, candidate); })) {
                    consistent.push_back(candidate);
                }
            }
            ASSERT_EQ(consistent.size(), 1u);
            EXPECT_EQ(consistent[0].person, Solution(*puzzle).person);
            EXPECT_EQ(consistent[0].city, Solution(*puzzle).city);
        }
    }
}

TEST(CluedoLevelGenerator, FixedSolutionStandsAtItsActionPoint) {
    for (const DifficultyCase& c : kDifficulties) {
        for (long seed = 0; seed < 100; ++seed) {
            const auto puzzle = Make(c.difficulty, seed, "Mia", RailroadTriggerPositionB);
            ASSERT_EQ(puzzle->solutionName->name, "Mia");
            EXPECT_EQ(puzzle->solutionPosition, RailroadTriggerPositionB);
            // A fixed culprit is expected in the first slot of the point, which is stricter than
            // merely standing there.
            EXPECT_EQ(puzzle->GetContainer(RailroadTriggerPositionB)->statements[0].name->name, "Mia");
            const std::vector<std::string> statements = Statements(*puzzle);
            // Medium may write one true statement more than it has witnesses; one is then left out.
            const int least = c.difficulty == 1 ? 2 : 3;
            EXPECT_GE(Count(statements, "Mia"), least);
            EXPECT_GE(Count(statements, "Berlin"), least);
            for (const std::string& lie : Lies(*puzzle)) {
                EXPECT_NE(lie, "Berlin");
                EXPECT_NE(lie, "Mia");
            }
        }
    }
}

TEST(CluedoLevelGenerator, HalfGivenSolutionsAreCompletedByTheDraw) {
    struct Case {
        const char* name;
        RailroadTriggerPosition position;
        // Null means that the name is left to the draw, so only its existence and its place are
        // checked. In the same way, None as the expected position asks only for a value from A to
        // E.
        const char* expectedName;
        RailroadTriggerPosition expectedPosition;
    };
    const Case cases[] = {
        {"Ben", RailroadTriggerPositionNone, "Ben", RailroadTriggerPositionNone},
        {"", RailroadTriggerPositionD, nullptr, RailroadTriggerPositionD},
        // A name the level does not list fixes nobody; the position still holds.
        {"Nobody", RailroadTriggerPositionC, nullptr, RailroadTriggerPositionC},
        // A position outside A to E is dropped: both are drawn.
        {"", static_cast<RailroadTriggerPosition>(7), nullptr, RailroadTriggerPositionNone},
        {"Lena", static_cast<RailroadTriggerPosition>(-5), "Lena", RailroadTriggerPositionNone},
    };
    for (const Case& c : cases) {
        for (long seed = 0; seed < 50; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.position));
            const auto puzzle = Make(1, seed, c.name, c.position);
            ASSERT_TRUE(puzzle->solutionName);
            ASSERT_GE(puzzle->solutionPosition, RailroadTriggerPositionA);
            ASSERT_LE(puzzle->solutionPosition, RailroadTriggerPositionE);
            if (c.expectedName != nullptr) {
                EXPECT_EQ(puzzle->solutionName->name, c.expectedName);
            }
            if (c.expectedPosition != RailroadTriggerPositionNone) {
                EXPECT_EQ(puzzle->solutionPosition, c.expectedPosition);
            }
            EXPECT_TRUE(puzzle->GetContainer(puzzle->solutionPosition)->HasName(puzzle->solutionName.get()));
        }
    }
}

TEST(CluedoLevelGenerator, SameSeedSamePuzzleOtherSeedsOtherPuzzles) {
    for (const DifficultyCase& c : kDifficulties) {
        const auto first = Make(c.difficulty, 1234);
        EXPECT_TRUE(SamePuzzle(*first, *Make(c.difficulty, 1234)));
        int different = 0;
        for (long seed = 0; seed < 20; ++seed) {
            different += SamePuzzle(*first, *Make(c.difficulty, seed)) ? 0 : 1;
        }
        // Seeds 0 to 19 do not include 1234, so the puzzles should differ. Up to five equal ones
        // are tolerated, since different seeds are not promised to give different draws.
        EXPECT_GE(different, 15);
    }
}

TEST(CluedoLevelGenerator, OtherNameCountsNeitherHangNorSpeakThroughEmptySlots) {
    struct Case {
        CluedoLevelGenerator::NameList names;
        // The number of names that really play. Multiplied by the copies per person it gives the
        // occupied slots: two names with 2 copies each on easy occupy 4.
        int witnesses; // per difficulty's copies
        GameDifficulty difficulty;
    };
    const Case cases[] = {
        {Names({}), 0, 2},
        {Names({"Solo"}), 1, 2},
        {Names({"Paul", "Lena"}), 2, 0},
        {Names({"Paul", "Lena", "Max"}), 3, 1},
        // Names beyond five have no place: the first five play.
        {Names({"A1", "A2", "A3", "A4", "A5", "A6", "A7"}), 5, 2},
    };
    for (const Case& c : cases) {
        for (long seed = 0; seed < 30; ++seed) {
            SCOPED_TRACE(std::to_string(c.names.size()) + " names, seed " + std::to_string(seed));
            // The same name objects serve all 30 seeds of a case, so generation also has to cope
            // with names that already carry an index and a colour.
            const auto puzzle = Make(c.difficulty, seed, "", RailroadTriggerPositionNone, c.names);
            const int k = CluedoLevelGenerator::SamePersonsAccordingToDifficulty(c.difficulty);
            int occupied = 0;
            for (const auto& entry : puzzle->containers) {
                occupied += entry.second.OccupiedCount();
                for (const CluedoStatementData& slot : entry.second.statements) {
                    // Name and statement must be present or absent together: an empty slot says
                    // nothing, and a witness is never silent.
                    EXPECT_EQ(slot.name == nullptr, slot.statement.empty());
                }
            }
            EXPECT_EQ(occupied, c.witnesses * k);
            EXPECT_EQ(puzzle->solutionName != nullptr, c.witnesses > 0);
            // Without names there is nobody to accuse, so the remaining checks apply only when a
            // solution exists. With few names a repeated statement must still be true, but a
            // unique solution is not demanded here.
            if (puzzle->solutionName) {
                EXPECT_TRUE(
                    puzzle->GetContainer(puzzle->solutionPosition)->HasName(puzzle->solutionName.get()));
                for (const std::string& statement : Statements(*puzzle)) {
                    if (Count(Statements(*puzzle), statement) >= 2) {
                        EXPECT_TRUE(HoldsFor(statement, Solution(*puzzle))) << statement;
                    }
                }
            }
        }
    }
}

TEST(CluedoLevelGenerator, NamesAreColouredAndIndexedInListOrder) {
    CluedoLevelGenerator::NameList names = Names({"A1", "A2", "A3", "A4"});
    names.push_back(std::make_shared<CluedoNameData>("Station", true));
    names.push_back(std::make_shared<CluedoNameData>("Late", false));
    // Called only for its effect on the names. The list shares its objects with the generator, so
    // the index and colour can be read here after the puzzle itself is gone.
    Make(0, 3, "", RailroadTriggerPositionNone, names);
    const auto& colours = CluedoLevelGenerator::Colours();
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(names[i]->index, static_cast<int>(i));
        EXPECT_EQ(names[i]->colour, colours[i]);
        // The fifth entry is "Station", the only one created with the flag set, and that flag
        // selects the house picture.
        EXPECT_EQ(names[i]->GetImageName(), i == 4 ? "HouseIcon.png" : "UserIcon.png");
    }
    // The sixth name has no place in the puzzle and keeps its defaults.
    EXPECT_EQ(names[5]->index, -1);
    EXPECT_EQ(names[5]->colour, engine::Color3B::WHITE);
    EXPECT_EQ(colours[5], engine::Color3B(255, 255, 0));
    EXPECT_EQ(colours[6], engine::Color3B(166, 166, 166));
}

TEST(CluedoStatementContainer, OrderedListSortsByNameIndexWithEmptySlotsLast) {
    auto first = std::make_shared<CluedoNameData>("First", false);
    first->index = 0;
    auto third = std::make_shared<CluedoNameData>("Third", false);
    third->index = 2;
    CluedoStatementContainer container(3);
    // The first slot gets the higher index, the middle one stays empty and the last gets the lower
    // index, so returning the slots in their stored order would fail.
    container.statements[0].name = third;
    container.statements[2].name = first;
    const std::vector<CluedoStatementData> ordered = container.GetOrderedList();
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].name, first);
    EXPECT_EQ(ordered[1].name, third);
    EXPECT_FALSE(ordered[2].name);
    EXPECT_EQ(container.statements[0].name, third) << "the container keeps its own order";
}
