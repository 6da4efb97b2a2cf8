/*
 * Builds the page lists of the game tutorials from a table that mixes references to shared
 * explanations with pages of its own. ReloadData does the work: it drops the old tutorials, turns
 * the rows into self-contained pages with localised text and stores them by state type.
 * Explanation pages take their text for the difficulty current at that moment, so a later change
 * shows only after another ReloadData. That call also destroys the earlier tutorials, so pointers
 * from GetTutorialDataForStoryData must not be kept across it.
 */
#include "content/explanations/TutorialDataProvider.h"

#include "content/GameStateQueries.h"
#include "content/Localization.h"
#include "content/explanations/ExplanationDataProvider.h"
#include "content/explanations/WorldBackgrounds.h"

#include <initializer_list>

namespace {

// A page is either explanation n (caption null) or a caption and text of its own.
struct PageRow {
    // Page puts 0 here, which is not read while a caption is set.
    ExplanationType explanation;
    const char* caption;
    const char* text;
    const char* sampleImage;
    // Has no effect on explanation pages, which copy the backgrounds of their explanation.
    bool withBackgrounds;
};

// The null caption is the mark ReloadData tests to tell this kind of page from the other; the
// remaining fields are only fillers.
PageRow Explanation(ExplanationType type) {
    return {type, nullptr, nullptr, "", true};
}
PageRow Page(const char* caption, const char* text, const char* sampleImage = "") {
    return {0, caption, text, sampleImage, true};
}

// The initializer_list doesn't own its pages. It refers to an array that lives as long as the
// local table in ReloadData, so a row must not be copied out and kept.
struct TutorialRow {
    StateType type;
    std::initializer_list<PageRow> pages;
};

} // namespace

TutorialDataProvider* TutorialDataProvider::Instance() {
    static TutorialDataProvider instance;
    return &instance;
}

TutorialDataProvider::TutorialDataProvider() {
    ReloadData();
}

// Copies what the page needs, so the page doesn't depend on the explanation afterwards.
std::unique_ptr<TutorialDataSet>
TutorialDataProvider::ExplanationDataToTutorialData(const ExplanationData* explanation) {
    auto page = std::make_unique<TutorialDataSet>();
    // An unknown number yields a blank page rather than null, so the page lists hold no null
    // entries.
    if (explanation == nullptr) {
        return page;
    }
    page->caption = explanation->caption;
    // The choice is made once, here: at difficulty 1 the page stores the medium text if the
    // explanation has one, otherwise the general text. Current has to return an object, as it is
    // used straight away.
    page->text = explanation->GetLocaDataAccordingToDifficulty(GameStateQueries::Current()->GetDifficulty());
    page->sampleImage = explanation->sampleImage;
    page->sampleImagesByWorld = explanation->sampleImagesByWorld;
    page->backgrounds = explanation->backgrounds;
    return page;
}

