#pragma once

#include "station/Bytes.h"
#include "station/Command.h"
#include "station/FaultSettings.h"
#include "station/Layout.h"
#include "station/LocoState.h"
#include "station/MemoryCards.h"
#include "station/Outbox.h"
#include "station/Peer.h"
#include "station/StationBags.h"
#include "station/StationPackages.h"
#include "station/Train.h"
#include "station/UdpSocket.h"
#include "station/WagonLoad.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace station {

enum class ReportKind { Address, Rfid };
// A forced detector reports the given state whatever the loco does; Track hands it back to the loco.
enum class DetectorForce { Track, Free, Occupied };

struct StationOptions {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 0; // 0 = any free port
    // Some stations answer to one fixed port of the client's address, whatever port it sent from;
    // 0 answers to the sender's own port.
    std::uint16_t replyPort = 0;
    ReportKind reports = ReportKind::Address;
    FaultSettings faults;
    std::uint32_t seed = 1;
};

// A command station with one train set behind a non-blocking UDP socket. It does nothing on its own:
// the owner advances it with step() from its own clock, so a game frame, a test and a real-time loop
// all run the same simulation, and a given seed and step sequence always give the same results.
class SimulatedStation {
public:
    static constexpr std::uint16_t kDrivenLocoAddress = 3;
    static constexpr std::int64_t kHeartbeatMs = 150;
    static constexpr double kWagonBehind = 0.22; // metres between the loco's and the wagon's centres
    // How far from a station's detector a standing loco still stands at that station: a platform.
    static constexpr double kPlatformReach = 0.8;
    using Logger = std::function<void(const std::string&)>;

    explicit SimulatedStation(Layout layout, StationOptions options = {});

    bool open(std::string& error);
    void close();
    bool isOpen() const { return m_socket.isOpen(); }
    std::uint16_t port() const { return m_socket.port(); }

    // Handles what has arrived, then advances simulated time in steps of one millisecond.
    void step(double seconds);
    double time() const { return static_cast<double>(m_nowMs) / 1000.0; }

    // The driven loco (address 3) as commanded, and any other address as remembered.
    int speedStep() const { return loco(kDrivenLocoAddress).speedStep; }
    bool forward() const { return loco(kDrivenLocoAddress).forward; }
    bool light() const { return loco(kDrivenLocoAddress).light(); }
    LocoState loco(std::uint16_t address) const;
    // Metres along the route, and metres per second (negative backward).
    double position() const { return m_train.position(); }
    double velocity() const { return m_train.velocity(); }
    // Where the wagon coupled behind the loco's forward end is, whichever way the loco drives.
    double wagonPosition() const;
    // The station (0 to 4 = A to E) whose platform the loco is at, or -1.
    int stationAtLoco() const { return m_layout.nearestDetector(m_train.position(), kPlatformReach); }
    void placeLoco(double position);

    bool detectorOccupied(int index) const { return m_occupied[index]; }
    void forceDetector(int index, DetectorForce force);

    const Layout& layout() const { return m_layout; }

    // The memory game's picture cards on this track (see MemoryCards.h); a new track clears them.
    void layOutMemoryCards(int count) { m_memoryCards.layOut(count, m_layout, m_options.seed); }
    const MemoryCards& memoryCards() const { return m_memoryCards; }
    // The balancing game's object on the wagon (see WagonLoad.h).
    void loadWagon() { m_wagonLoad.load(); }
    const WagonLoad& wagonLoad() const { return m_wagonLoad; }
    // The bag code game's bags at the stations (see StationBags.h), loaded when the loco stands at one.
    void layOutBags(const std::vector<std::string>& colours) { m_bags.layOut(colours, m_layout); }
    const StationBags& bags() const { return m_bags; }
    // The shell game's packages at the stations (see StationPackages.h). openPackage opens one at the
    // station the loco stands at: false when it stands at none or that station has none left closed.
    void layOutPackages(int count) { m_packages.layOut(count, m_layout); }
    bool openPackage(bool holdsLoot) { return m_packages.open(stationAtLoco(), holdsLoot); }
    const StationPackages& packages() const { return m_packages; }
    // Takes every game's things off the set: the cards, the bags, the packages and the wagon's object.
    void clearGameThings();
    // The loco starts again, standing, at the new layout's start position.
    void setLayout(Layout layout);

    void goSilent(double seconds);
    bool isSilent() const { return m_nowMs < m_silentUntilMs; }
    void setFaults(const FaultSettings& faults);
    void setReportKind(ReportKind kind) { m_options.reports = kind; }

    std::optional<Peer> registeredClient() const { return m_client; }
    // Datagrams sent to the registered client so far.
    std::uint64_t datagramsSentToClient() const { return m_sentToClient; }
    std::uint32_t clientFlags() const { return m_clientFlags; }
    // Where messages about strange datagrams and socket errors go; standard error by default.
    void setLogger(Logger logger) { m_logger = std::move(logger); }

private:
    void receiveAll();
    void handleDatagram(const Peer& from, const Bytes& datagram);
    void handleCommand(const Peer& from, const Command& command);
    void registerClient(const Peer& from, std::uint32_t flags);
    void tick();
    void updateDetectors();
    void addDetectorReport(const Peer& to, int index);
    void addSnapshot(const Peer& to, std::uint16_t detectorAddress);
    void flush();
    bool trackState(int index) const;
    void log(const std::string& message) const;

    Layout m_layout;
    StationOptions m_options;
    UdpSocket m_socket;
    Outbox m_outbox;
    std::mt19937 m_incomingLoss;
    Train m_train;
    bool m_trainMoving = false;
    MemoryCards m_memoryCards;
    WagonLoad m_wagonLoad;
    StationBags m_bags;
    StationPackages m_packages;
    std::map<std::uint16_t, LocoState> m_locos;
    std::array<DetectorForce, Layout::kDetectors> m_forced{};
    std::array<bool, Layout::kDetectors> m_occupied{};
    std::optional<Peer> m_client;
    std::uint32_t m_clientFlags = 0;
    std::uint64_t m_sentToClient = 0;
    Bytes m_lastReport;
    std::int64_t m_lastReportMs = 0;
    std::int64_t m_nowMs = 0;
    std::int64_t m_pendingUs = 0;
    std::int64_t m_silentUntilMs = 0;
    bool m_scheduledSilenceDone = false;
    Logger m_logger;
};

} // namespace station
