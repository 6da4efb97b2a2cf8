// How long a detector report takes from the simulated station to its notification on the main
// thread, with the game's frames at 60 Hz, and how steady the link's 200 ms keep-alive is.
#include "engine/services/NotificationCenter.h"
#include "link/LinkSettings.h"
#include "link/Network.h"
#include "station/SimulatedStation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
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
    std::vector<double> latencies;
    engine::NotificationCenter::getInstance().addObserver(
        &latencies, "NotificationGetLocoNetDetector", [&](engine::Ref*) {
            if (sent != Clock::time_point{})
                latencies.push_back(std::chrono::duration<double>(Clock::now() - sent).count());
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
        while (static_cast<int>(latencies.size()) < reports) {
            if (sent == Clock::time_point{}) {
                occupied = !occupied;
                simulated.forceDetector(0, occupied ? station::DetectorForce::Occupied
                                                    : station::DetectorForce::Free);
                sent = Clock::now();
            }
            simulated.step(kFrameSeconds);
            std::this_thread::sleep_until(nextFrame += std::chrono::microseconds(16667));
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
}
BENCHMARK(ReportToNotificationLatency)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// A silent peer that only listens: every datagram after the opening sequence is a keep-alive repeat.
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
            if (last != Clock::time_point{})
                intervals.push_back(std::chrono::duration<double>(now - last).count());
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
    intervals.erase(intervals.begin(), intervals.begin() + std::min<size_t>(4, intervals.size() - 1));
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

} // namespace

BENCHMARK_MAIN();
