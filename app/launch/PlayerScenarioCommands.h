#pragma once

namespace scenario {
class ScenarioRunner;
}

// The scenario commands of the profile screens: opening a menu, typing into the text field that
// has the keyboard, a pictures folder with fixture pictures for the photo picker, and the
// signed-in player and the profiles saved in the file.
void AddPlayerScenarioCommands(scenario::ScenarioRunner& runner);
