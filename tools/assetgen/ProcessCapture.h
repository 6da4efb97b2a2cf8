#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Runs a program found on PATH (no shell) and collects what it writes to its standard output; its
// standard error is passed through. Returns the exit status, 127 when it could not be started.
int runProcessCapture(const std::vector<std::string>& argv, std::string& output);

} // namespace assetgen
