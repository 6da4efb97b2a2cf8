#pragma once

#include <string>

// One object to carry on the wagon: its picture and who made it (empty for photographed tasks).
struct BalancingTaskData {
    std::string picture;
    std::string creator;
};
