#include "tools/assetgen/Process.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace assetgen {

int runProcess(const std::vector<std::string>& argv, bool quiet) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return 127;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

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
    for (auto& t : threads)
        t.join();
    return allGood;
}

bool isOutOfDate(const std::filesystem::path& target, const std::vector<std::filesystem::path>& sources) {
    std::error_code ec;
    auto targetTime = std::filesystem::last_write_time(target, ec);
    if (ec)
        return true;
    for (const auto& source : sources) {
        auto sourceTime = std::filesystem::last_write_time(source, ec);
        if (ec || sourceTime > targetTime)
            return true;
    }
    return false;
}

} // namespace assetgen
