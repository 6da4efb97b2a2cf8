/*
 * Runs the station program as a child process and learns what it does from its log file alone. The
 * constructor polls the log until the port appears. Later questions read the whole file again, so
 * they see what has been written up to that moment: log() gives the raw text, lines() splits it
 * into time and text, and the other queries filter those lines.
 */
#include "StationSimProcess.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Port 0 lets the system choose a free port, so runs side by side do not collide; the real number
// has to be read from the log.
std::vector<std::string> commandLine(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {STATION_SIM_PROGRAM, "--port", "0"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

} // namespace

// The folder is joined to the file name without a separator, so it must end in one. m_logFile is
// declared before m_process and is therefore ready when the child process is given it.
StationSimProcess::StationSimProcess(const std::string& folder, const std::vector<std::string>& options)
    : m_logFile(folder + "station-sim.log"), m_process(commandLine(options), m_logFile) {
    // After ten seconds without the message the constructor returns normally with m_port still 0,
    // so callers have to check port().
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_port == 0 && std::chrono::steady_clock::now() < deadline) {
        const std::string text = log();
        const std::string marker = "listening on 127.0.0.1:";
        const std::string::size_type at = text.find(marker);
        // The comma after the number shows that the number is complete. Without this check a
        // half-written line could turn port 40123 into 401.
        if (at != std::string::npos && text.find(',', at) != std::string::npos) {
            m_port = std::stoi(text.substr(at + marker.size()));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

std::string StationSimProcess::log() const {
    std::ifstream file(m_logFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<StationSimProcess::Line> StationSimProcess::lines() const {
    std::vector<Line> result;
    std::istringstream text(log());
    std::string line;
    while (std::getline(text, line)) {
        double time = 0.0;
        int consumed = 0;
        // %n does not count in the result of sscanf, so success is 1, and consumed stays 0 if the
        // closing bracket is missing. "[12.5] loco" gives the time 12.5 and the text from offset
        // 7. Lines without a time stamp are dropped.
        if (std::sscanf(line.c_str(), "[%lf] %n", &time, &consumed) == 1 && consumed > 0) {
            result.push_back({time, line.substr(static_cast<std::size_t>(consumed))});
        }
    }
    return result;
}

std::vector<StationSimProcess::Command> StationSimProcess::commands() const {
    std::vector<Command> result;
    for (const Line& line : lines()) {
        int step = 0;
        char direction[16] = {};
        // Both the step and the direction must be there, and only loco 3 counts. The width 15
        // leaves room for the terminating zero in the buffer of 16.
        if (std::sscanf(line.text.c_str(), "loco 3: step %d %15[a-z]", &step, direction) == 2) {
            result.push_back({line.time, step, std::string(direction) == "forward"});
        }
    }
    return result;
}

std::optional<double> StationSimProcess::timeOf(const std::string& text, double after) const {
    for (const Line& line : lines()) {
        if (line.time >= after && line.text.rfind(text, 0) == 0) {
            return line.time;
        }
    }
    return std::nullopt;
}

bool StationSimProcess::waitFor(const std::function<bool(const Line&)>& check,
                                std::chrono::milliseconds bound) const {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The log is looked at before the time is, so even a bound of zero gets one check.
    do {
        for (const Line& line : lines()) {
            if (check(line)) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool StationSimProcess::waitForRunningLoco(std::chrono::milliseconds bound) const {
    return waitFor(
        [](const Line& line) {
            int step = 0;
            return std::sscanf(line.text.c_str(), "loco 3: step %d", &step) == 1 && step >= kRunningStep;
        },
        bound);
}
