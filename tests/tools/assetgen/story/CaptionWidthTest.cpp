/*
 * Measures each animation caption in each language with the real fonts and fails when a line is
 * wider than the screen allows. The text keys come from the generated line files, the wording from
 * the localisation sources, and SDL_ttf gives the pixel width of each line.
 */
#include "tests/tools/assetgen/story/GeneratedContent.h"
#include "tools/assetgen/text/LocalisationTable.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <tinyxml2.h>

namespace {

// Animation captions are single labels of Roboto-Black 32 (Chinese falls back to a CJK font) on a
// 1024-wide screen at 4:3; a line that is wider runs off both edges.
constexpr int kCaptionSize = 32;
// Leaves 24 pixels free on both sides, so a line may be 976 pixels wide.
constexpr int kWidestLine = 1024 - 2 * 24;

// The set drops repeats, so a text used by several animations is measured once per language.
std::set<std::string> captionKeys() {
    std::set<std::string> keys;
    GeneratedContent::forEachLineElement([&](const tinyxml2::XMLElement& element) {
        if (std::string(element.Name()) == "text" && element.Attribute("locaText"))
            keys.insert(element.Attribute("locaText"));
    });
    return keys;
}

} // namespace

TEST(Captions, EveryLineFitsTheScreenInEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* latin =
        TTF_OpenFont("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf", kCaptionSize);
    TTF_Font* chinese = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", kCaptionSize);
    ASSERT_NE(latin, nullptr) << TTF_GetError();
    ASSERT_NE(chinese, nullptr) << TTF_GetError();

    assetgen::LocalisationTable texts;
    std::string error;
    ASSERT_TRUE(texts.load(std::filesystem::path(RAILPLAY_ASSETS_DIR) / "texts", error)) << error;
    const auto keys = captionKeys();
    // A lower bound on the keys found; without it an empty set would pass with nothing measured.
    EXPECT_GE(keys.size(), 66u);
    for (const auto& key : keys)
        for (const auto& language : assetgen::LocalisationTable::languages()) {
            // A caption may hold line breaks, and each line has to fit by itself.
            std::istringstream lines(texts.text(key, language));
            for (std::string line; std::getline(lines, line);) {
                int width = 0, height = 0;
                ASSERT_EQ(TTF_SizeUTF8(language == "zh-cn" ? chinese : latin, line.c_str(), &width, &height),
                          0);
                EXPECT_LE(width, kWidestLine) << key << " in " << language << ": \"" << line << "\"";
            }
        }
    TTF_CloseFont(latin);
    TTF_CloseFont(chinese);
    TTF_Quit();
}
