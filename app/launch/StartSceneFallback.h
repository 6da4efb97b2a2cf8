#pragma once

// Makes the scene router's start scene never come back empty: a start scene that has not been built
// yet is replaced by the connection status screen, so the game always shows something useful.
// Call it after every scene has registered itself.
void InstallStartSceneFallback();
