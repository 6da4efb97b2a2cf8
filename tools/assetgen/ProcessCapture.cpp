/*
 * Runs a program with its standard output tied to a pipe and reads that to the end before
 * collecting the exit status, since a child facing a full pipe would never exit.
 */
#include "tools/assetgen/ProcessCapture.h"

#include "tools/assetgen/Process.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace assetgen {

int runProcessCapture(const std::vector<std::string>& argv, std::string& output) {
    output.clear();
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return 127;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const pid_t pid = startProcess(argv, actions);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must go, or read would never report the end of the output.
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return 127;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    return waitForExit(pid);
}

} // namespace assetgen
