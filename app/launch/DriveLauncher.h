#pragma once

#include <string>

// Opens the driving scene of one level directly, as a story would after its task screen: for the
// `drive` scenario command and the `--drive LINE LEVEL` option. LINE is a catalogue line's file or
// story name, or a line file (absolute, or relative to folder). Returns why it could not, or "".
std::string OpenDrive(const std::string& line, long levelId, const std::string& folder);
