#pragma once

#include <string>

class LevelData;

// Starting one level of a line directly, for scenario commands and the `--drive LINE LEVEL` option.
// LINE is a catalogue line's file or story name, or a line file (absolute, or relative to folder).

// Finds that level and makes its line the story being played; nullptr, with why in error, when it cannot.
LevelData* PrepareStoryLevel(const std::string& line, long levelId, const std::string& folder,
                             std::string& error);

// Opens the level's driving scene as a story would after its task screen. Returns why it could not, or "".
std::string OpenDrive(const std::string& line, long levelId, const std::string& folder);
