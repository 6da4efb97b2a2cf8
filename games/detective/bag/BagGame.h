#pragma once

// The bag code game: codes cracked by dragging bags at the stations.
void RegisterBagGame();
