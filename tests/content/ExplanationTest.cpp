/*
 * Checks the catalogues of explanations, tutorials and crafting sheets. They are shared instances
 * that are asked by number, state type, world or difficulty. The fixture loads the texts first,
 * because some captions and texts are expected in their translated form. Several tests tie the
 * catalogues together: a tutorial page is expected to show the pictures and texts of the
 * explanation it is built from.
 */
#include "content/explanations/CraftingDataProvider.h"
#include "content/explanations/ExplanationDataProvider.h"
#include "content/explanations/TutorialDataProvider.h"

#include "tests/support/GameStateTest.h"

namespace {

class ExplanationTest : public GameStateTest {
protected:
    // Localization is one shared instance, so it is emptied before loading; texts from an earlier
    // test could otherwise remain.
    void SetUp() override {
        GameStateTest::SetUp();
        Localization* texts = Localization::Instance();
        texts->Clear();
        texts->LoadFile("localization.xml");
    }
};

TEST_F(ExplanationTest, LookUpByNumberFindsTheFirstEntry) {
    const ExplanationDataProvider* explanations = ExplanationDataProvider::Instance();
    EXPECT_EQ(explanations->GetExplanations().size(), 30u);
    // The number is a key to search for and not an index into the list: 0 is missing although the
    // list has entries, and so is 30.
    for (ExplanationType missing : {30, -1, 0}) {
        EXPECT_EQ(explanations->GetDataForExplanationType(missing), nullptr) << missing;
    }
    const ExplanationData* first = explanations->GetDataForExplanationType(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caption, "Your first ride");
    EXPECT_EQ(first->text, "TEXT1_DRIVING_DESCRIPTION");
    EXPECT_EQ(first->sampleImage, "hint_speed_control.png");
    EXPECT_EQ(explanations->GetDataForExplanationType(29)->caption, "EXP_CAPTION_1_SHELL_RULES");
}

TEST_F(ExplanationTest, PicturesAndBackgroundsPerWorld) {
    const ExplanationData* five = ExplanationDataProvider::Instance()->GetDataForExplanationType(5);
    // The general picture is empty here, and the world decides: 0 and 1 have their own, and a
    // world without one gets an empty text.
    EXPECT_EQ(five->sampleImage, "");
    EXPECT_EQ(five->GetSampleImageAccordingToStoryPackage(0), "hint_multiple_destinations_park.png");
    EXPECT_EQ(five->GetSampleImageAccordingToStoryPackage(1), "hint_multiple_destinations_detective.png");
    EXPECT_EQ(five->GetSampleImageAccordingToStoryPackage(2), "");
    EXPECT_EQ(five->GetBackgroundAccordingToStoryPackage(0), "Funpark Hintergrund - Gleis Norma.png");
    EXPECT_EQ(five->GetBackgroundAccordingToStoryPackage(1), "Detektiv-BG Bahnsteig+Zug.png");
    EXPECT_EQ(five->GetBackgroundAccordingToStoryPackage(3), "");
    const ExplanationData* eight = ExplanationDataProvider::Instance()->GetDataForExplanationType(8);
    EXPECT_EQ(eight->GetSampleImageAccordingToStoryPackage(1), "btn_knopf_normal.png");
}

TEST_F(ExplanationTest, ShellRulesNameThePackagesOfEachDifficulty) {
    const ExplanationData* shell = ExplanationDataProvider::Instance()->GetDataForExplanationType(18);
    // A difficulty outside 0 to 2 falls back to the text of difficulty 0, so -1 and 5 both give 15
    // packages.
    const struct {
        GameDifficulty difficulty;
        const char* text;
    } cases[] = {{0, "Find the right one of 15 packages"},
                 {1, "Find the right one of 20 packages"},
                 {2, "Find the right one of 25 packages"},
                 {-1, "Find the right one of 15 packages"},
                 {5, "Find the right one of 15 packages"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shell->GetLocaDataAccordingToDifficulty(c.difficulty), c.text) << c.difficulty;
    }
    const ExplanationData* other = ExplanationDataProvider::Instance()->GetDataForExplanationType(4);
    // An explanation without texts per difficulty returns its ordinary text.
    EXPECT_EQ(other->GetLocaDataAccordingToDifficulty(1), other->text);
}

TEST_F(ExplanationTest, TutorialsPerStateType) {
    TutorialDataProvider* tutorials = TutorialDataProvider::Instance();
    // The provider outlives a single test, so its pages are built anew before they are counted.
    tutorials->ReloadData();
    // Indexed by the numeric value of the state type, so renumbering StateType means reordering
    // this table. Type 2 has eight pages, for example, and type 9 has one.
    const size_t expectedPages[] = {6, 6, 8, 6, 6, 6, 6, 5, 6, 1};
    for (int number = 0; number <= 9; ++number) {
        const TutorialData* tutorial = tutorials->GetTutorialDataForStoryData(static_cast<StateType>(number));
        ASSERT_NE(tutorial, nullptr) << number;
        EXPECT_EQ(tutorial->pages.size(), expectedPages[number]) << number;
    }
    EXPECT_EQ(tutorials->GetTutorialDataForStoryData(StateType::None), nullptr);

    // Pages count from 0, so the fifth is pages[4]. It shows the same pictures per world as
    // explanation 5 above.
    const TutorialDataSet& fifth = *tutorials->GetTutorialDataForStoryData(StateType::Practice)->pages[4];
    EXPECT_EQ(fifth.GetSampleImageAccordingToStoryPackage(0), "hint_multiple_destinations_park.png");
    EXPECT_EQ(fifth.GetSampleImageAccordingToStoryPackage(1), "hint_multiple_destinations_detective.png");

    const TutorialData& reaction = *tutorials->GetTutorialDataForStoryData(StateType::Reaction);
    EXPECT_EQ(reaction.pages[6]->caption, "EXP_CAPTION_VALUATION");
    // A page may have no background at all, while the page after it does have one.
    EXPECT_EQ(reaction.pages[6]->GetBackgroundAccordingToStoryPackage(0), "");
    EXPECT_EQ(reaction.pages[7]->GetBackgroundAccordingToStoryPackage(1), "Detektiv-BG Bahnsteig+Zug.png");

    const TutorialDataSet& ownTask = *tutorials->GetTutorialDataForStoryData(StateType::Balance)->pages[1];
    EXPECT_EQ(ownTask.sampleImage, "hint_aufgabe.png");
    EXPECT_EQ(ownTask.text, "EXP_TEXT_OWN_TASK");
}

// The conversion is given no difficulty; it takes the one from the game setup held by GOD. With
// difficulty 2 the page must therefore name 25 packages, the same as asking the explanation
// directly with 2.
TEST_F(ExplanationTest, TutorialPageTakesTheTextOfTheCurrentDifficulty) {
    GOD* god = GOD::Instance();
    god->InitStoryData(nullptr);
    god->GetGameSetup()->difficulty = 2;
    const ExplanationData* shell = ExplanationDataProvider::Instance()->GetDataForExplanationType(18);
    EXPECT_EQ(TutorialDataProvider::ExplanationDataToTutorialData(shell)->text,
              "Find the right one of 25 packages");
}

TEST_F(ExplanationTest, CraftingSheetsPerWorld) {
    const CraftingDataProvider* crafting = CraftingDataProvider::Instance();
    // The sizes are asserted because the lines below reach into both lists with [1] and back(). A
    // world without sheets gives an empty list.
    ASSERT_EQ(crafting->GetCraftingData(0).size(), 6u);
    ASSERT_EQ(crafting->GetCraftingData(1).size(), 7u);
    EXPECT_TRUE(crafting->GetCraftingData(2).empty());
    const CraftingData& wheel = *crafting->GetCraftingData(0)[1];
    EXPECT_EQ(wheel.nameKey, "big_wheel");
    EXPECT_EQ(wheel.picture, "crafting_riesenrad.png");
    EXPECT_EQ(wheel.thumbnail, "thumb_crafting_riesenrad.png");
    EXPECT_EQ(crafting->GetCraftingData(1).back()->nameKey, "package");
}

} // namespace
