#pragma once

// The deduction game: witnesses questioned at the stations, the culprit accused, with notes.
void RegisterDeductionGame();
