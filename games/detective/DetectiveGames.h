#pragma once

// Registers the detective world's games: bags, labyrinth, deduction and the shell game.
void RegisterDetectiveGames();
