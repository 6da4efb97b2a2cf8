#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// station-sim as its own process on a free loopback port, and what its log tells: every line is
// "[station time] what happened".
class StationSimProcess {
public:
    struct Line {
        double time;
        std::string text;
    };
    struct Command {
        double time;
        int step;
        bool forward;
    };

    StationSimProcess(const std::string& folder, const std::vector<std::string>& options);

    // The port it listens on, 0 when it did not start.
    int port() const { return m_port; }
    std::vector<Line> lines() const;
    // The drive commands for the loco as the station took them, in order.
    std::vector<Command> commands() const;
    // The first line at or after the time that starts with the text.
    std::optional<double> timeOf(const std::string& text, double after = 0.0) const;
    // Waits until the log holds a line that passes the check; false after the bound.
    bool waitFor(const std::function<bool(const Line&)>& check, std::chrono::milliseconds bound) const;
    // The loco was told a running speed.
    static constexpr int kRunningStep = 20;
    bool waitForRunningLoco(std::chrono::milliseconds bound) const;
    std::string log() const;

private:
    std::string m_logFile;
    ChildProcess m_process;
    int m_port = 0;
};
