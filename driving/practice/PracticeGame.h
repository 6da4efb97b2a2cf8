#pragma once

// The plain practice drive: drive to the action points and stop on them in time.
void RegisterPracticeGame();
