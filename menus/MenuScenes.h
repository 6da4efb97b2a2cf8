#pragma once

// Installs the main flow menus into the scene router: the world choice and the story home as start
// scenes, and the about screen, the loco choice of a single game, the story list and the game list
// as menus other folders open. Menus it does not build go on to the entry installed before.
void RegisterMenuScenes();
