/*
 * Starts child programs with fork and exec: Run() waits for the exit code, while a PackServer
 * keeps a Python server running until its destructor ends it. The server reports its port through
 * a pipe on its standard output, and the constructor waits for that line before URL() is of use.
 */
#include "tests/download/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A negative descriptor leaves that stream as inherited. The argument array is built before the
// fork and points into `command`, which must outlive the call.
pid_t Spawn(const std::vector<std::string>& command, int outputFile, int errorFile) {
    std::vector<char*> arguments;
    for (const std::string& word : command) {
        arguments.push_back(const_cast<char*>(word.c_str()));
    }
    arguments.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The copy made by dup2 survives exec, although the original descriptor is marked
        // close-on-exec.
        if (outputFile >= 0) {
            ::dup2(outputFile, STDOUT_FILENO);
        }
        if (errorFile >= 0) {
            ::dup2(errorFile, STDERR_FILENO);
        }
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    return pid;
}

// Gives -1 both for no path and for a failed open; either way output isn't redirected.
int OpenLog(const std::string& logFile) {
    return logFile.empty() ? -1 : ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

} // namespace

int childprocess::Run(const std::vector<std::string>& command, const std::string& logFile) {
    const int log = OpenLog(logFile);
    const pid_t pid = Spawn(command, log, log);
    if (log >= 0) {
        ::close(log);
    }
    int status = 0;
    // A child ended by a signal gives -1 too; a program that can't be started gives 127.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

PackServer::PackServer(const std::vector<std::string>& options, const std::string& logFile)
    : m_logFile(logFile) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> command = {"python3", std::string(RAILPLAY_TEST_DATA) + "/pack_server.py"};
    command.insert(command.end(), options.begin(), options.end());
    const int log = OpenLog(logFile);
    m_pid = Spawn(command, pipeEnds[1], log);
    ::close(pipeEnds[1]);
    if (log >= 0) {
        ::close(log);
    }
    // The server prints "PORT <n>" once it listens.
    std::string line;
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    char c = 0;
    // The ten seconds apply to each byte, not to the whole line.
    while (line.find('\n') == std::string::npos && ::poll(&waiting, 1, 10000) == 1 &&
           ::read(pipeEnds[0], &c, 1) == 1) {
        line += c;
    }
    ::close(pipeEnds[0]);
    if (line.rfind("PORT ", 0) == 0) {
        m_port = std::atoi(line.c_str() + 5);
    }
}

PackServer::~PackServer() {
    // The guard matters: kill with -1 would signal every process it may reach.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

std::string PackServer::URL(const std::string& scheme) const {
    return scheme + "://127.0.0.1:" + std::to_string(m_port) + "/";
}

std::string PackServer::Log() const {
    std::ifstream stream(m_logFile);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}
