#include "content/Localization.h"
#include "content/explanations/ExplanationDataProvider.h"
#include "driving/results/DrivingLostScene.h"
#include "tests/contentcheck/ContentCheckTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The narration lines by their clip's file name: what each clip says, as keys with their values.
std::map<std::string, std::string> narrationLines() {
    std::ifstream in(std::string(RAILPLAY_SOURCE_DIR) + "/assets/narration/narration.txt");
    std::map<std::string, std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find(" = ");
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        const std::string path = line.substr(0, equals);
        lines[path.substr(path.rfind('/') + 1)] = line.substr(equals + 3);
    }
    return lines;
}

// The texts a narration line says, each in the current language with its values filled in.
std::vector<std::string> spokenTexts(const std::string& line) {
    std::vector<std::string> texts;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const size_t open = word.find('(');
        std::vector<std::string> values;
        if (open != std::string::npos) {
            std::istringstream list(word.substr(open + 1, word.size() - open - 2));
            for (std::string value; std::getline(list, value, ',');)
                values.push_back(value);
        }
        texts.push_back(Localization::Instance()->LocalizeFormat(word.substr(0, open), values));
    }
    return texts;
}

// The reasons the game's drives give for a lost round, as the keys of their texts.
std::set<std::string> lostReasonKeys() {
    const std::regex call(R"re(LostGame\((?:Localization::Instance\(\)->Localize|L)\("([^"]+)"\)\))re");
    std::set<std::string> keys;
    for (const char* folder : {"driving", "games"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(RAILPLAY_SOURCE_DIR) + "/" + folder)) {
            if (entry.path().extension() != ".cpp")
                continue;
            std::ifstream in(entry.path());
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator found(source.begin(), source.end(), call), end; found != end; ++found)
                keys.insert((*found)[1]);
        }
    return keys;
}

using SpokenTextsCheck = ContentCheckTest;

// A reason a drive gives that no clip speaks would leave the child with "Oh no!" and no why.
TEST_F(SpokenTextsCheck, EveryReasonADriveIsLostForIsSpokenWithTheLostMessage) {
    const auto keys = lostReasonKeys();
    EXPECT_GE(keys.size(), 8u) << "the drives' reasons were not found";
    std::vector<std::string> problems;
    for (const std::string& key : keys) {
        const std::string clip =
            DrivingLostScene::SpokenClipForReason(Localization::Instance()->Localize(key));
        if (clip == DrivingLostScene::kLostClip)
            problems.push_back(key + ": no clip (list it in DrivingLostScene's spoken reasons)");
        else if (const auto gaps = content().languagesWithoutSound(clip); !gaps.empty())
            problems.push_back(key + ": " + clip + " missing in " + joinedWords(gaps));
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " reasons not spoken:" << listed(problems);
}

// The explanation screen speaks the clip of what it shows; the clips are listed by hand beside the
// table of explanations, so a changed caption or text key must not leave its clip saying the old one.
TEST_F(SpokenTextsCheck, EveryExplanationIsSpokenAsItIsShownAtEveryDifficulty) {
    const auto lines = narrationLines();
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> problems;
    const ExplanationDataProvider* provider = ExplanationDataProvider::Instance();
    for (const auto& explanation : provider->GetExplanations()) {
        if (provider->GetDataForExplanationType(explanation->type) != explanation.get())
            continue; // a second row of a number is never shown
        for (GameDifficulty difficulty = -1; difficulty <= 2; ++difficulty) {
            const std::string clip = explanation->GetNarrationAccordingToDifficulty(difficulty);
            const std::string where = "explanation " + std::to_string(explanation->type) + " at difficulty " +
                                      std::to_string(difficulty);
            if (const auto gaps = content().languagesWithoutSound(clip); !gaps.empty())
                problems.push_back(where + ": " + clip + " missing in " + joinedWords(gaps));
            const auto line = lines.find(clip);
            const std::vector<std::string> shown{explanation->caption,
                                                 explanation->GetLocaDataAccordingToDifficulty(difficulty)};
            if (line == lines.end())
                problems.push_back(where + ": no narration line for " + clip);
            else if (spokenTexts(line->second) != shown)
                problems.push_back(where + ": " + clip + " says \"" + line->second + "\", not what shows");
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size()
                                  << " explanations not spoken as shown:" << listed(problems);
}

} // namespace
