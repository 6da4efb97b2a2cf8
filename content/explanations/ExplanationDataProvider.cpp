/*
 * Turns a fixed table of rows into localised explanation records, once, on the first call to
 * Instance. The constructor looks up caption and text, attaches backgrounds and pictures, and asks
 * the registered games for versions of their rules text per difficulty. Look-ups then return
 * pointers to records the provider keeps. The strings are stored as they were at that moment, so
 * the texts have to be loaded before the first call.
 */
#include "content/explanations/ExplanationDataProvider.h"

#include "content/Localization.h"
#include "content/explanations/WorldBackgrounds.h"
#include "content/StateTypeRegistry.h"

namespace {

// Holds text keys, not texts. parkImage belongs to world 0 and detectiveImage to world 1, and both
// take precedence over sampleImage there.
struct ExplanationRow {
    // Games refer to this number as rulesExplanation, and it becomes part of the narration clip's
    // name, so renumbering a row affects both.
    ExplanationType type;
    const char* caption;
    const char* text;
    const char* sampleImage;
    const char* parkImage;
    const char* detectiveImage;
};

// In list order; a look-up by number finds the first row, so the second 29 is never shown.
const ExplanationRow kExplanations[] = {
    {1, "exp_caption_first_game", "text1_driving_description", "hint_speed_control.png", "", ""},
    {2, "exp_caption_backward", "text2_backward_button_description", "retour_schalter_oben.png", "", ""},
    {3, "exp_caption_driving_time", "text3_driving_time_description", "hint_time.png", "", ""},
    {4, "exp_caption_precision", "text4_precision_description", "hint_precision.png", "", ""},
    {5, "exp_caption_multiple_destination", "text5_multiple_destinations_description", "",
     "hint_multiple_destinations_park.png", "hint_multiple_destinations_detective.png"},
    {13, "exp_caption_failure_attempt", "text5_failure_attempt_description", "", "", ""},
    {14, "exp_caption_increasing_difficult", "text5_increasing_difficult_description", "", "", ""},
    {6, "exp_caption_choose_loco", "text6_choose_loco_description", "", "hint_loco_park.png",
     "hint_loco_detective.png"},
    {7, "exp_caption_reaction_basics", "exp_text_reaction_basics", "", "", ""},
    {8, "exp_caption_reaction_button1", "exp_text_reaction_button1", "btn_knopf_normal.png", "", ""},
    {9, "exp_caption_reaction_button2", "exp_text_reaction_button2", "btn_hebel_up.png", "", ""},
    {10, "exp_caption_reaction_button3", "exp_text_reaction_button3", "btn_kurbel_normal.png", "", ""},
    {11, "exp_caption_reaction_maximum_speed", "exp_text_reaction_maximum_speed",
     "btn_maximum_speed_normal.png", "", ""},
    {12, "exp_caption_reaction_increased_difficulty", "exp_text_reaction_increased_difficulty", "", "", ""},
    {15, "exp_caption_balancing", "exp_text_balancing", "", "", ""},
    {16, "exp_caption_bag_rules", "exp_text_bag_rules", "", "", ""},
    {17, "exp_caption_labyrinth_rules", "exp_text_labyrinth_rules", "", "", ""},
    {18, "exp_caption_shell_rules", "exp_text_shell_rules", "", "", ""},
    {29, "exp_caption_1_shell_rules", "exp_text_1_shell_rules", "", "", ""},
    {26, "tut_caption_memo", "tut_text_1_memo", "", "", ""},
    {29, "exp_caption_switch", "exp_text_detective_switch", "", "", ""},
    {19, "exp_caption_switch", "exp_text_park_switch", "", "", ""},
    {20, "exp_caption_cluedo", "exp_text_cluedo", "", "", ""},
    {21, "exp_caption_passengers", "exp_text_passengers", "", "", ""},
    {22, "exp_caption_passenger_raff_taff", "exp_text_passenger_raff_taff",
     "Fun Park - Character - Kaufer A.png", "", ""},
    {23, "exp_caption_passenger_obstacle", "exp_text_passenger_obstacle", "hint_obstacle.png", "", ""},
    {24, "exp_caption_passenger_difficulty", "exp_text_passenger_difficulty", "", "", ""},
    {25, "exp_caption_tree_from_trail", "exp_text_tree_from_trail", "", "", ""},
    {27, "exp_caption_crafting", "exp_text_crafting", "", "", ""},
    {28, "exp_caption_free_driving", "exp_text_free_driving", "", "", ""},
};

} // namespace

ExplanationDataProvider* ExplanationDataProvider::Instance() {
    static ExplanationDataProvider instance;
    return &instance;
}

ExplanationDataProvider::ExplanationDataProvider() {
    Localization* texts = Localization::Instance();
    for (const ExplanationRow& row : kExplanations) {
        auto explanation = std::make_unique<ExplanationData>();
        explanation->type = row.type;
        explanation->backgrounds = WorldBackgrounds();
        explanation->caption = texts->Localize(row.caption);
        explanation->text = texts->Localize(row.text);
        explanation->sampleImage = row.sampleImage;
        // An entry is made only for a non-empty name. For a world without one, ExplanationData
        // falls back to sampleImage.
        if (row.parkImage[0] != '\0') {
            explanation->sampleImagesByWorld[0] = row.parkImage;
        }
        if (row.detectiveImage[0] != '\0') {
            explanation->sampleImagesByWorld[1] = row.detectiveImage;
        }
        // A game whose rules name numbers of the difficulty fills them in for each difficulty.
        for (const StateTypeRow* game : StateTypeRegistry::Instance()->Rows()) {
            // Only a game that points to this row and has a fill-in function supplies texts. Other
            // rows keep textsByDifficulty empty, which also leaves the difficulty out of their
            // clip's name.
            if (game->rulesExplanation != row.type || !game->rulesForDifficulty) {
                continue;
            }
            // The three passes start from the same localised text, so text may be replaced only
            // after the loop.
            for (GameDifficulty d = 0; d <= 2; ++d) {
                explanation->textsByDifficulty[d] = game->rulesForDifficulty(explanation->text, d);
            }
            // The general text becomes the easy version. An unset difficulty such as -1 then shows
            // filled-in numbers that match the clip ending in "_0".
            explanation->text = explanation->textsByDifficulty[0];
        }
        // The records live on the heap, so their addresses stay the same when the vector grows.
        m_explanations.push_back(std::move(explanation));
    }
}

// The record still belongs to the provider and must not be deleted. Callers have to handle null
// for a number outside the table, such as 0 or 30.
ExplanationData* ExplanationDataProvider::GetDataForExplanationType(ExplanationType type) const {
    for (const auto& explanation : m_explanations) {
        if (explanation->type == type) {
            return explanation.get();
        }
    }
    return nullptr;
}
