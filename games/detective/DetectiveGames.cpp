/*
 * Makes the four detective games known to the program by calling each one's own registration
 * function in turn.
 */
#include "games/detective/DetectiveGames.h"

#include "games/detective/bag/BagGame.h"
#include "games/detective/deduction/DeductionGame.h"
#include "games/detective/labyrinth/LabyrinthGame.h"
#include "games/detective/shell/ShellGame.h"

void RegisterDetectiveGames() {
    RegisterBagGame();
    RegisterLabyrinthGame();
    RegisterDeductionGame();
    RegisterShellGame();
}
