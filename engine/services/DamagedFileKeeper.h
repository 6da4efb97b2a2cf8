#pragma once

#include <string>

namespace engine {

// Files the game writes (settings, profiles, rankings, task lists) hold what a family made: one
// that cannot be read is renamed aside for someone to recover, never written over.
class DamagedFileKeeper {
public:
    // "<name>.damaged", then "<name>.damaged-2", "-3" ...; earlier copies stay.
    static constexpr const char* kSuffix = ".damaged";

    // Renames the file to the first free name and prints one line on stderr:
    // "<who>: <path>: <reason>; kept as <new name>; <fallback>". When the rename fails the file is
    // left as it is, the line says so, and no AtomicFile replaces it for the rest of the run.
    // Returns the new name, or "" when the file stayed where it was.
    static std::string keepAside(const std::string& path, const std::string& who, const std::string& reason,
                                 const std::string& fallback);

    // True while a damaged file at this path could not be moved aside.
    static bool isLeftInPlace(const std::string& path);
    // The file at this path was read fine again: it may be saved over as usual.
    static void forget(const std::string& path);
};

} // namespace engine
