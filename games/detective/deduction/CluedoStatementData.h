#pragma once

#include "games/detective/deduction/CluedoNameData.h"

#include <memory>
#include <string>

// One witness slot at an action point: who stands there (or nobody), what they say, and whether
// the detective has asked or accused them.
struct CluedoStatementData {
    std::shared_ptr<const CluedoNameData> name;
    std::string statement;
    bool asked = false;
    bool identified = false;
};
