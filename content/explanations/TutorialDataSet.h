/*
 * Holds the finished texts and picture names of a tutorial page, with look-ups that choose the
 * pictures for a world.
 */
#pragma once

#include "content/records/ContentTypes.h"

#include <map>
#include <string>

// One page of a tutorial, its texts already localised.
struct TutorialDataSet {
    std::string GetBackgroundAccordingToStoryPackage(StoryPackage package) const;
    std::string GetSampleImageAccordingToStoryPackage(StoryPackage package) const;

    std::string caption;
    // Used when sampleImagesByWorld has nothing for the world.
    std::string sampleImage;
    std::string text;
    std::map<StoryPackage, std::string> backgrounds;
    std::map<StoryPackage, std::string> sampleImagesByWorld;
};
