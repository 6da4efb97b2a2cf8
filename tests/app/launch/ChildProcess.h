#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program started by a test, its standard output and error going to one file. It never outlives
// the test: the destructor ends it (SIGTERM, then SIGKILL after 3 s) and reaps it if it still runs.
class ChildProcess {
public:
    // Extra environment entries are "NAME=value"; no core files are written when it crashes.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& logFile,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    void signal(int number) const;
    // The wait status once it ended within the bound; nothing (and still running) otherwise.
    std::optional<int> waitForExit(std::chrono::milliseconds bound);

private:
    pid_t m_pid = -1;
};
