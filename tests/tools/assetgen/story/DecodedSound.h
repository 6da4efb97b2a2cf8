#pragma once

#include <filesystem>

// How long a sound plays in the game: decoded by the game's audio backend (SDL_mixer, silent driver)
// into the mixer's format. Negative when the backend cannot decode the file.
double decodedSeconds(const std::filesystem::path& file);
