#include "content/Localization.h"
#include "content/LocalizationNodeData.h"
#include "tests/contentcheck/ContentCheckTest.h"
#include "tests/contentcheck/SourceScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Role = SourceScanner::Role;

// The game's own folders; the engine, the simulated station, the tools and the tests name no content.
const char* const kGameFolders[] = {"app",       "content", "link",    "menus",   "driving",
                                    "animation", "games",   "players", "download"};

// The calls and tables through which the code hands a literal to the text table.
const std::vector<SourceScanner::CallRule> kRules = {
    {"Localize", 0, Role::Key},
    {"L", 0, Role::Key},                  // the scenes' short form of Localize
    {"LocalizeFormat", 0, Role::Key},     // a pattern filled with values
    {"CreateHeaderButton", 0, Role::Key}, // the header buttons' captions
    {"OfferRetry", 0, Role::Key},         // the download screen's hints
    {"AnswerButton", 0, Role::Key},       // the balancing self-check's yes and no
    {"Page", 0, Role::Key},               // a tutorial page's caption and text
    {"Page", 1, Role::Key},
    {"kExplanations", 1, Role::KeyTable}, // explanations: caption and text
    {"kExplanations", 2, Role::KeyTable},
    {"valuationWithoutBackground", 1, Role::KeyTable},
    {"valuationWithoutBackground", 2, Role::KeyTable},
    {"captionKey", 0, Role::KeyField}, // the games' captions in their state-type rows
    {"sheets", 1, Role::KeyTable},     // the crafting sheets' names
    // The menus' button rows: caption first.
    {"kHomeButtons", 0, Role::KeyTable},
    {"kModeButtons", 0, Role::KeyTable},
    {"kDifficultyButtons", 0, Role::KeyTable},
    {"kLengthButtons", 0, Role::KeyTable},
    {"caption", 0, Role::KeyField}, // a menu button look's caption
    // The animation scene's bar buttons: label first.
    {"kMenuButton", 0, Role::KeyTable},
    {"kSkipButton", 0, Role::KeyTable},
    {"kReplayButton", 0, Role::KeyTable},
    {"kSpokenReasons", 0, Role::KeyTable}, // the lost screen's reasons, each with its clip
};

// The text look-ups whose keys the code takes from a variable, and where those keys are checked.
struct IndirectLookup {
    const char* file;
    const char* call;
};

