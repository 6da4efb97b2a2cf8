#pragma once

#include "content/records/ContentTypes.h"

#include <map>
#include <string>

// One explanation of a driving or game feature: caption, text and picture, already localised.
struct ExplanationData {
    std::string GetLocaDataAccordingToDifficulty(GameDifficulty difficulty) const;
    std::string GetBackgroundAccordingToStoryPackage(StoryPackage package) const;
    std::string GetSampleImageAccordingToStoryPackage(StoryPackage package) const;
    // The clip that speaks the caption and the text shown for that difficulty: "explanation_<type>",
    // with "_<difficulty>" when the text names numbers of the difficulty.
    std::string GetNarrationAccordingToDifficulty(GameDifficulty difficulty) const;

    ExplanationType type = 0;
    std::map<StoryPackage, std::string> backgrounds;
    std::map<GameDifficulty, std::string> textsByDifficulty;
    std::string caption;
    std::string text;
    std::string sampleImage;
    std::map<StoryPackage, std::string> sampleImagesByWorld;
};
