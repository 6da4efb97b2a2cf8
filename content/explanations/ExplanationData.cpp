/*
 * Picks the text, narration clip and pictures of an explanation for a difficulty or world, falling
 * back to a general value or an empty string when nothing specific is stored.
 */
#include "content/explanations/ExplanationData.h"

std::string ExplanationData::GetLocaDataAccordingToDifficulty(GameDifficulty difficulty) const {
    if (difficulty >= 0 && difficulty <= 2) {
        auto found = textsByDifficulty.find(difficulty);
        // An empty text counts as missing, so the general one is returned.
        if (found != textsByDifficulty.end() && !found->second.empty()) {
            return found->second;
        }
    }
    return text;
}

// Type 18 without texts per difficulty gives "explanation_18.mp3"; with all three, difficulty 2
// gives "explanation_18_2.mp3" and -1 gives "explanation_18_0.mp3".
std::string ExplanationData::GetNarrationAccordingToDifficulty(GameDifficulty difficulty) const {
    std::string clip = "explanation_" + std::to_string(type);
    if (!textsByDifficulty.empty()) {
        // The text shown for an unknown difficulty is the first one's.
        clip += "_" + std::to_string(textsByDifficulty.count(difficulty) != 0 ? difficulty : 0);
    }
    return clip + ".mp3";
}

std::string ExplanationData::GetBackgroundAccordingToStoryPackage(StoryPackage package) const {
    auto found = backgrounds.find(package);
    return found != backgrounds.end() ? found->second : std::string();
}

std::string ExplanationData::GetSampleImageAccordingToStoryPackage(StoryPackage package) const {
    auto found = sampleImagesByWorld.find(package);
    return found != sampleImagesByWorld.end() && !found->second.empty() ? found->second : sampleImage;
}
