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
    {"CreateHeaderButton", 0, Role::Key}, // the header buttons' captions
    {"Page", 0, Role::Key},               // a tutorial page's caption and text
    {"Page", 1, Role::Key},
    {"kExplanations", 1, Role::KeyTable}, // explanations: caption and text
    {"kExplanations", 2, Role::KeyTable},
    {"valuationWithoutBackground", 1, Role::KeyTable},
    {"valuationWithoutBackground", 2, Role::KeyTable},
    {"captions", -1, Role::KeyTable}, // the games' captions by state type
    {"sheets", 1, Role::KeyTable},    // the crafting sheets' names
    // The menus' button rows: caption first.
    {"kHomeButtons", 0, Role::KeyTable},
    {"kModeButtons", 0, Role::KeyTable},
    {"kDifficultyButtons", 0, Role::KeyTable},
    {"kLengthButtons", 0, Role::KeyTable},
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
// number; the piece is not a name, the names it makes are listed here and checked instead.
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

// The task screen's arrows of each layout, from one station to the next, with one suffix.
std::vector<std::string> arrowPictures(const std::string& suffix) {
    std::vector<std::string> names;
    for (int layout = 0; layout < 4; ++layout) {
        const int stations = layout < 2 ? 3 : 5;
        for (int from = 0; from < stations; ++from)
            for (int to = 0; to < stations; ++to)
                names.push_back(std::to_string(layout) + "_arrow_" + std::to_string(from) + "_" +
                                std::to_string(to) + suffix);
    }
    return names;
}

std::vector<std::string> obstaclePictures() {
    std::vector<std::string> names;
    for (int position = 0; position < 5; ++position)
        names.push_back("railroad_layout_with_icons_2_obstacle_" + std::to_string(position) + ".png");
    return names;
}

const std::vector<BuiltName>& builtNames() {
    static const std::vector<BuiltName> names = {
        // The track layout of a line, by its layout number 0 to 3, in colour and black and white.
        {"content/StoryData.cpp", ".png", layoutPictures(".png")},
        {"content/StoryData.cpp", "_sw.png", layoutPictures("_sw.png")},
        // The task screen's arrows by layout, stations and direction, and its obstacle overlay.
        {"driving/scenes/TaskScene.cpp", "_r.png", arrowPictures("_r.png")},
        {"driving/scenes/TaskScene.cpp", "_f.png", arrowPictures("_f.png")},
        {"driving/scenes/TaskScene.cpp", ".png", obstaclePictures()},
        // A new profile photo's file in the writable folder: the player's, not content.
        {"players/Menu_CreateNewProfile.cpp", ".jpg", {}},
    };
    return names;
}

struct CodeName {
    std::string text;
    std::string where;
};

struct CodeScan {
    // What the code names, whole or built from the pieces above, by kind.
    std::vector<CodeName> pictures;
    std::vector<CodeName> sounds;
    std::vector<CodeName> keys;
    // The pieces of built names, and the files that complete "btn_..." stems to button looks.
    std::vector<CodeName> pieces;
    std::set<std::string> buttonLookFiles;
    size_t files = 0;
};

bool endsWith(const std::string& text, const char* ending) {
    const std::string tail(ending);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A name by its ending: sounds and pictures are files, anything else a text key.
void addNamed(CodeScan& scan, const std::string& text, const std::string& where) {
    if (endsWith(text, ".mp3"))
        scan.sounds.push_back({text, where});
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
    const SourceScanner scanner({".png", ".jpg", ".mp3"}, kRules);
    const fs::path root = RAILPLAY_SOURCE_DIR;
    CodeScan scan;
    for (const fs::path& source : gameSources(root)) {
        const std::string file = source.lexically_relative(root).generic_string();
        const SourceScanner::Result result = scanner.scan(readFile(source));
        auto at = [&file](const SourceScanner::Found& found) {
            return file + ":" + std::to_string(found.line);
        };
        for (const auto& found : result.names)
            addNamed(scan, found.text, at(found));
        for (const auto& found : result.keys)
            scan.keys.push_back({found.text, at(found)});
        for (const auto& found : result.fragments)
            scan.pieces.push_back({found.text, at(found)});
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

class CodeNamesCheck : public ContentCheckTest {
protected:
    static const CodeScan& scan() {
        static const CodeScan result = scanGameSources();
        return result;
    }

    static std::vector<std::string>
    missing(const std::vector<CodeName>& names,
            const std::function<std::vector<std::string>(const std::string&)>& lookUp) {
        std::vector<std::string> problems;
        for (const CodeName& named : names)
            if (const auto gaps = lookUp(named.text); !gaps.empty())
                problems.push_back(named.where + ": \"" + named.text + "\" missing in " + joinedWords(gaps));
        return problems;
    }
};

TEST_F(CodeNamesCheck, ScanCoversTheGameSources) {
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

TEST_F(CodeNamesCheck, EveryKeyTheCodeNamesHasATextInEveryLanguage) {
    const auto problems =
        missing(scan().keys, [this](const std::string& key) { return content().languagesWithoutText(key); });
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts missing:" << listed(problems);
}

TEST_F(CodeNamesCheck, EveryNameBuiltAtRunTimeIsListedWithTheNamesItMakes) {
    std::vector<std::string> unlisted;
    for (const CodeName& piece : scan().pieces) {
        const std::string file = piece.where.substr(0, piece.where.rfind(':'));
        if (std::find(std::begin(kButtonLookEndings), std::end(kButtonLookEndings), piece.text) !=
            std::end(kButtonLookEndings)) {
            if (scan().buttonLookFiles.count(file) == 0)
                unlisted.push_back(piece.where + ": \"" + piece.text +
                                   "\" completes no \"btn_...\" stem of its file");
            continue;
        }
        const bool listedPiece =
            std::any_of(builtNames().begin(), builtNames().end(), [&](const BuiltName& built) {
                return file == built.file && piece.text == built.piece;
            });
        if (!listedPiece)
            unlisted.push_back(piece.where + ": \"" + piece.text + "\"");
    }
    EXPECT_TRUE(unlisted.empty())
        << "names or keys built from these pieces are checked by nobody; list the names "
           "they make in builtNames():"
        << listed(unlisted);
    // An entry whose piece has left the code would keep checking names nothing uses.
    for (const BuiltName& built : builtNames())
        EXPECT_TRUE(std::any_of(scan().pieces.begin(), scan().pieces.end(),
                                [&](const CodeName& piece) {
                                    return piece.text == built.piece &&
                                           piece.where.rfind(std::string(built.file) + ":", 0) == 0;
                                }))
            << built.file << " no longer builds names from \"" << built.piece << "\"";
}

} // namespace
