/*
 * Gathers the driving games' separate registration functions behind one call, in a fixed order.
 */
#include "driving/DrivingGames.h"

#include "driving/balancing/BalancingGame.h"
#include "driving/free/FreeDrivingGame.h"
#include "driving/practice/PracticeGame.h"

void RegisterDrivingGames() {
    RegisterPracticeGame();
    RegisterBalancingGame();
    RegisterFreeDrivingGame();
}
