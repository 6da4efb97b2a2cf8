#pragma once

#include "content/explanations/TutorialDataSet.h"

#include <memory>
#include <vector>

// The pages of one tutorial, in reading order.
struct TutorialData {
    std::vector<std::unique_ptr<TutorialDataSet>> pages;
};
