/*
 * Runs the three registrations inside the initialiser of a local static, so repeated or concurrent
 * calls still register once.
 */
#include "app/Games.h"

#include "driving/DrivingGames.h"
#include "games/detective/DetectiveGames.h"
#include "games/park/ParkGames.h"

void RegisterGames() {
    static const bool registered = [] {
        RegisterDrivingGames();
        RegisterParkGames();
        RegisterDetectiveGames();
        return true;
    }();
    (void)registered;
}