const IndirectLookup kIndirectLookups[] = {
    // The look-up itself.
    {"content/Localization.h", "Localize(std::string key)"},
    {"content/Localization.cpp", "Localize(std::string key)"},
    // Keys of the loaded line records: checked with the line files.
    {"animation/ButtonAnimationHandler.cpp", "Localize(m_action->locaText)"},
    {"animation/TextAnimationHandler.cpp", "Localize(m_action->locaText)"},
    {"menus/frame/Menu_BaseScene.cpp", "Localize(key)"}, // stations' names, and the header buttons' rule
    {"games/detective/deduction/DrivingCluedoScene.cpp", "Localize(point->locaName)"}, // stations' names
    {"games/detective/deduction/NoteLocationView.cpp", "Localize(m_point->locaName)"},
    {"games/detective/shell/DrivingShellCondition.cpp", "Localize(point->locaName)"},
    // The L helpers of the scenes: their literal arguments are checked through the L rule.
    {"driving/results/DrivingPractice_TryItAgain.cpp", "Localize(key)"},
    {"driving/results/DrivingPractice_ValuationScreen.cpp", "Localize(key)"},
    {"driving/flow/TaskScene.cpp", "Localize(key)"},
    {"games/detective/bag/DrivingBagScene.cpp", "Localize(key)"},
    {"games/detective/labyrinth/DrivingLabyrinthCondition.cpp", "Localize(key)"},
    {"games/detective/labyrinth/DrivingLabyrinth_ValuationScreen.cpp", "Localize(key)"},
    // The chase names the city the thief fled to by its station's name: checked with the line files.
    {"games/detective/labyrinth/DrivingLabyrinthCondition.cpp", "Localize(point->locaName)"},
    {"menus/parents/Menu_ParentsCornerScene.cpp", "Localize(key)"},
    {"driving/results/DrivingLostScene.cpp", "Localize(spoken.key)"}, // checked through kSpokenReasons
    {"download/DownloadCommonScene.cpp", "Localize(hintKey)"},        // checked through the OfferRetry rule
    // A pack's info from the server's download list: localised only when the table has that key.
    {"download/DownloadCommonScene.cpp", "Localize(pack->info)"},
    {"games/park/reaction/DrivingReaction_ValuationScreen.cpp", "Localize(key)"},
    {"games/park/memory/DrivingMemoryCondition.cpp", "Localize(key)"},
    {"games/park/passenger/MapViewController.cpp", "Localize(point->locaName)"}, // stations' names
    // A pattern's text: its keys are checked through the LocalizeFormat rule.
    {"content/Localization.cpp", "Localize(key)"},
    {"games/detective/deduction/CluedoStationViewController.cpp", "Localize(key)"},
    {"games/detective/shell/DrivingShellCondition.cpp", "Localize(key)"},
    {"games/detective/shell/DrivingShellGame_ValuationScreen.cpp", "Localize(key)"},
    {"driving/balancing/BalancingSelfCheckCondition.cpp", "Localize(key)"},
    {"driving/practice/DrivingPracticeStateData.cpp", "Localize(key)"},
    {"players/highscores/HighscoreTableView.cpp", "Localize(key)"},
    // A game line's own caption key: checked with the line files.
    {"players/highscores/HighscoreTableView.cpp", "Localize(line.storyButtonNameLoca)"},
    // Keys of the tables and fields in kRules.
    {"animation/AnimationScene.cpp", "Localize(button.labelKey)"},
    {"content/StateData.cpp", "Localize(row->captionKey)"},
    {"content/explanations/ExplanationDataProvider.cpp", "Localize(row.caption)"},
    {"content/explanations/ExplanationDataProvider.cpp", "Localize(row.text)"},
    {"content/explanations/TutorialDataProvider.cpp", "Localize(page.caption)"},
    {"content/explanations/TutorialDataProvider.cpp", "Localize(page.text)"},
    {"menus/MenuFlowSupport.cpp", "Localize(look.caption)"},
    {"menus/Menu_ChooseLengthScene.cpp", "Localize(button.caption)"},
    {"menus/Menu_CraftSelectionScene.cpp", "Localize(sheet.nameKey)"},
    {"menus/Menu_CraftSelectionScene.cpp", "Localize(sheets[index]->nameKey)"},
    // A scenario script's own word, for test runs: no content.
    {"app/launch/DrivingScenarioCommands.cpp", "Localize(line.words[2])"},
};

// A button's two looks are its stem with these endings; the stems are the "btn_..." literals of the
// file that completes them.
const char* const kButtonLookEndings[] = {"_normal.png", "_selected.png"};

bool isButtonStem(const std::string& text) {
    return text.rfind("btn_", 0) == 0 &&
           text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
               std::string::npos;
}

// Other names (pictures, sounds or keys) the code builds on purpose from a literal piece and a
// number; the piece is not a name, the names it makes are listed here and checked instead. A piece
// may also be a whole literal that the code joins through a variable.
struct BuiltName {
    const char* file;
    const char* piece;
    std::vector<std::string> names;
};

std::vector<std::string> layoutPictures(const std::string& ending) {
    std::vector<std::string> names;
    for (int layout = 0; layout < 4; ++layout)
        names.push_back("railroad_layout_with_icons_" + std::to_string(layout) + ending);
    return names;
}

// The arrows of a task, "<layout>_arrow_<from>_<to><ending>", on the three- and five-station layouts.
std::vector<std::string> arrowPictures(const std::string& ending) {
    const int stations[] = {3, 3, 5, 5};
    std::vector<std::string> names;
    for (int layout = 0; layout < 4; ++layout)
        for (int from = 0; from < stations[layout]; ++from)
            for (int to = 0; to < stations[layout]; ++to)
                names.push_back(std::to_string(layout) + "_arrow_" + std::to_string(from) + "_" +
                                std::to_string(to) + ending);
    return names;
}

std::vector<std::string> obstaclePictures() {
    std::vector<std::string> names;
    for (int station = 0; station < 5; ++station)
        names.push_back("railroad_layout_with_icons_2_obstacle_" + std::to_string(station) + ".png");
    return names;
}

