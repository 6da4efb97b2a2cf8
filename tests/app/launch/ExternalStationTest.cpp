// The game and station-sim as two processes over loopback UDP: registration through lost datagrams,
// the stop on a silent station, on a crash and on a lost display, and the ports a station answers to.
#include "ChildProcess.h"
#include "StationSimProcess.h"
#include "tests/engine/TemporaryFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace std::chrono_literals;

constexpr auto kGameBound = 150s;

const std::string kDriveToB = std::string("drive ") + PRACTICE_LINE + " 3\n";

// A script that drives the one-target practice level to its win as a child would.
const std::string kWinScript = "wait-connected 30\n" + kDriveToB +
                               "wait-driving 90\n"
                               "child-lever 1\n"
                               "wait-occupied B 60\n"
                               "lever -1\n"
                               "wait-speed-below 1 10\n"
                               "wait-ended 10\n"
                               "expect-result won\n";

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A UDP port held by the test, or 0 when it could not be bound.
class HeldPort {
public:
    explicit HeldPort(int port = 0) {
        m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<std::uint16_t>(port));
        if (bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0) {
            socklen_t length = sizeof local;
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
            m_port = ntohs(local.sin_port);
        }
    }
    ~HeldPort() { close(m_socket); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

class ExternalStationTest : public testing::Test {
protected:
    void startStation(const std::vector<std::string>& options) {
        station = std::make_unique<StationSimProcess>(folder.path(), options);
        ASSERT_NE(station->port(), 0) << station->log();
    }
    // The game headless on a script against the station; extra options after the defaults.
    std::unique_ptr<ChildProcess> startGame(const std::string& script,
                                            const std::vector<std::string>& extra = {},
                                            std::vector<std::string> arguments = {}) {
        if (arguments.empty()) {
            arguments = {"--headless", "--script", folder.write("game.scenario", script)};
        }
        std::vector<std::string> command = {RAILPLAY_PROGRAM,
                                            "--station",
                                            "127.0.0.1:" + std::to_string(station->port()),
                                            "--seed",
                                            "7",
                                            "--lang",
                                            "en",
                                            "--data-dir",
                                            folder.path() + "data"};
        command.insert(command.end(), extra.begin(), extra.end());
        command.insert(command.end(), arguments.begin(), arguments.end());
        return std::make_unique<ChildProcess>(command, gameLog(), environment);
    }
    std::string gameLog() const { return folder.path() + "game.log"; }
    // The game ended by itself with exit code 0.
    void expectPassed(ChildProcess& game) {
        const std::optional<int> status = game.waitForExit(kGameBound);
        ASSERT_TRUE(status) << "the game did not end\n" << readFile(gameLog());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << readFile(gameLog()) << "\nstation:\n"
                                                                     << station->log();
    }
    // After the time the station took a stop and the loco came to a stand.
    void expectStopAndStandAfter(double time) {
        double stop = -1.0;
        for (const StationSimProcess::Command& command : station->commands()) {
            if (command.time >= time && command.step == 0) {
                stop = command.time;
                break;
            }
        }
        ASSERT_GE(stop, 0.0) << "no stop reached the station\n" << station->log();
        EXPECT_TRUE(station->waitFor(
            [stop](const StationSimProcess::Line& line) {
                return line.time >= stop && line.text.rfind("loco stands", 0) == 0;
            },
            5s))
            << station->log();
    }

    TemporaryFolder folder;
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::unique_ptr<StationSimProcess> station;
};

// Lost and late datagrams every way: each seed registers and the child's lever wins the drive.
class LossyStationTest : public ExternalStationTest, public testing::WithParamInterface<int> {};

TEST_P(LossyStationTest, RegistersAndTheLeverWinsTheDrive) {
    startStation({"--drop", "0.3", "--delay", "200", "--seed", std::to_string(GetParam())});
    auto game = startGame(kWinScript, {"--local-port", "0"});
    expectPassed(*game);
    EXPECT_TRUE(station->timeOf("client 127.0.0.1:")) << station->log();
}

INSTANTIATE_TEST_SUITE_P(Seeds, LossyStationTest, testing::Values(1, 2, 3));

TEST_F(ExternalStationTest, StationSilentMidDriveSeesTheStopAndTheLocoStands) {
    // The station stops answering but still hears, as when its answers are lost on the way. On a long
    // loop with the loco just past A, the silence finds the child driving towards a distant B. The
    // child drives after about 6 s here; the silence waits far longer for a machine busy with other tests.
    const std::string layout = folder.write("long-loop.txt", "name long loop\n"
                                                              "world park\n"
                                                              "route loop 30\n"
                                                              "start 1.2\n"
                                                              "detector A 0.5 0.4\n"
                                                              "detector B 25 0.4\n"
                                                              "detector C 27 0.4\n");
    startStation({"--layout", layout, "--silent-after", "20", "--silent-for", "5", "--silent-hears"});
    auto game = startGame("wait-connected 30\n" + kDriveToB +
                              "wait-driving 60\n"
                              "child-lever 0.6\n"
                              "wait-disconnected 30\n"
                              "wait-connected 30\n"
                              "seconds 1\n",
                          {"--local-port", "0"});
    expectPassed(*game);
    const std::optional<double> silence = station->timeOf("silent");
    ASSERT_TRUE(silence) << station->log();
    const std::vector<StationSimProcess::Command> commands = station->commands();
    bool running = false;
    for (const StationSimProcess::Command& command : commands) {
        if (command.time < *silence) {
            running = command.step >= StationSimProcess::kRunningStep;
        }
    }
    ASSERT_TRUE(running) << "the loco was not running when the station fell silent\n" << station->log();
    expectStopAndStandAfter(*silence);
    // The answer timeout (0.5 s) after the last heartbeat (up to 0.15 s before the silence), then at
    // once; the bound is loose against a busy machine, but far inside the 5 s of silence.
    for (const StationSimProcess::Command& command : commands) {
        if (command.time >= *silence && command.step == 0) {
            EXPECT_LT(command.time - *silence, 2.0) << station->log();
            break;
        }
    }
    // While silent nothing but stops reaches the loco.
    const double answering = station->timeOf("answering again", *silence).value_or(1e9);
    for (const StationSimProcess::Command& command : commands) {
        if (command.time > *silence + 2.0 && command.time < answering) {
            EXPECT_EQ(command.step, 0) << station->log();
        }
    }
}

// Each crash signal: the handler's stop reaches the station and the crash is still a crash.
class CrashTest : public ExternalStationTest, public testing::WithParamInterface<int> {};

TEST_P(CrashTest, StopsTheRunningLocoAndStillCrashes) {
    startStation({});
    auto game = startGame("wait-connected 30\n" + kDriveToB + "seconds 120\n", {"--local-port", "0"});
    ASSERT_TRUE(station->waitForRunningLoco(60s)) << station->log() << readFile(gameLog());
    const double crash = station->lines().back().time;
    game->signal(GetParam());
    const std::optional<int> status = game->waitForExit(20s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam()) << "status " << *status;
    expectStopAndStandAfter(crash);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashTest, testing::Values(SIGSEGV, SIGABRT, SIGBUS, SIGFPE),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// Asked to end: the game closes as it does normally, and the stop goes out on the way.
class TerminationTest : public ExternalStationTest, public testing::WithParamInterface<int> {};

TEST_P(TerminationTest, EndsWithTheLocoStopped) {
    startStation({});
    auto game = startGame("wait-connected 30\n" + kDriveToB + "seconds 120\n", {"--local-port", "0"});
    ASSERT_TRUE(station->waitForRunningLoco(60s)) << station->log() << readFile(gameLog());
    const double asked = station->lines().back().time;
    game->signal(GetParam());
    const std::optional<int> status = game->waitForExit(20s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status)) << "status " << *status;
    expectStopAndStandAfter(asked);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

std::string findProgram(const std::string& name) {
    std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    std::string folder;
    while (std::getline(path, folder, ':')) {
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// The X server ends under a window: no crash, the stop goes out, the game says why it ended.
TEST_F(ExternalStationTest, DisplayLossStopsTheLocoAndEndsTheGame) {
    const std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    int displayPipe[2];
    ASSERT_EQ(pipe(displayPipe), 0);
    // Xvfb picks a free display and writes its number to the descriptor.
    ChildProcess server({xvfb, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp"},
                        folder.path() + "xvfb.log");
    close(displayPipe[1]);
    std::string display;
    char digit = 0;
    while (read(displayPipe[0], &digit, 1) == 1 && digit != '\n') {
        display += digit;
    }
    close(displayPipe[0]);
    ASSERT_FALSE(display.empty()) << readFile(folder.path() + "xvfb.log");

    startStation({});
    environment = {"DISPLAY=:" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    auto game = startGame("", {"--local-port", "0"}, {"--drive", PRACTICE_LINE, "3"});
    ASSERT_TRUE(station->waitForRunningLoco(60s)) << station->log() << readFile(gameLog());
    const double lost = station->lines().back().time;
    server.signal(SIGTERM);
    ASSERT_TRUE(server.waitForExit(10s));
    const std::optional<int> status = game->waitForExit(20s);
    ASSERT_TRUE(status) << readFile(gameLog());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "status " << *status << "\n"
                                                                 << readFile(gameLog());
    EXPECT_NE(readFile(gameLog()).find("the display went away"), std::string::npos) << readFile(gameLog());
    expectStopAndStandAfter(lost);
}

// A station that answers to the usual port, whatever port the game sent from.
TEST_F(ExternalStationTest, StationAnsweringToTheUsualPortReachesTheGame) {
    if (HeldPort(21105).port() == 0) {
        GTEST_SKIP() << "port 21105 is in use on this machine";
    }
    startStation({"--reply-port", "21105"});
    auto game = startGame("wait-connected 10\n");
    expectPassed(*game);
}

// Against a station outside the process the script's seconds are real seconds: a faster clock would
// time out the station's answers and pause the game for nothing.
TEST_F(ExternalStationTest, HeadlessScriptKeepsTheStationsTime) {
    startStation({});
    const auto started = std::chrono::steady_clock::now();
    auto game = startGame("wait-connected 10\nseconds 2\n", {"--local-port", "0"});
    expectPassed(*game);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 2s);
}

TEST_F(ExternalStationTest, TakenPortIsSaidInOneLineAndAFreeOneServes) {
    HeldPort taken;
    ASSERT_NE(taken.port(), 0);
    startStation({});
    auto game = startGame("wait-connected 10\n", {"--local-port", std::to_string(taken.port())});
    expectPassed(*game);
    const std::string log = readFile(gameLog());
    const std::string line = "link: port " + std::to_string(taken.port()) + " is taken";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

} // namespace
