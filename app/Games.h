#pragma once

// Registers every game's state type, once per process; the catalogue needs them before it loads.
void RegisterGames();
