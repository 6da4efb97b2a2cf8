#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Encodes a WAV file as the mono MP3 the game plays (lame, constant bit rate in kbit/s), written
// atomically onto mp3. Always at 44.1 kHz: there the game's decoder drops the encoder's padding, so
// the mp3 plays exactly as long as the wav (lower rates come back some 50 ms longer).
bool encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int kbps);

// The encoder and its settings in words, part of every sound's stamp so that changing them remakes it.
std::string encoderDescription(int kbps);

// The length of a sound file in seconds as soxi measures it; false when it cannot be measured.
bool measureSeconds(const std::filesystem::path& file, double& seconds);

// Seconds with millisecond precision and a '.' whatever the locale: the form audiotimestamps.xml keeps.
std::string formatSeconds(double seconds);

} // namespace assetgen
