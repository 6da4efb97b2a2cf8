#pragma once

// Registers the games that live with the driving scene: practice, balancing and free driving.
void RegisterDrivingGames();
