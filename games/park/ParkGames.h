#pragma once

// Registers the park world's games: reaction, memory and passengers.
void RegisterParkGames();
