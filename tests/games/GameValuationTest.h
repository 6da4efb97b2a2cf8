#pragma once

#include "tests/driving/FlowSceneTest.h"

#include "driving/results/ValuationScreen.h"
#include "engine/render/Label.h"
#include "menus/frame/PopupController.h"

#include <string>

// A game's line built in memory and one player on its last level, for the games' valuation screens.
class GameValuationTest : public FlowSceneTest {
protected:
    // A game line of that game with levels 1 to `levels`, played by one player on the last level.
    RuntimeData* PlayOnLevel(const char* stateType, int levels, GameDifficulty difficulty) {
        for (int id = 1; id <= levels; ++id) {
            addLevel(id, stateType);
        }
        RuntimeData* runtime = playGame(1, 0).front();
        GOD::Instance()->GetGameSetup()->difficulty = difficulty;
        runtime->level = story().levels.back().get();
        return runtime;
    }

    std::string ShownText() const {
        auto* screen = dynamic_cast<ValuationScreen*>(find("DrivingWinScene"));
        return screen != nullptr ? screen->GetPopupController()->GetDescriptionLabel()->getString()
                                 : "no screen";
    }
};
