#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Runs a program found on PATH with its arguments, no shell involved; returns its exit status
// (127 when it could not be started). Its output goes to ours unless quiet is set.
int runProcess(const std::vector<std::string>& argv, bool quiet = false);

// Calls work(i) for i in [0, count) on up to `jobs` threads; true when every call returned true.
bool parallelFor(size_t count, unsigned jobs, const std::function<bool(size_t)>& work);

// True when target is missing or older than any of the sources.
bool isOutOfDate(const std::filesystem::path& target, const std::vector<std::filesystem::path>& sources);

} // namespace assetgen
