/*
 * Checks the shared Localization table: texts by key and device language, patterns filled with
 * values, audio timestamps, and files that cannot be read. The fixture empties the table and loads
 * two files before each test, and the tests then switch the language with UseLanguage() and look
 * up keys. Lookups follow the language current at the call, so the files need no second loading
 * after a switch.
 */
#include "content/Localization.h"

#include "tests/support/GameStateTest.h"

namespace {

class LocalizationTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        Localization* texts = Localization::Instance();
        // The table is one object for the whole test program; without clearing it, entries from
        // earlier tests would remain.
        texts->Clear();
        texts->LoadFile("localization.xml");
        // This file has to come second, because a later file replaces entries with the same key
        // and one test relies on it.
        texts->LoadFile("audiotimestamps.xml");
    }
};

struct LanguageCase {
    engine::LanguageType device;
    const char* expectedCode;
    // An empty text means that the key exists but has nothing for this language.
    const char* aboutText;
};

class LocalizationLanguageTest : public LocalizationTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LocalizationLanguageTest, TextFollowsTheDeviceLanguageWithoutFallback) {
    UseLanguage(GetParam().device);
    EXPECT_EQ(GOD::Instance()->GetCurrentLanguage()->code, GetParam().expectedCode);
    EXPECT_EQ(Localization::Instance()->Localize("about"), GetParam().aboutText);
}

// Spanish and Norwegian have codes of their own, "es" and "nl", and get an empty text instead of
// the English one. French is mapped to "en" as a whole and therefore does show English.
INSTANTIATE_TEST_SUITE_P(Devices, LocalizationLanguageTest,
                         testing::Values(LanguageCase{engine::LanguageType::German, "de", "Über uns"},
                                         LanguageCase{engine::LanguageType::English, "en", "About us"},
                                         LanguageCase{engine::LanguageType::Spanish, "es", ""},
                                         LanguageCase{engine::LanguageType::Norwegian, "nl", ""},
                                         LanguageCase{engine::LanguageType::French, "en", "About us"}));

// Only plain letters a to z are raised. The ü in "über-1" stays small, and the digit and the
// hyphen pass unchanged.
TEST_F(LocalizationTest, MissingKeyShowsInCapitals) {
    EXPECT_EQ(Localization::Instance()->Localize("no_such_key"), "NO_SUCH_KEY");
    EXPECT_EQ(Localization::GetUpperString("über-1"), "üBER-1");
}

TEST_F(LocalizationTest, TheSecondFileWinsForASharedKey) {
    EXPECT_EQ(Localization::Instance()->Localize("shared"), "from timestamps");
}

TEST_F(LocalizationTest, KeyCountsOnlyWhenItIsTheFirstAttribute) {
    const LocalizationNodeData* entry = Localization::Instance()->GetEntry("");
    // Stops the test here if the entry is missing, because the next line uses the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->values.at("en"), "never seen by key");
    EXPECT_EQ(Localization::Instance()->GetEntry("late_key"), nullptr);
    EXPECT_EQ(Localization::Instance()->GetEntry("skipped"), nullptr);
}

// Differs from a missing key: the entry exists, so its empty text is returned and not the key in
// capitals.
TEST_F(LocalizationTest, ElementWithoutTextGivesTheEmptyString) {
    EXPECT_EQ(Localization::Instance()->Localize("empty_text"), "");
}

struct FormatCase {
    engine::LanguageType device;
    const char* key;
    const char* expected;
};

class LocalizationFormatTest : public LocalizationTest, public testing::WithParamInterface<FormatCase> {};

// A translated pattern goes to the screen only when its conversions match the values handed over;
// otherwise the English pattern is filled, and when that does not fit either, the values alone show.
TEST_P(LocalizationFormatTest, FillsOnlyPatternsThatFitTheirValues) {
    UseLanguage(GetParam().device);
    // Each case hands over the same two values, so a pattern fits only with two conversions of the
    // %s kind.
    EXPECT_EQ(Localization::Instance()->LocalizeFormat(GetParam().key, {"13", "3"}), GetParam().expected);
}

// The last two rows end with the values joined by a space, "13 3". A missing key is treated like a
// pattern that never fits, and not shown in capitals as Localize() would do.
INSTANTIATE_TEST_SUITE_P(
    Patterns, LocalizationFormatTest,
    testing::Values(FormatCase{engine::LanguageType::English, "score_line", "13 points for 3 pairs, 100%"},
                    FormatCase{engine::LanguageType::Norwegian, "score_line", "13 punten voor 3 paren"},
                    // Too few conversions, and a conversion other than %s: the English text.
                    FormatCase{engine::LanguageType::German, "score_line", "13 points for 3 pairs, 100%"},
                    FormatCase{engine::LanguageType::Spanish, "score_line", "13 points for 3 pairs, 100%"},
                    FormatCase{engine::LanguageType::English, "broken_everywhere", "13 3"},
                    FormatCase{engine::LanguageType::English, "no_such_key", "13 3"}));

// A number that cannot be read and a missing key both give 0. After the switch to German the same
// key gives 3.25 instead of 2.5.
TEST_F(LocalizationTest, TimestampsAreNumbersPerLanguage) {
    Localization* texts = Localization::Instance();
    EXPECT_FLOAT_EQ(texts->LocalizeTimestamp("AUDIO/park/intro.mp3"), 2.5f);
    EXPECT_FLOAT_EQ(texts->LocalizeTimestamp("AUDIO/park/broken.mp3"), 0.0f);
    EXPECT_FLOAT_EQ(texts->LocalizeTimestamp("AUDIO/park/missing.mp3"), 0.0f);
    UseLanguage(engine::LanguageType::German);
    EXPECT_FLOAT_EQ(texts->LocalizeTimestamp("AUDIO/park/intro.mp3"), 3.25f);
}

TEST_F(LocalizationTest, UnreadableFileAddsNothingAndSaysWhy) {
    Localization* texts = Localization::Instance();
    // Taken after the fixture's two files are loaded, so the comparison shows that neither bad
    // file adds an entry.
    const size_t before = texts->GetEntryCount();
    testing::internal::CaptureStderr();
    texts->LoadFile("bad/malformed.xml");
    texts->LoadFile("no_such_file.xml");
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(texts->GetEntryCount(), before);
    EXPECT_NE(messages.find("bad/malformed.xml: not well-formed XML at line"), std::string::npos) << messages;
    EXPECT_NE(messages.find("no_such_file.xml: file not found"), std::string::npos) << messages;
}

} // namespace
