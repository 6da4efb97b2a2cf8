/*
 * Works out the size of a memory game: the number of pairs from the length, and each player's
 * turns from difficulty, length and number of players. The task scene calls lead to
 * InitStateDataAccordingToDifficultyAndLength, which stores both results for the driving scene to
 * read. One or two players get turns in proportion to the pairs, while larger groups use fixed
 * tables.
 */
#include "games/park/memory/DrivingMemoryStateData.h"

#include "app/state/GOD.h"

#include <array>

namespace {

// Turns per player for three and for four or more players: rows easy, medium, hard; columns short,
// medium, long. Fewer players take their turns from the number of pairs instead.
constexpr std::array<std::array<int, 3>, 3> kThreePlayers = {{{10, 17, 27}, {7, 13, 22}, {5, 10, 17}}};
// Also used for more than four players.
constexpr std::array<std::array<int, 3>, 3> kFourPlayers = {{{7, 13, 20}, {5, 10, 16}, {4, 8, 13}}};

// Guards the table indexes: an unset value of -1 must not reach them.
bool IsKnown(int value) {
    return value >= 0 && value <= 2;
}

} // namespace

// Only the length is added to what the base reads; pairs and turns are worked out later from
// length and difficulty.
void DrivingMemoryStateData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    StateData::SerializeChildNode(name, child);
    if (name == "length") {
        length = StringToInt(ElementText(child));
    }
}

int DrivingMemoryStateData::GetNumberOfPairsAccordingToGameLength(GameLength length) {
    switch (length) {
    case 0:
        return 7;
    case 1:
        return 10;
    case 2:
        return 13;
    default:
        return 1;
    }
}

// Three players on medium and long get 22 turns from the table. One player on medium and short
// gets 3 * 7 = 21; two players get 21 / 2 = 10 each, the half being dropped. An unknown difficulty
// gives 0 turns.
int DrivingMemoryStateData::GetLivesForPlayers(int players, GameDifficulty difficulty, GameLength length) {
    if (players >= 3) {
        if (!IsKnown(difficulty) || !IsKnown(length)) {
            return 0;
        }
        const auto& table = players == 3 ? kThreePlayers : kFourPlayers;
        return table[static_cast<std::size_t>(difficulty)][static_cast<std::size_t>(length)];
    }
    const int pairs = GetNumberOfPairsAccordingToGameLength(length);
    int single = 0;
    switch (difficulty) {
    case 0:
        single = 4 * pairs;
        break;
    case 1:
        single = 3 * pairs;
        break;
    case 2:
        single = 2 * pairs;
        break;
    default:
        return 0;
    }
    return players == 2 ? single / 2 : single;
}

int DrivingMemoryStateData::GetLivesAccordingToDifficultyAndLength(GameDifficulty difficulty,
                                                                   GameLength length) {
    return GetLivesForPlayers(GOD::Instance()->PlayerCount(), difficulty, length);
}

void DrivingMemoryStateData::InitStateDataAccordingToDifficultyAndLength(GameDifficulty difficulty,
                                                                         GameLength gameLength) {
    pairs = GetNumberOfPairsAccordingToGameLength(gameLength);
    turns = GetLivesAccordingToDifficultyAndLength(difficulty, gameLength);
}

void DrivingMemoryStateData::GenerateInTaskScene(GameDifficulty difficulty, GameLength gameLength) {
    InitStateDataAccordingToDifficultyAndLength(difficulty, gameLength);
}

void DrivingMemoryStateData::GenerateForTaskScene(GameDifficulty gameDifficulty, GameLength gameLength) {
    // Both values must be preset; if either is -1, the game's choice replaces the two together.
    if (difficulty != -1 && length != -1) {
        GenerateInTaskScene(difficulty, length);
    } else {
        GenerateInTaskScene(gameDifficulty, gameLength);
    }
}

std::string DrivingMemoryStateData::GetTaskBackgroundImageName() const {
    const GameLength chosen = length != -1 ? length : GOD::Instance()->GetLength();
    // Layouts exist for the three lengths only; any other shows the story's plain layout.
    if (!IsKnown(chosen)) {
        return {};
    }
    // The file name carries the number of cards, not pairs: the long game with 13 pairs uses the
    // layout ending in 26.
    return "railroad_layout_2_with_cards_" +
           std::to_string(2 * GetNumberOfPairsAccordingToGameLength(chosen)) + ".png";
}
