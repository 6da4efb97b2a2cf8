#pragma once

// Installs the ranking menus, the balancing task menus and the recording of a single player's
// result into the scene router.
void RegisterHighscoreScenes();
