#pragma once

// Installs the scenes of the menu scaffolding into the scene router (the intro as the start scene
// while no station answers); start scenes it does not build go on to the entry installed before.
void RegisterScaffoldingScenes();
