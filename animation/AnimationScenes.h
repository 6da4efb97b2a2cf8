#pragma once

// Installs the animation scene into the scene router: the level flow's sequences replace the running
// scene with all three buttons, sequences of their own are pushed with the menu button only.
void RegisterAnimationScenes();
