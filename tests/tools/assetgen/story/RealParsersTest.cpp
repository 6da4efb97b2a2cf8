/*
 * Loads the generated tree with the game's own classes, to show that they accept what the
 * generator wrote. The fixture points the asset root at the tree, after which line files are
 * opened as StoryData and the two XML tables go through Localization. The text test repeats this
 * for five languages. Both file access and texts go through shared instances, so each test sets
 * the state it needs before reading.
 */
#include "content/Localization.h"
#include "content/StoryData.h"
#include "engine/services/FileUtils.h"
#include "tests/tools/assetgen/story/GeneratedContent.h"
#include "tests/support/GameStateTest.h"

namespace {

// The generated tree as the game's asset root, read by the game's own records.
class GeneratedTree : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is read without
        // a generated tree.
        ASSERT_FALSE(GeneratedContent::root().empty());
        engine::FileUtils::getInstance().setAssetRoot(GeneratedContent::root().string());
    }
};

TEST_F(GeneratedTree, EveryLineFileGivesLevelsWithStatesAndKnownActions) {
    for (const auto& file : GeneratedContent::lineFiles()) {
        StoryData line(file);
        ASSERT_FALSE(line.levels.empty()) << file;
        EXPECT_GE(line.storyid, 0) << file;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "stories/a.xml" gives 0, "more_info/a.xml" gives npos.
        const bool story = file.rfind("stories/", 0) == 0;
        for (const auto& level : line.levels) {
            // Levels under more_info/ may come without a state; in the other line files a null
            // state means the type was not recognised.
            if (file.rfind("more_info/", 0) != 0) {
                EXPECT_NE(level->state, nullptr)
                    << file << " level " << level->id << ": state type not known";
            }
            if (story) {
                EXPECT_NE(level->startAnimation, nullptr) << file << " level " << level->id;
                EXPECT_NE(level->endAnimation, nullptr) << file << " level " << level->id;
            }
            // The level keeps ownership of both animations. Outside stories/ either may be absent,
            // hence the null check.
            for (const AnimationData* animation : {level->startAnimation.get(), level->endAnimation.get()}) {
                if (animation == nullptr)
                    continue;
                for (const auto& action : animation->actions)
                    EXPECT_NE(action->kind, -1) << file << " " << animation->id;
            }
        }
    }
}

struct LanguageCase {
    engine::LanguageType language;
    const char* code;
    friend std::ostream& operator<<(std::ostream& out, const LanguageCase& c) { return out << c.code; }
};

// GeneratedTree already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class GeneratedTexts : public GeneratedTree, public testing::WithParamInterface<LanguageCase> {};

TEST_P(GeneratedTexts, TextsAndSoundLengthsReachTheGameInEveryLanguage) {
    UseLanguage(GetParam().language);
    Localization* texts = Localization::Instance();
    // The instance is shared between cases. Clearing it first keeps texts of the previous language
    // from answering for this one.
    texts->Clear();
    texts->LoadFile("localization.xml");
    texts->LoadFile("audiotimestamps.xml");
    ASSERT_EQ(GOD::Instance()->currentLanguage->code, GetParam().code);
    for (const char* key : {"about", "it_is", "story_fg1", "fg1_l1_start", "cluedo_not_prefix_in_games"}) {
        const std::string text = texts->Localize(key);
        EXPECT_FALSE(text.empty()) << key;
        // A text equal to the upper-cased key is taken as a missing one, so being non-empty is not
        // proof enough that the key was found.
        EXPECT_NE(text, Localization::GetUpperString(key)) << key << " is missing";
    }
    // Loose bounds that only show a length arrives as a number; the Timestamps tests compare the
    // exact values with the files.
    EXPECT_GT(texts->LocalizeTimestamp("fg1_l1_start.mp3"), 1.0f);
    EXPECT_GT(texts->LocalizeTimestamp("dg_more_info_3.mp3"), 1.0f);
    texts->Clear();
}

INSTANTIATE_TEST_SUITE_P(Languages, GeneratedTexts,
                         testing::Values(LanguageCase{engine::LanguageType::German, "de"},
                                         LanguageCase{engine::LanguageType::English, "en"},
                                         LanguageCase{engine::LanguageType::Spanish, "es"},
                                         LanguageCase{engine::LanguageType::Dutch, "nl"},
                                         LanguageCase{engine::LanguageType::Chinese, "zh-cn"}));

} // namespace
