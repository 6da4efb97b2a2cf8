#pragma once

#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace assetgen {

// Runs a program found on PATH with its arguments, no shell involved; returns its exit status
// (127 when it could not be started). Its output goes to ours unless quiet is set.
int runProcess(const std::vector<std::string>& argv, bool quiet = false);

// Starts a program found on PATH (no shell) with the given file actions; -1 when it could not be started.
pid_t startProcess(const std::vector<std::string>& argv, const posix_spawn_file_actions_t& actions);

// Waits for a started program: its exit status, 128 + signal when it was killed, 127 when waiting failed.
int waitForExit(pid_t pid);

// The processors this process may run on (its affinity mask, as nproc counts them), at least 1;
// the machine's count when the mask cannot be read.
unsigned usableCores();

// Calls work(i) for i in [0, count) on up to `jobs` threads; true when every call returned true.
bool parallelFor(size_t count, unsigned jobs, const std::function<bool(size_t)>& work);

// True when target is missing or older than any of the sources.
bool isOutOfDate(const std::filesystem::path& target, const std::vector<std::filesystem::path>& sources);

} // namespace assetgen
