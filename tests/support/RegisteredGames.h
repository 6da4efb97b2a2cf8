#pragma once

#include "app/Games.h"

// Every test program that includes this has the games' state types from its start, as the game has.
inline const bool kGamesRegistered = (RegisterGames(), true);
