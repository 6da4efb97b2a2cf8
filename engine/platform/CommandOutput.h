#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Runs a program (no shell: the arguments reach it as they are) and reads what it prints; used for
// the desktop's own dialogs. Blocks until the program ends.
class CommandOutput {
public:
    // The first line the program printed, when it started and exited with status 0; nullopt otherwise.
    static std::optional<std::string> firstLine(const std::vector<std::string>& arguments);
};

} // namespace engine
