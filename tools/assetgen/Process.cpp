/*
 * Starts and awaits child programs, spreads work over threads and compares file times. runProcess
 * joins startProcess and waitForExit, which are separate so that a caller can set up its own file
 * actions or do something between the two.
 */
#include "tools/assetgen/Process.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace assetgen {

pid_t startProcess(const std::vector<std::string>& argv, const posix_spawn_file_actions_t& actions) {
    if (argv.empty())
        return -1;
    std::vector<char*> args;
    // The pointers refer to argv's own strings, and the list must end in a null pointer for
    // posix_spawnp.
    args.reserve(argv.size() + 1);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        return -1;
    return pid;
}

int waitForExit(pid_t pid) {
    int status = 0;
    // A signal may interrupt the wait, which is then simply repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return 127;
    // A child killed by signal 9 yields 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int runProcess(const std::vector<std::string>& argv, bool quiet) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const pid_t pid = startProcess(argv, actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid < 0 ? 127 : waitForExit(pid);
}

unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// Threads draw indices from one shared counter, so each index is handled once, in no fixed order,
// and work must bear concurrent calls. A failure does not stop the rest. The caller works too, so
// jobs = 4 starts three threads.
bool parallelFor(size_t count, unsigned jobs, const std::function<bool(size_t)>& work) {
    std::atomic<size_t> next{0};
    std::atomic<bool> allGood{true};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++)
            if (!work(i))
                allGood = false;
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::max(1u, jobs); ++t)
        threads.emplace_back(worker);
    worker();
    // The workers use this function's locals by reference, so all must end before it returns.
    for (auto& t : threads)
        t.join();
    return allGood;
}

bool isOutOfDate(const std::filesystem::path& target, const std::vector<std::filesystem::path>& sources) {
    std::error_code ec;
    auto targetTime = std::filesystem::last_write_time(target, ec);
    if (ec)
        return true;
    // Equal times count as up to date, while a source that cannot be read forces a rebuild.
    for (const auto& source : sources) {
        auto sourceTime = std::filesystem::last_write_time(source, ec);
        if (ec || sourceTime > targetTime)
            return true;
    }
    return false;
}

} // namespace assetgen
