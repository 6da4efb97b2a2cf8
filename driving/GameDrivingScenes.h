#pragma once

// Installs into the scene router the driving scenes of the state types beyond the practice drive
// that this build has (free driving); other types go on to the entry installed before.
void RegisterGameDrivingScenes();
