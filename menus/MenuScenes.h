#pragma once

// Installs the main flow menus into the scene router: the world choice and the story home as start
// scenes, the about screen and the loco choice of a single game as menus other folders open, and the
// story or game list over the story home for the story sequences' buttons. Menus it does not build
// go on to the entry installed before.
void RegisterMenuScenes();
