#pragma once

#include <netinet/in.h>

#include <cstdint>

// The last word to the loco when the game dies: a stop command prepared while the link is open and
// sent from a signal handler with sendto() alone, so a crash never leaves a loco running with nobody
// at the controls. Only the game's own link arms it.
class EmergencyStop {
public:
    // Handlers for SIGSEGV, SIGABRT, SIGBUS and SIGFPE (on an alternate stack, so a stack overflow is
    // caught too): each sends the stop, then raises the signal again with the default action, so the
    // crash is still reported as one.
    static void InstallCrashHandlers();

    // The open link's socket and both station destinations; the stop goes to the one in use.
    static void Arm(int socket, const sockaddr_in& module, const sockaddr_in& station,
                    std::uint8_t addressHigh, std::uint8_t addressLow);
    // Before the socket closes.
    static void Disarm();
    static void SetDirection(bool forward);
    static void SetUseStationAddress(bool useStation);

    // Sends the prepared stop now (three copies); async-signal-safe. False when nothing is armed or
    // no copy went out.
    static bool Send();
};
