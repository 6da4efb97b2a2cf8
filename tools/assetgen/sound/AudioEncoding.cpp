/*
 * Runs the command line tools lame and soxi to encode and measure sounds, and puts settings and
 * lengths into text that can be stored and compared.
 */
#include "tools/assetgen/sound/AudioEncoding.h"

#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/Process.h"
#include "tools/assetgen/ProcessCapture.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace assetgen {

bool encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int kbps) {
    return publishAtomically(mp3, [&](const std::filesystem::path& temporary) {
        const bool encoded = runProcess({"lame", "--quiet", "-m", "m", "--resample", "44.1", "-b",
                                         std::to_string(kbps), wav.string(), temporary.string()}) == 0;
        if (!encoded)
            std::cerr << "assetgen: lame could not encode " << mp3.string() << "\n";
        return encoded;
    });
}

std::string encoderDescription(int kbps) {
    // Must be changed together with the lame arguments in encodeMp3; otherwise stamps holding this
    // text still match and old files are kept.
    return "lame mono 44.1 kHz " + std::to_string(kbps) + " kbit/s";
}

bool measureSeconds(const std::filesystem::path& file, double& seconds) {
    std::string output;
    if (runProcessCapture({"soxi", "-D", file.string()}, output) != 0)
        return false;
    std::istringstream in(output);
    // soxi's output is read with '.' as the decimal point, whatever the global locale.
    in.imbue(std::locale::classic());
    in >> seconds;
    return static_cast<bool>(in) && seconds > 0;
}

std::string formatSeconds(double seconds) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Fixed notation makes the precision count decimals: 12.5 becomes 12.500.
    out.setf(std::ios::fixed);
    out.precision(3);
    out << seconds;
    return out.str();
}

} // namespace assetgen
