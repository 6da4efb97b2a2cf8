/*
 * Hands each of the three park games its turn to register itself, in a fixed order.
 */
#include "games/park/ParkGames.h"

#include "games/park/memory/MemoryGame.h"
#include "games/park/passenger/PassengerGame.h"
#include "games/park/reaction/ReactionGame.h"

void RegisterParkGames() {
    RegisterReactionGame();
    RegisterMemoryGame();
    RegisterPassengerGame();
}
