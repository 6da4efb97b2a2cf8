#pragma once

// Installs the profile screens and the multiplayer player choice into the scene router: the
// profile choice of the header's profile button, the editor for a new profile and the player
// choice of a multiplayer game.
void RegisterPlayerScenes();
