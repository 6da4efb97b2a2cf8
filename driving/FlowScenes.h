#pragma once

// Installs into the scene router the scenes around a driving state: the loading screen, the loco
// selection, the explanation and task screens and the result screens of stories and games.
void RegisterFlowScenes();
