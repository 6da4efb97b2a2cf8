// station-sim: the simulated command station as its own process, advanced in real time.
#include "station/SimOptions.h"
#include "station/SimulatedStation.h"
#include "station/main/StatusPrinter.h"

#include "railplay/Product.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace {

// A signal handler may portably write to this type; the handler does nothing else, and the main
// loop notices the flag on its next round.
volatile std::sig_atomic_t g_stop = 0;

void requestStop(int) {
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = station::SimOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "station-sim: " << error << '\n' << station::SimOptions::usage();
        // Exit status 2 stands for unusable options or an unusable layout, 1 for a station that
        // could not be opened, and 0 for help, version or a stop by signal.
        return 2;
    }
    if (options->help) {
        std::cout << station::SimOptions::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "station-sim (" << railplay::kProductName << ") " << railplay::kVersion << '\n';
        return 0;
    }
    auto layout = station::Layout::load(options->layoutPath(), error);
    if (!layout) {
        std::cerr << "station-sim: " << error << '\n';
        return 2;
    }
    station::SimulatedStation simulated(*layout, options->station);
    if (!simulated.open(error)) {
        std::cerr << "station-sim: " << error << '\n';
        return 1;
    }
    // Printed only once open() has succeeded, and flushed by endl, so a process reading the output
    // through a pipe can take this line as the sign that the station is up.
    std::cout << "station-sim: listening on " << options->station.bindAddress << ":" << simulated.port()
              << ", layout " << options->layoutPath() << " (" << layout->name() << "), "
              << (options->station.reports == station::ReportKind::Address ? "address" : "rfid") << " reports"
              << std::endl;
    // Until here both signals keep their default action and end the process during setup.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    station::StatusPrinter printer;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (g_stop == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto now = Clock::now();
        // The step is the time measured, not the 2 ms asked for, since sleep_for may take longer:
        // a round of 5 ms advances the simulation by 0.005 s. Measuring from now to now also
        // counts the time spent printing.
        simulated.step(std::chrono::duration<double>(now - last).count());
        last = now;
        printer.print(simulated, std::cout);
        std::cout.flush();
    }
    return 0;
}
