#pragma once

// The reaction game: random tasks while driving, with the push button, lever and crank.
void RegisterReactionGame();
