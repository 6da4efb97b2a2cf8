#pragma once

// The labyrinth game: the chase against the thief, with the maze between the legs.
void RegisterLabyrinthGame();
