#pragma once

#include "link/DetectorData.h"
#include "link/LinkConnection.h"
#include "link/LinkSettings.h"
#include "link/StationProtocol.h"

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The UDP link to the command station: sends the game's commands, repeats the last one as a
// keep-alive, reads the station's answers on its own thread and hands detector reports and the
// connection state to the main thread in update(). While the station does not answer (none since the
// link opened, or silent for the answer timeout) the keep-alive registers again with the start
// sequence and holds the loco with a stop; the first answer after that sends the game's speed and
// light again, so the loco does what the screen shows.
class Network {
public:
    // The game's link; created on first use with the settings store's station settings.
    static Network& Instance();

    // Tests build their own links; the game uses Instance().
    Network();
    explicit Network(const LinkSettings& settings);
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Takes new station settings; refused (false, message on stderr) while the link is open or when
    // an address is not IPv4 text. The app applies "--station HOST:PORT" through this.
    bool Configure(const LinkSettings& settings);
    const LinkSettings& GetSettings() const { return m_settings; }
    // The waits of the opening sequence run through this (tests pass a no-op).
    void SetWaitFunction(std::function<void(std::chrono::milliseconds)> wait);
    // The local port bound by the open link, 0 when it has no socket.
    int GetBoundPort() const;
    // The local port of the settings was held by another program, so the link bound a free one.
    bool WasLocalPortTaken() const;
    // The game's own link keeps the crash handlers' stop command ready (EmergencyStop).
    void SetArmsEmergencyStop(bool arms) { m_armsEmergencyStop = arms; }
    bool IsOpen() const { return m_open; }
    std::size_t GetQueuedReportCount() const;
    // Datagrams from the station in use handled so far (any thread), so a simulation running faster
    // than real time can wait until what it sent has been read.
    std::uint64_t GetAcceptedDatagramCount() const {
        return m_acceptedDatagrams.load(std::memory_order_acquire);
    }

    void initialiseNetworkConnection();
    void terminateNetworkConnection();
    void SetUseModulIPAdress();
    void SetUseTavorIPAdress();

    void SendStartSequence();
    void SendSpeed(int speed, bool forward);
    // Speed 0 in the direction of the last drive command.
    void SendStop();
    void turnFunctionOn(int n);
    void turnFunctionOff(int n);
    void TurnLightOn();
    void TurnLightOff();
    // Sends nothing: kept for callers that ask for both kinds of detector states.
    void SendGetDetectorStates();
    void SendGetDetectorStatesRFID();
    void SendXPressData(const std::uint8_t* bytes, std::size_t n);
    void SendData(const std::uint8_t* bytes, std::size_t n);
    void SendLastData();

    bool isConnectedWithLoco() const { return m_connectedWithLoco; }
    // Main thread, once per frame: connection notifications and at most one detector report.
    void update(float dt);
    // Drops every queued report without posting it.
    void clearBuffer();
    // Reads one received datagram, record by record (receive thread; the fuzz target calls it too).
    void HandleReceiveData(const std::uint8_t* bytes, std::size_t n);

private:
    enum class RecordOutcome { Ignored, NoAnswer, Answer };
    // Both run under the receive lock.
    RecordOutcome handleRecord(const std::uint8_t* bytes, std::size_t n);
    void refreshConnection();
    void onDatagram(const LinkConnection& connection, const std::uint8_t* bytes, std::size_t n,
                    const sockaddr_in& sender);
    void repeatLastData(const LinkConnection& connection);
    void keepAliveTick(const LinkConnection& connection);
    // The game's speed and light again, after the station did not hear or answer for a while.
    void resendState(const LinkConnection& connection);
    Datagram stopCommand() const;
    void setUseStationAddress(bool useStation);
    sockaddr_in destination() const;
    void sendDatagram(const Datagram& datagram);

    static constexpr float kAnswerTimeout = 0.5f;
    static constexpr std::uint8_t kLocoAddressHigh = 0x00;
    static constexpr std::uint8_t kLocoAddressLow = 0x03;

    LinkSettings m_settings;
    sockaddr_in m_moduleDestination{};
    sockaddr_in m_stationDestination{};
    std::function<void(std::chrono::milliseconds)> m_wait;
    std::unique_ptr<LinkConnection> m_connection;
    bool m_open = false;
    std::atomic<bool> m_useStationAddress{true};
    bool m_armsEmergencyStop = false;

    struct DriveCommand {
        int speed = 0;
        bool forward = true;
    };
    mutable std::mutex m_sendMutex;
    Datagram m_lastSent;
    // What the game last asked of the loco; the stop keeps its direction.
    DriveCommand m_drive;
    std::optional<bool> m_light;

    mutable std::mutex m_receiveMutex;
    std::optional<Datagram> m_lastReceived;
    // The last datagram of several records, and whether one of them was an answer.
    std::optional<Datagram> m_lastPacked;
    bool m_lastPackedAccepted = false;
    bool m_answerAccepted = false;
    float m_secondsSinceAnswer = 0.0f;
    bool m_backOnTrackPending = false;
    std::deque<DetectorData::Owned> m_reports;
    std::atomic<bool> m_connectedWithLoco{false};
    std::atomic<bool> m_answeredSinceOpen{false};
    // Set by the answer that ends a silence; the receive thread then sends the game's state again.
    bool m_resendPending = false;
    std::atomic<std::uint64_t> m_acceptedDatagrams{0};
};
