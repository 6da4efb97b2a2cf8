#pragma once

#include "link/LocoData.h"

#include <string>
#include <vector>

// The four loco types, built on first use and kept for the life of the process.
class LocoDataProvider {
public:
    static LocoDataProvider& Instance();

    // The first type with that number, or nullptr.
    LocoData* GetLocoDataByID(int id);
    LocoData* GetLocoDataByType(LocoType type);
    // Empty when the type is unknown or has no name in that world.
    std::string GetLocoNameAccordingToStoryPackage(int storyPackage, int id);

    const std::vector<LocoData>& GetLocoTypes() const { return m_locos; }

private:
    LocoDataProvider();
    std::vector<LocoData> m_locos;
};