// The reaction game's spoken prompts: a prefix and a number from 0 below the set's size.
std::vector<std::string> reactionPrompts() {
    const std::pair<const char*, int> sets[] = {
        {"p_eingang1.", 2},   {"p_raketenk1.", 2}, {"p_riesenr1.", 2},  {"p_stop1.", 4},
        {"m_stop1.", 3},      {"p_hoechstg1.", 3}, {"m_hoechstg1.", 3}, {"p_sschalter1.", 4},
        {"m_sschalter1.", 4}, {"p_weiter1.", 3},   {"m_weiter1.", 3}};
    std::vector<std::string> names;
    for (const auto& [prefix, count] : sets)
        for (int k = 0; k < count; ++k)
            names.push_back(prefix + std::to_string(k) + ".mp3");
    return names;
}

// The explanations' spoken clips by their number; the shell game's rules name its packages, so they
// are spoken for each difficulty.
std::vector<std::string> explanationClips() {
    std::vector<std::string> names;
    for (int type = 1; type <= 29; ++type)
        if (type != 18)
            names.push_back("explanation_" + std::to_string(type) + ".mp3");
    for (int difficulty = 0; difficulty <= 2; ++difficulty)
        names.push_back("explanation_18_" + std::to_string(difficulty) + ".mp3");
    return names;
}

// The chase's mazes: twenty of each size.
std::vector<std::string> mazePictures() {
    std::vector<std::string> names;
    for (const char* size : {"easy", "medium", "hard"})
        for (int number = 0; number < 20; ++number)
            names.push_back(std::string("DS3Labyrinth_") + size + "_" + std::to_string(number) + ".png");
    return names;
}

const std::vector<BuiltName>& builtNames() {
    static const std::vector<BuiltName> names = {
        // The track layout of a line, by its layout number 0 to 3, in colour and black and white.
        {"content/StoryData.cpp", ".png", layoutPictures(".png")},
        {"content/StoryData.cpp", "_sw.png", layoutPictures("_sw.png")},
        // A task's route and the obstacle on the five-station park layout.
        {"driving/flow/TaskScene.cpp", "_r.png", arrowPictures("_r.png")},
        {"driving/flow/TaskScene.cpp", "_f.png", arrowPictures("_f.png")},
        {"driving/flow/TaskScene.cpp", ".png", obstaclePictures()},
        // The memory cards' layouts, by the number of cards.
        {"games/park/memory/DrivingMemoryStateData.cpp",
         ".png",
         {"railroad_layout_2_with_cards_14.png", "railroad_layout_2_with_cards_20.png",
          "railroad_layout_2_with_cards_26.png"}},
        // The obstacle on the passenger map, at station A to E.
        {"games/park/passenger/MapViewController.cpp",
         ".png",
         {"railroad_layout_2_obstacle_0.png", "railroad_layout_2_obstacle_1.png",
          "railroad_layout_2_obstacle_2.png", "railroad_layout_2_obstacle_3.png",
          "railroad_layout_2_obstacle_4.png"}},
        // The bags of the bag code game, by the colours of its bag sets.
        {"games/detective/bag/BagData.h",
         ".png",
         {"bag_red.png", "bag_blue.png", "bag_yellow.png", "bag_green.png", "bag_lila.png"}},
        // The chase's mazes: twenty of each size.
        {"games/detective/labyrinth/LabyrinthViewController.cpp", ".png", mazePictures()},
        // A level button's caption: the localised word for a scene and the level's number.
        {"menus/Menu_LevelDetailSelectionScene.cpp", " ", {}},
        // A new profile photo's file in the writable folder: the player's, not content.
        {"players/Menu_CreateNewProfile.cpp", ".jpg", {}},
        // The spoken explanations, and the memory game's spoken task for the pairs of each game length.
        {"content/explanations/ExplanationData.cpp", ".mp3", explanationClips()},
        {"games/park/memory/MemoryGame.cpp",
         ".mp3",
         {"memory_explanation_7.mp3", "memory_explanation_10.mp3", "memory_explanation_13.mp3"}},
        // The reaction game's prompts, one of a numbered set.
        {"games/park/reaction/DrivingReactionCondition.cpp", ".mp3", reactionPrompts()},
        // A photographed balancing task's file in the writable folder: the player's, not content.
        {"players/balancing/Menu_BalancingTaskSelection.cpp", ".png", {}},
        // A tour's screenshot, named after the screen it shows: written, not content.
        {"app/launch/Tour.cpp", ".png", {}},
    };
    return names;
}

