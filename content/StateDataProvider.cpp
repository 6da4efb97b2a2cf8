#include "content/StateDataProvider.h"

#include "content/states/DrivingBagStateData.h"
#include "content/states/DrivingBalanceStateData.h"
#include "content/states/DrivingCluedoStateData.h"
#include "content/states/DrivingLabyrinthStateData.h"
#include "content/states/DrivingMemoryStateData.h"
#include "content/states/DrivingPassengerStateData.h"
#include "content/states/DrivingPracticeStateData.h"
#include "content/states/DrivingReactionStateData.h"
#include "content/states/DrivingShellGameStateData.h"

StateDataProvider* StateDataProvider::Instance() {
    static StateDataProvider instance;
    return &instance;
}

std::unique_ptr<StateData> StateDataProvider::CreateStateData(const std::string& typeText) const {
    std::unique_ptr<StateData> state;
    switch (StateData::StringToStateType(typeText)) {
    case 0:
        state = std::make_unique<DrivingPracticeStateData>();
        break;
    case 1:
        state = std::make_unique<DrivingBalanceStateData>();
        break;
    case 2:
        state = std::make_unique<DrivingReactionStateData>();
        break;
    case 3:
        state = std::make_unique<DrivingBagStateData>();
        break;
    case 4:
        state = std::make_unique<DrivingLabyrinthStateData>();
        break;
    case 5:
        state = std::make_unique<DrivingMemoryStateData>();
        break;
    case 6:
        state = std::make_unique<DrivingPassengerStateData>();
        break;
    case 7:
        state = std::make_unique<DrivingCluedoStateData>();
        break;
    case 8:
        state = std::make_unique<DrivingShellGameStateData>();
        break;
    case 9:
        state = std::make_unique<StateData>();
        break;
    default:
        return nullptr;
    }
    state->typeName = typeText;
    state->type = StateData::StringToStateType(typeText);
    return state;
}
