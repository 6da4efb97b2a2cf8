#pragma once

#include "content/explanations/ExplanationData.h"
#include "content/explanations/TutorialData.h"

#include <map>
#include <memory>

// The tutorials of the games, one per state type, built from the explanations and their own pages.
class TutorialDataProvider {
public:
    static TutorialDataProvider* Instance();

    void ReloadData();
    // The tutorial of a state type; none for a type without one.
    TutorialData* GetTutorialDataForStoryData(StateType type) const;
    static std::unique_ptr<TutorialDataSet> ExplanationDataToTutorialData(const ExplanationData* explanation);

private:
    TutorialDataProvider();

    std::map<StateType, std::unique_ptr<TutorialData>> m_tutorials;
};
