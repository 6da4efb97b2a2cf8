#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Encodes a WAV file as the mono MP3 the game plays (lame, constant bit rate in kbit/s), written
// atomically onto mp3.
bool encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int kbps);

// The length of a sound file in seconds as sox measures it; false when it cannot be measured.
bool measureSeconds(const std::filesystem::path& file, double& seconds);

// Seconds with millisecond precision and a '.' whatever the locale: the form audiotimestamps.xml keeps.
std::string formatSeconds(double seconds);

} // namespace assetgen
