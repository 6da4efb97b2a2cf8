#pragma once

#include "content/explanations/ExplanationData.h"

#include <memory>
#include <vector>

// The built-in explanations, localised when the table is first used.
class ExplanationDataProvider {
public:
    static ExplanationDataProvider* Instance();

    // The first explanation with this number; none when there is none.
    ExplanationData* GetDataForExplanationType(ExplanationType type) const;
    const std::vector<std::unique_ptr<ExplanationData>>& GetExplanations() const { return m_explanations; }

private:
    ExplanationDataProvider();

    std::vector<std::unique_ptr<ExplanationData>> m_explanations;
};
