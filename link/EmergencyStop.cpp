/*
 * Keeps ready-made stop datagrams in static storage so that a signal handler can send one without
 * building anything. Arm fills the buffers and publishes the socket last; the socket value is also
 * the armed flag, with -1 for disarmed. SetDirection and SetUseStationAddress only switch which
 * prepared command and address Send picks.
 */
#include "link/EmergencyStop.h"

#include "link/StationProtocol.h"

#include <sys/socket.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace {

constexpr std::size_t kStopBytes = 10;
constexpr int kCopies = 3;

// Written only while disarmed, read by the handler once armed.
struct Prepared {
    std::uint8_t stop[2][kStopBytes];
    sockaddr_in destination[2];
};
Prepared g_prepared;
std::atomic<int> g_socket{-1};
std::atomic<bool> g_forward{true};
std::atomic<bool> g_useStation{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler reads these");

// SIGABRT also covers abort(), and with it an uncaught C++ exception.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
alignas(16) char g_alternateStack[64 * 1024];

void onCrash(int signal) {
    EmergencyStop::Send();
    // The handler was reset to the default on entry: raised again, the signal ends the process as it
    // would have without us, once this handler returns.
    std::raise(signal);
}

} // namespace

void EmergencyStop::InstallCrashHandlers() {
    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof g_alternateStack;
    // An alternate stack belongs to the calling thread alone, so this must run on the thread whose
    // stack overflow is to be handled.
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int signal : kCrashSignals) {
        sigaction(signal, &action, nullptr);
    }
}

void EmergencyStop::Arm(int socket, const sockaddr_in& module, const sockaddr_in& station,
                        std::uint8_t addressHigh, std::uint8_t addressLow) {
    // A crash can come at any moment, so the socket goes to -1 before the buffers change and is
    // stored again only when they are complete.
    Disarm();
    // Both directions are prepared, index 0 for backward and 1 for forward, so that Send only has
    // to choose. driveCommand has to return at least kStopBytes bytes for the copy.
    for (int forward = 0; forward < 2; ++forward) {
        const Datagram stop = StationProtocol::driveCommand(addressHigh, addressLow, 0, forward != 0);
        std::memcpy(g_prepared.stop[forward], stop.data(), kStopBytes);
    }
    g_prepared.destination[0] = module;
    g_prepared.destination[1] = station;
    g_socket.store(socket, std::memory_order_release);
}

void EmergencyStop::Disarm() {
    g_socket.store(-1, std::memory_order_release);
}

void EmergencyStop::SetDirection(bool forward) {
    g_forward.store(forward, std::memory_order_relaxed);
}

void EmergencyStop::SetUseStationAddress(bool useStation) {
    g_useStation.store(useStation, std::memory_order_relaxed);
}

bool EmergencyStop::Send() {
    // Acquire pairs with the release store in Arm: whoever sees the socket also sees the buffers
    // written before it.
    const int socket = g_socket.load(std::memory_order_acquire);
    if (socket < 0) {
        return false;
    }
    const sockaddr_in& destination =
        g_prepared.destination[g_useStation.load(std::memory_order_relaxed) ? 1 : 0];
    const std::uint8_t* stop = g_prepared.stop[g_forward.load(std::memory_order_relaxed) ? 1 : 0];
    // Nothing will repeat it: three copies, so one lost datagram does not leave the loco running.
    bool sent = false;
    for (int copy = 0; copy < kCopies; ++copy) {
        // sendto stands left of the || so that a copy that went out does not short-circuit the
        // later ones. MSG_DONTWAIT keeps a full send buffer from blocking the handler.
        sent = sendto(socket, stop, kStopBytes, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&destination),
                      sizeof destination) == static_cast<ssize_t>(kStopBytes) ||
               sent;
    }
    return sent;
}
