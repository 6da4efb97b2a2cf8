/*
 * Checks how a line of text keys becomes the words to be spoken. Both test groups take the same
 * path: parse() reads the line, then compose() looks the keys up in the small table below for one
 * language. The first group compares the words, the second expects one of the two steps to fail
 * with a given reason.
 */
#include "tools/assetgen/sound/SpokenText.h"
#include "tools/assetgen/text/LocalisationTable.h"

#include <gtest/gtest.h>

namespace {

// The title has no closing mark, while "cheer" ends in an exclamation mark: the cases use this to
// show that a stop is added only where none stands. Only "title" and "text" exist in zh-cn.
assetgen::LocalisationTable table() {
    assetgen::LocalisationTable texts;
    texts.set("title", "en", "Connect to the train");
    texts.set("text", "en", "Switch the station on.");
    texts.set("cheer", "en", "Well done!");
    texts.set("two_lines", "en", "The cake is still\nin one piece.");
    texts.set("pairs", "en", "Lay out %s pairs of %s cards.");
    texts.set("title", "zh-cn", "连接火车");
    texts.set("text", "zh-cn", "打开控制站。");
    return texts;
}

struct Spoken {
    const char* line;
    const char* language;
    const char* words;
};

class SpokenTextSays : public testing::TestWithParam<Spoken> {};

TEST_P(SpokenTextSays, TheTextsOfItsKeysAsOne) {
    assetgen::SpokenText spoken;
    std::string error;
    ASSERT_TRUE(spoken.parse(GetParam().line, error)) << error;
    std::string words;
    ASSERT_TRUE(spoken.compose(table(), GetParam().language, words, error)) << error;
    EXPECT_EQ(words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SpokenTextSays,
    testing::Values(Spoken{"two_lines", "en", "The cake is still in one piece."},
                    // A title without a full stop would run into the sentence after it.
                    Spoken{"title text", "en", "Connect to the train. Switch the station on."},
                    Spoken{"cheer text", "en", "Well done! Switch the station on."},
                    Spoken{"pairs(7,picture)", "en", "Lay out 7 pairs of picture cards."},
                    Spoken{"title text", "zh-cn", "连接火车。打开控制站。"}));

struct Refused {
    const char* line;
    const char* reason;
};

class SpokenTextRefuses : public testing::TestWithParam<Refused> {};

TEST_P(SpokenTextRefuses, ALineThatCannotSayItsTexts) {
    assetgen::SpokenText spoken;
    std::string error;
    std::string words;
    // Either step may refuse the line. A bad parse skips compose(), so the error still holds what
    // parse() said.
    const bool parsed = spoken.parse(GetParam().line, error);
    if (parsed) {
        EXPECT_FALSE(spoken.compose(table(), "en", words, error));
    }
    // Looks for the reason as a part of the message, so the cases need not repeat its full
    // wording.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Lines, SpokenTextRefuses,
                         testing::Values(Refused{"", "names no text key"},
                                         Refused{"title nothing", "\"nothing\" is missing in en"},
                                         // Else the voice would say "percent s".
                                         Refused{"pairs", "shows 2 values in en, the line gives 0"},
                                         Refused{"pairs(7)", "shows 2 values in en, the line gives 1"},
                                         Refused{"pairs(7,picture", "values in parentheses"}));

} // namespace
