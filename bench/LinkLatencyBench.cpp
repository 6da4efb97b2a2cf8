// How long a detector report takes from the simulated station to its notification on the main
// thread, with the game's frames at 60 Hz (and how much of that is the frame starting late rather
// than the link's work), how steady the link's 200 ms keep-alive is, and how soon the link is back
// after the station was silent or restarted (which needs the link to register again), measured
// against the keep-alive period.
#include "engine/services/NotificationCenter.h"
#include "link/LinkSettings.h"
#include "link/Network.h"
#include "station/SimulatedStation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <netinet/in.h>
#include <numeric>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(std::ceil(fraction * values.size())) - 1);
    return values[index];
}

Network& openLinkTo(int stationPort) {
    LinkSettings settings;
    settings.moduleAddress = settings.stationAddress = "127.0.0.1";
    settings.stationPort = stationPort;
    settings.localPort = 0;
    Network& link = Network::Instance();
    link.terminateNetworkConnection();
    link.Configure(settings);
    link.SetWaitFunction([](std::chrono::milliseconds) {});
    link.initialiseNetworkConnection();
    return link;
}

void ReportToNotificationLatency(benchmark::State& state) {
    station::SimulatedStation simulated(station::Layout::fallback());
    std::string error;
    if (!simulated.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Network& link = openLinkTo(simulated.port());
    Clock::time_point sent{};
    // The frame the game is in: when it was due to start, and how many have started since the report.
    Clock::time_point frameDue{};
    Clock::time_point frameWoke{};
    int framesSinceSent = 0;
    std::vector<double> latencies;
    std::vector<double> framesToPost;
    std::vector<double> postAfterDue;
    std::vector<double> wokeLate;
    std::vector<double> postAfterWaking;
    engine::NotificationCenter::getInstance().addObserver(
        &latencies, "NotificationGetLocoNetDetector", [&](engine::Ref*) {
            if (sent != Clock::time_point{}) {
                const auto now = Clock::now();
                latencies.push_back(std::chrono::duration<double>(now - sent).count());
                framesToPost.push_back(framesSinceSent);
                postAfterDue.push_back(std::chrono::duration<double>(now - frameDue).count());
                wokeLate.push_back(std::chrono::duration<double>(frameWoke - frameDue).count());
                postAfterWaking.push_back(std::chrono::duration<double>(now - frameWoke).count());
            }
            sent = {};
        });
    const int reports = static_cast<int>(state.range(0));
    bool occupied = false;
    auto nextFrame = Clock::now();
    for (auto _ : state) {
        // Settle: registration and the first snapshot of every detector.
        for (int frame = 0; frame < 30; ++frame) {
            simulated.step(kFrameSeconds);
            link.update(static_cast<float>(kFrameSeconds));
            std::this_thread::sleep_until(nextFrame += std::chrono::microseconds(16667));
        }
        latencies.clear();
        framesToPost.clear();
        postAfterDue.clear();
        wokeLate.clear();
        postAfterWaking.clear();
        while (static_cast<int>(latencies.size()) < reports) {
            if (sent == Clock::time_point{}) {
                occupied = !occupied;
                simulated.forceDetector(0, occupied ? station::DetectorForce::Occupied
                                                    : station::DetectorForce::Free);
                sent = Clock::now();
                framesSinceSent = 0;
            }
            simulated.step(kFrameSeconds);
            std::this_thread::sleep_until(nextFrame += std::chrono::microseconds(16667));
            frameDue = nextFrame;
            frameWoke = Clock::now();
            ++framesSinceSent;
            link.update(static_cast<float>(kFrameSeconds));
        }
    }
    engine::NotificationCenter::getInstance().removeAllObservers(&latencies);
    link.terminateNetworkConnection();
    state.counters["median_ms"] = percentile(latencies, 0.5) * 1000.0;
    state.counters["p99_ms"] = percentile(latencies, 0.99) * 1000.0;
    state.counters["frame_ms"] = kFrameSeconds * 1000.0;
    state.counters["median_per_frame"] = percentile(latencies, 0.5) / kFrameSeconds;
    state.counters["p99_per_frame"] = percentile(latencies, 0.99) / kFrameSeconds;
    // 1: every report was posted by the first frame that started after it was sent. What the time adds
    // beyond one frame is post_after_due: how late that frame started (woke_late, the system waking the
    // sleeping thread) plus the link's own work from the frame's start to the post (post_after_waking).
    state.counters["frames_to_post_max"] = *std::max_element(framesToPost.begin(), framesToPost.end());
    state.counters["post_after_due_median_ms"] = percentile(postAfterDue, 0.5) * 1000.0;
    state.counters["post_after_due_p99_ms"] = percentile(postAfterDue, 0.99) * 1000.0;
    state.counters["woke_late_p99_ms"] = percentile(wokeLate, 0.99) * 1000.0;
    state.counters["post_after_waking_p99_ms"] = percentile(postAfterWaking, 0.99) * 1000.0;
}
BENCHMARK(ReportToNotificationLatency)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// A silent peer that only listens: after the opening sequence every burst is one keep-alive tick
// (unanswered, a tick is the start sequence and a stop).
void KeepAlivePeriod(benchmark::State& state) {
    const int peer = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(peer, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(peer, reinterpret_cast<sockaddr*>(&address), &length);
    Network& link = openLinkTo(ntohs(address.sin_port));

    const int periods = static_cast<int>(state.range(0));
    std::vector<double> intervals;
    for (auto _ : state) {
        Clock::time_point last{};
        char buffer[256];
        while (static_cast<int>(intervals.size()) < periods) {
            pollfd waiting{peer, POLLIN, 0};
            if (::poll(&waiting, 1, 1000) <= 0)
                break;
            ::recv(peer, buffer, sizeof(buffer), 0);
            const auto now = Clock::now();
            const double gap = std::chrono::duration<double>(now - last).count();
            if (last != Clock::time_point{} && gap < 0.02)
                continue; // the same tick's second datagram
            if (last != Clock::time_point{})
                intervals.push_back(gap);
            last = now;
        }
    }
    link.terminateNetworkConnection();
    ::close(peer);
    if (intervals.empty()) {
        state.SkipWithError("the link sent no keep-alive");
        return;
    }
    // The opening sequence sends a burst; the steady repeats are what counts.
    intervals.erase(intervals.begin(), intervals.begin() + std::min<size_t>(2, intervals.size() - 1));
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / intervals.size();
    double variance = 0;
    for (double v : intervals)
        variance += (v - mean) * (v - mean);
    state.counters["mean_ms"] = mean * 1000.0;
    state.counters["jitter_ms"] = std::sqrt(variance / intervals.size()) * 1000.0;
    state.counters["target_ms"] = 200.0;
    state.counters["mean_per_target"] = mean / 0.2;
}
BENCHMARK(KeepAlivePeriod)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

// One game frame in real time: the station, then the link's per-frame work.
void runFrame(station::SimulatedStation* simulated, Network& link, Clock::time_point& nextFrame) {
    if (simulated != nullptr)
        simulated->step(kFrameSeconds);
    std::this_thread::sleep_until(nextFrame += std::chrono::microseconds(16667));
    link.update(static_cast<float>(kFrameSeconds));
}

void recordRecovery(benchmark::State& state, const std::vector<double>& latencies) {
    if (latencies.empty()) {
        state.SkipWithError("the link never came back");
        return;
    }
    constexpr double kKeepAliveSeconds = 0.2;
    state.counters["median_ms"] = percentile(latencies, 0.5) * 1000.0;
    state.counters["p99_ms"] = percentile(latencies, 0.99) * 1000.0;
    state.counters["keepalive_ms"] = kKeepAliveSeconds * 1000.0;
    state.counters["median_per_keepalive"] = percentile(latencies, 0.5) / kKeepAliveSeconds;
    state.counters["p99_per_keepalive"] = percentile(latencies, 0.99) / kKeepAliveSeconds;
}

// The station falls silent for a second (the game pauses), then answers again: from its first
// moment back to the link's back-on-track notification.
void RecoveryAfterSilence(benchmark::State& state) {
    station::SimulatedStation simulated(station::Layout::fallback());
    std::string error;
    if (!simulated.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Network& link = openLinkTo(simulated.port());
    bool back = false;
    engine::NotificationCenter::getInstance().addObserver(&back, "NotificationLocoBackOnTrack",
                                                          [&](engine::Ref*) { back = true; });
    std::vector<double> latencies;
    auto nextFrame = Clock::now();
    for (auto _ : state) {
        for (int cycle = 0; cycle < state.range(0); ++cycle) {
            while (!link.isConnectedWithLoco())
                runFrame(&simulated, link, nextFrame);
            simulated.goSilent(1.0);
            while (simulated.isSilent())
                runFrame(&simulated, link, nextFrame);
            back = false;
            const auto answering = Clock::now();
            for (int frame = 0; frame < 120 && !back; ++frame)
                runFrame(&simulated, link, nextFrame);
            if (back)
                latencies.push_back(std::chrono::duration<double>(Clock::now() - answering).count());
        }
    }
    engine::NotificationCenter::getInstance().removeAllObservers(&back);
    link.terminateNetworkConnection();
    recordRecovery(state, latencies);
}
BENCHMARK(RecoveryAfterSilence)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// The station is switched off for a second and a fresh one (which knows no client, as after a lost
// start sequence) takes its port: from its start to the first detector report posted, which needs
// the link to register again.
void RecoveryAfterRestart(benchmark::State& state) {
    station::StationOptions options;
    std::unique_ptr<station::SimulatedStation> simulated =
        std::make_unique<station::SimulatedStation>(station::Layout::fallback(), options);
    std::string error;
    if (!simulated->open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    options.port = simulated->port();
    Network& link = openLinkTo(options.port);
    bool reported = false;
    engine::NotificationCenter::getInstance().addObserver(&reported, "NotificationGetLocoNetDetector",
                                                          [&](engine::Ref*) { reported = true; });
    std::vector<double> latencies;
    auto nextFrame = Clock::now();
    for (auto _ : state) {
        for (int cycle = 0; cycle < state.range(0); ++cycle) {
            while (!link.isConnectedWithLoco())
                runFrame(simulated.get(), link, nextFrame);
            simulated.reset();
            for (int frame = 0; frame < 60; ++frame)
                runFrame(nullptr, link, nextFrame);
            simulated = std::make_unique<station::SimulatedStation>(station::Layout::fallback(), options);
            if (!simulated->open(error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            link.clearBuffer();
            reported = false;
            const auto started = Clock::now();
            for (int frame = 0; frame < 120 && !reported; ++frame)
                runFrame(simulated.get(), link, nextFrame);
            if (reported)
                latencies.push_back(std::chrono::duration<double>(Clock::now() - started).count());
        }
    }
    engine::NotificationCenter::getInstance().removeAllObservers(&reported);
    link.terminateNetworkConnection();
    recordRecovery(state, latencies);
}
BENCHMARK(RecoveryAfterRestart)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