void TutorialDataProvider::ReloadData() {
    m_tutorials.clear();
    // Page always asks for backgrounds, so this row is spelled out to leave them off. The finished
    // page then returns an empty background name for every world.
    const PageRow valuationWithoutBackground = {0, "exp_caption_valuation", "exp_text_valuation", "", false};
    // Rows may stand in any order, since the result is a map, but the pages inside a row keep the
    // order given here.
    const TutorialRow tutorials[] = {
        {StateType::Practice, {Explanation(1), Explanation(2), Explanation(3), Explanation(4), Explanation(5), Explanation(6)}},
        {StateType::Balance,
         {Explanation(15), Page("exp_caption_own_task", "exp_text_own_task", "hint_aufgabe.png"),
          Page("exp_caption_fail_attempt", "exp_text_fail_attempt"),
          Page("exp_caption_increasing_difficult", "text5_increasing_difficult_description"),
          Page("exp_caption_valuation", "exp_text_valuation"),
          Page("exp_caption_multiplayer_game", "exp_text_multiplayer_game")}},
        {StateType::Reaction,
         {Explanation(7), Explanation(8), Explanation(9), Explanation(10), Explanation(11), Explanation(12),
          valuationWithoutBackground, Page("exp_caption_multiplayer_game", "exp_text_multiplayer_game")}},
        {StateType::Bag,
         {Explanation(16), Page("exp_caption_bag_setting", "exp_text_bag_settings"),
          Page("exp_caption_bag_enter_code", "exp_text_bag_enter_code", "hint_enter_code_bag.png"),
          Page("exp_caption_bag_reloading", "exp_text_bag_reloading"),
          Page("exp_caption_bag_points", "exp_text_bag_points"),
          Page("exp_caption_bag_multiplayer", "exp_text_bag_multiplayer")}},
        {StateType::Labyrinth,
         {Explanation(17), Page("exp_caption_labyrinth_2", "exp_text_labyrinth_2"),
          Page("exp_caption_labyrinth_3", "exp_text_labyrinth_3"),
          Page("exp_caption_labyrinth_4", "exp_text_labyrinth_4"),
          Page("exp_caption_labyrinth_5", "exp_text_labyrinth_5"),
          Page("exp_caption_multiplayer_game", "exp_text_multiplayer_game")}},
        {StateType::ShellGame,
         {Explanation(18), Page("tut_text_1_shell_game_uncover_packages_caption", "tut_text_1_shell_game"),
          Page("tut_text_2_shell_game_syndicate_caption", "tut_text_2_shell_game"),
          Page("tut_text_3_shell_game_time_caption", "tut_text_3_shell_game"),
          Page("exp_caption_shell_rules", "tut_text_4_shell_game"),
          Page("exp_caption_shell_rules", "tut_text_5_shell_game")}},
        {StateType::Memory,
         {Explanation(26), Page("tut_caption_memo2", "tut_text_2_memo"),
          Page("tut_caption_memo3", "tut_text_3_memo"), Page("tut_caption_memo4", "tut_text_4_memo"),
          Page("tut_caption_memo5", "tut_text_5_memo"), Page("tut_caption_memo6", "tut_text_6_memo")}},
        {StateType::Cluedo,
         {Explanation(20), Page("tut_caption_cluedo_notes", "tut_text_1_cluedo", "hint_cluedo_notes.png"),
          Page("tut_caption_cluedo_conclusio", "tut_text_2_cluedo"),
          Page("tut_caption_cluedo", "tut_text_3_cluedo"), Page("tut_caption_cluedo", "tut_text_4_cluedo")}},
        {StateType::Free, {Page("exp_caption_free_driving", "exp_text_free_driving")}},
        {StateType::Passenger,
         {Explanation(21), Explanation(22), Explanation(23), Explanation(24),
          Page("exp_caption_passenger_valuation", "exp_text_passenger_valuation"),
          Page("exp_caption_passenger_multiplayer", "exp_text_passenger_multiplayer")}},
    };
    Localization* texts = Localization::Instance();
    // Builds the explanations if nothing has used them yet.
    const ExplanationDataProvider* explanations = ExplanationDataProvider::Instance();
    for (const TutorialRow& row : tutorials) {
        auto tutorial = std::make_unique<TutorialData>();
        for (const PageRow& page : row.pages) {
            if (page.caption == nullptr) {
                tutorial->pages.push_back(
                    ExplanationDataToTutorialData(explanations->GetDataForExplanationType(page.explanation)));
                continue;
            }
            auto built = std::make_unique<TutorialDataSet>();
            built->caption = texts->Localize(page.caption);
            built->text = texts->Localize(page.text);
            built->sampleImage = page.sampleImage;
            if (page.withBackgrounds) {
                built->backgrounds = WorldBackgrounds();
            }
            tutorial->pages.push_back(std::move(built));
        }
        // Assignment replaces, so a second row for the same type would win over the first.
        m_tutorials[row.type] = std::move(tutorial);
    }
}

// The ten playable types all have a row, so with this table null comes back only for a value such
// as StateType::None.
TutorialData* TutorialDataProvider::GetTutorialDataForStoryData(StateType type) const {
    auto found = m_tutorials.find(type);
    return found != m_tutorials.end() ? found->second.get() : nullptr;
}
