#pragma once

// The shell game: packages checked at the stations against the syndicate.
void RegisterShellGame();
