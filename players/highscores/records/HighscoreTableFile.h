#pragma once

#include <string>

// How a ranking table reaches the disk: the two file operations the tables need, in one place so
// they can move to a shared file-safety helper without touching the tables.
class HighscoreTableFile {
public:
    static constexpr const char* kDamagedSuffix = ".damaged";

    // Writes through a temporary file renamed over the table: the table is whole, old or new.
    static bool WriteAtomically(const std::string& text, const std::string& path);
    // Renames the file to "<path>.damaged", or "-2", "-3" ... after it when that is taken; the
    // name it got, or empty when it could not be moved (then it must not be written over).
    static std::string KeepDamagedAside(const std::string& path);
};
