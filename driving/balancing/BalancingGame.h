#pragma once

// Balancing: carry an object on the wagon without losing it, confirmed by the child at the end.
void RegisterBalancingGame();