bool isListedPiece(const std::string& file, const std::string& piece) {
    return std::any_of(builtNames().begin(), builtNames().end(),
                       [&](const BuiltName& built) { return file == built.file && piece == built.piece; });
}

struct CodeScan {
    // What the code names, whole or built from the pieces above, by kind.
    std::vector<NamedAt> pictures;
    std::vector<NamedAt> sounds;
    std::vector<NamedAt> fonts;
    std::vector<NamedAt> keys;
    // The pieces of built names, and the files that complete "btn_..." stems to button looks.
    std::vector<NamedAt> pieces;
    std::set<std::string> buttonLookFiles;
    // Look-ups whose keys the code takes from elsewhere.
    std::vector<NamedAt> lookups;
    // Keys the code joins straight to the text that follows.
    std::vector<NamedAt> joinedBeforeText;
    size_t files = 0;
};

bool endsWith(const std::string& text, const char* ending) {
    const std::string tail(ending);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A name by its ending: sounds, fonts and pictures are files, anything else a text key.
void addNamed(CodeScan& scan, const std::string& text, const std::string& where) {
    if (endsWith(text, ".mp3"))
        scan.sounds.push_back({text, where});
    else if (endsWith(text, ".ttf"))
        scan.fonts.push_back({text, where});
    else if (endsWith(text, ".png") || endsWith(text, ".jpg"))
        scan.pictures.push_back({text, where});
    else
        scan.keys.push_back({text, where});
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> gameSources(const fs::path& root) {
    std::vector<fs::path> sources;
    for (const char* folder : kGameFolders) {
        std::error_code error;
        if (!fs::is_directory(root / folder, error))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() &&
                (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

CodeScan scanGameSources() {
    const SourceScanner scanner({".png", ".jpg", ".mp3", ".ttf"}, kRules);
    const fs::path root = RAILPLAY_SOURCE_DIR;
    CodeScan scan;
    for (const fs::path& source : gameSources(root)) {
        const std::string file = source.lexically_relative(root).generic_string();
        const SourceScanner::Result result = scanner.scan(readFile(source));
        auto at = [&file](const SourceScanner::Found& found) {
            return file + ":" + std::to_string(found.line);
        };
        for (const auto& found : result.names) {
            if (isListedPiece(file, found.text))
                scan.pieces.push_back({found.text, at(found)});
            else
                addNamed(scan, found.text, at(found));
        }
        for (const auto& found : result.keys)
            scan.keys.push_back({found.text, at(found)});
        for (const auto& found : result.fragments)
            scan.pieces.push_back({found.text, at(found)});
        for (const auto& found : result.lookups)
            scan.lookups.push_back({found.text, at(found)});
        for (const auto& found : result.joinedBeforeText)
            scan.joinedBeforeText.push_back({found.text, at(found)});
        for (const char* ending : kButtonLookEndings) {
            const bool completes =
                std::any_of(result.fragments.begin(), result.fragments.end(),
                            [ending](const SourceScanner::Found& f) { return f.text == ending; });
            for (const auto& literal : result.literals)
                if (completes && isButtonStem(literal.text)) {
                    addNamed(scan, literal.text + ending, at(literal) + " (a button look)");
                    scan.buttonLookFiles.insert(file);
                }
        }
        ++scan.files;
    }
    for (const BuiltName& built : builtNames())
        for (const auto& name : built.names)
            addNamed(scan, name, std::string(built.file) + " (built from \"" + built.piece + "\")");
    return scan;
}

const CodeScan& scan() {
    static const CodeScan result = scanGameSources();
    return result;
}

using CodeNamesCheck = ContentCheckTest;

TEST(CodeScan, CoversTheGameSources) {
    // A wrong source root would let every check below pass on nothing.
    EXPECT_GT(scan().files, 50u);
    EXPECT_GT(scan().pictures.size(), 100u);
    EXPECT_GT(scan().sounds.size(), 5u);
    EXPECT_GT(scan().keys.size(), 50u);
}

TEST_F(CodeNamesCheck, EveryPictureTheCodeNamesIsInEveryResourceSet) {
    const auto problems = missing(
        scan().pictures, [this](const std::string& name) { return content().setsWithoutPicture(name); });
    EXPECT_TRUE(problems.empty()) << problems.size() << " pictures not generated:" << listed(problems);
}

TEST_F(CodeNamesCheck, EverySoundTheCodeNamesIsInEveryLanguage) {
    const auto problems = missing(
        scan().sounds, [this](const std::string& name) { return content().languagesWithoutSound(name); });
    EXPECT_TRUE(problems.empty()) << problems.size() << " sounds not generated:" << listed(problems);
}

TEST_F(CodeNamesCheck, EveryFontTheCodeNamesIsPackaged) {
    EXPECT_FALSE(scan().fonts.empty());
    // Fonts are found the way pictures are, from the content root or a picture folder.
    const auto problems =
        missing(scan().fonts, [this](const std::string& name) { return content().setsWithoutPicture(name); });
    EXPECT_TRUE(problems.empty()) << problems.size() << " fonts not packaged:" << listed(problems);
}

TEST_F(CodeNamesCheck, EveryKeyTheCodeNamesHasATextInEveryLanguage) {
    const auto problems =
        missing(scan().keys, [this](const std::string& key) { return content().languagesWithoutText(key); });
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts missing:" << listed(problems);
}

TEST_F(CodeNamesCheck, EveryTextJoinedToTheNextEndsInABlankWhereWordsHaveBlanks) {
    std::vector<std::string> problems;
    for (const NamedAt& joined : scan().joinedBeforeText) {
        const LocalizationNodeData* entry = Localization::Instance()->GetEntry(joined.name);
        if (entry == nullptr)
            continue; // reported as a missing text
        for (const auto& [language, text] : entry->values) {
            // Chinese writes no blanks between words.
            if (language.rfind("zh", 0) == 0 || text.empty())
                continue;
            if (text.back() != ' ' && text.back() != '\n')
                problems.push_back(joined.where + ": " + joined.name + " in " + language + " \"" + text +
                                   "\"");
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size()
                                  << " texts run into what the code joins to them (end them in a blank, "
                                     "in double quotes):"
                                  << listed(problems);
}

TEST(CodeScan, EveryNameBuiltAtRunTimeIsListedWithTheNamesItMakes) {
    std::vector<std::string> unlisted;
    for (const NamedAt& piece : scan().pieces) {
        const std::string file = piece.where.substr(0, piece.where.rfind(':'));
        if (std::find(std::begin(kButtonLookEndings), std::end(kButtonLookEndings), piece.name) !=
            std::end(kButtonLookEndings)) {
            if (scan().buttonLookFiles.count(file) == 0)
                unlisted.push_back(piece.where + ": \"" + piece.name +
                                   "\" completes no \"btn_...\" stem of its file");
            continue;
        }
        if (!isListedPiece(file, piece.name))
            unlisted.push_back(piece.where + ": \"" + piece.name + "\"");
    }
    EXPECT_TRUE(unlisted.empty())
        << "names or keys built from these pieces are checked by nobody; list the names "
           "they make in builtNames():"
        << listed(unlisted);
    // An entry whose piece has left the code would keep checking names nothing uses. Entries may
    // come before their file does, as the folders' work lands in any order.
    for (const BuiltName& built : builtNames())
        EXPECT_TRUE(!fs::exists(fs::path(RAILPLAY_SOURCE_DIR) / built.file) ||
                    std::any_of(scan().pieces.begin(), scan().pieces.end(),
                                [&](const NamedAt& piece) {
                                    return piece.name == built.piece &&
                                           piece.where.rfind(std::string(built.file) + ":", 0) == 0;
                                }))
            << built.file << " no longer builds names from \"" << built.piece << "\"";
}

} // namespace

TEST(CodeScan, EveryLookUpOfAKeyFromAVariableIsListedWithWhereItsKeysAreChecked) {
    std::vector<std::string> unlisted;
    for (const NamedAt& lookup : scan().lookups) {
        if (lookup.name.rfind("Localize(", 0) != 0)
            continue;
        const std::string file = lookup.where.substr(0, lookup.where.rfind(':'));
        const bool known = std::any_of(
            std::begin(kIndirectLookups), std::end(kIndirectLookups),
            [&](const IndirectLookup& listed) { return file == listed.file && lookup.name == listed.call; });
        if (!known)
            unlisted.push_back(lookup.where + ": " + lookup.name);
    }
    EXPECT_TRUE(unlisted.empty())
        << "these look-ups take keys nobody checks; add a rule to kRules for where the keys "
           "are written, then list the look-up in kIndirectLookups:"
        << listed(unlisted);
}
