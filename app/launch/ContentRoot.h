#pragma once

#include <filesystem>
#include <string>

// Where the packaged content tree lies when --assets does not say: beside the program, so the same
// binary runs installed (bin/../share/railplay) and from the build folder (build/bin/../content).
class ContentRoot {
public:
    // The installed tree when it is there, else the build folder's.
    static std::string BesideProgram(const std::filesystem::path& programFolder);
    // The folder of the running program; empty when the system cannot tell.
    static std::filesystem::path ProgramFolder();
};
