#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Programs the tests start: a command run to its end, and a loopback pack server that runs until
// the test ends.
namespace childprocess {

// Runs the command with its output appended to logFile (when not empty); returns its exit code,
// or -1 when it could not be started or was killed.
int Run(const std::vector<std::string>& command, const std::string& logFile = "");

} // namespace childprocess

// tests/download/data/pack_server.py on 127.0.0.1: started with its options, stopped (by its
// process id) when destroyed. Its request log goes to a file the test can read.
class PackServer {
public:
    PackServer(const std::vector<std::string>& options, const std::string& logFile);
    ~PackServer();
    PackServer(const PackServer&) = delete;
    PackServer& operator=(const PackServer&) = delete;

    // 0 when the server did not report its port in time.
    int Port() const { return m_port; }
    std::string URL(const std::string& scheme = "http") const;
    // The request lines logged so far ("GET /data.zip HTTP/1.1" ...).
    std::string Log() const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_logFile;
};
