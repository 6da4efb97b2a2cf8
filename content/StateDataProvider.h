#pragma once

#include "content/StateData.h"

#include <memory>
#include <string>

// Builds the state record that a "state" element's type names.
class StateDataProvider {
public:
    static StateDataProvider* Instance();

    // The record for the type text, with its type set; none for an unknown type.
    std::unique_ptr<StateData> CreateStateData(const std::string& typeText) const;

private:
    StateDataProvider() = default;
};
