#pragma once

// The memory game: picture cards beside the track, revealed and compared at the action points.
void RegisterMemoryGame();
