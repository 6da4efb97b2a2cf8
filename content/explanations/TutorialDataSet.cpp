/*
 * Looks up a tutorial page's pictures by world; a missing background gives an empty string, a
 * missing or empty sample image the general one.
 */
#include "content/explanations/TutorialDataSet.h"

std::string TutorialDataSet::GetBackgroundAccordingToStoryPackage(StoryPackage package) const {
    auto found = backgrounds.find(package);
    return found != backgrounds.end() ? found->second : std::string();
}

std::string TutorialDataSet::GetSampleImageAccordingToStoryPackage(StoryPackage package) const {
    auto found = sampleImagesByWorld.find(package);
    return found != sampleImagesByWorld.end() && !found->second.empty() ? found->second : sampleImage;
}
