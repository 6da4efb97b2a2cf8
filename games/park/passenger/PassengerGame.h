#pragma once

// The passenger game: passengers wait at the stations and ride to their destinations.
void RegisterPassengerGame();
