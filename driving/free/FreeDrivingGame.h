#pragma once

// Free driving: the lever at once, no time, no task, until the child leaves.
void RegisterFreeDrivingGame();
