/*
 * Simulates a command station and its train: datagrams come in as commands, and answers and
 * detector reports go out through the outbox. step reads the socket first, then runs whole
 * milliseconds through tick, which moves the train, compares the detectors and lets the games
 * react to a stop. Simulated time, m_nowMs, advances only in tick, and silence, delays and the
 * heartbeat are all measured against it. Records wait in m_outbox until flush builds datagrams
 * from them and sends those that are due.
 */
#include "station/SimulatedStation.h"

#include "station/WireFormat.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace station {

namespace {

constexpr std::int64_t kTickUs = 1000;

// Negative, zero, infinite and NaN times all become 0; others are rounded, so 0.0126 s gives 13
// ms.
std::int64_t toMs(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? std::llround(seconds * 1000.0) : 0;
}

} // namespace

// m_options has to stay declared before m_outbox and m_incomingLoss, which read the seed from it.
// The XOR gives incoming losses a different random sequence from outgoing ones.
SimulatedStation::SimulatedStation(Layout layout, StationOptions options)
    : m_layout(std::move(layout)), m_options(std::move(options)), m_outbox(m_options.seed),
      m_incomingLoss(m_options.seed ^ 0x5DEECE66U) {
    m_train.place(m_layout.startPosition());
    // Starting from the true states keeps the first tick from taking a loco that already stands on
    // a detector for a change.
    for (int i = 0; i < Layout::kDetectors; ++i) {
        m_occupied[i] = trackState(i);
    }
    setFaults(m_options.faults);
}

bool SimulatedStation::open(std::string& error) {
    return m_socket.open(m_options.bindAddress, m_options.port, error);
}

void SimulatedStation::close() {
    m_socket.close();
}

// Uses find rather than [], so asking about an unknown address returns the defaults without adding
// an entry.
LocoState SimulatedStation::loco(std::uint16_t address) const {
    const auto it = m_locos.find(address);
    return it == m_locos.end() ? LocoState{} : it->second;
}

void SimulatedStation::placeLoco(double position) {
    m_train.place(std::clamp(position, 0.0, m_layout.routeLength()));
    updateDetectors();
    flush();
}

// Any change this causes is reported at once through flush, without waiting for the next tick.
void SimulatedStation::forceDetector(int index, DetectorForce force) {
    if (index < 0 || index >= Layout::kDetectors) {
        return;
    }
    m_forced[index] = force;
    updateDetectors();
    flush();
}

void SimulatedStation::setLayout(Layout layout) {
    m_layout = std::move(layout);
    clearGameThings();
    // The fresh train knows no command, so the last one for the driven loco is given to it again
    // below. Remembered locos, forced detectors and the registered client outlast the change of
    // layout.
    m_train = Train();
    m_train.place(m_layout.startPosition());
    const LocoState driven = loco(kDrivenLocoAddress);
    m_train.command(driven.speedStep, driven.forward);
    updateDetectors();
    flush();
}

void SimulatedStation::clearGameThings() {
    m_memoryCards = MemoryCards();
    m_bags = StationBags();
    m_packages = StationPackages();
    m_wagonLoad.unload();
}

// Moves a copy of the loco's position back by 0.22 m, so the layout's own rules for loops, spurs
// and buffer stops apply to the wagon too.
double SimulatedStation::wagonPosition() const {
    double position = m_train.position();
    m_layout.move(position, -kWagonBehind);
    return position;
}

// Silence can be extended but not cut short: with 5 s asked for at 10 s it lasts until 15 s, and a
// request for 2 s at 11 s changes nothing.
void SimulatedStation::goSilent(double seconds) {
    m_silentUntilMs = std::max(m_silentUntilMs, m_nowMs + toMs(seconds));
}

void SimulatedStation::setFaults(const FaultSettings& faults) {
    m_options.faults = faults;
    m_outbox.configure(std::clamp(faults.dropFraction, 0.0, 1.0), toMs(faults.delaySeconds), faults.pack);
    // Arms the scheduled silence again; if silentAfter has already passed, it starts at the next
    // tick.
    m_scheduledSilenceDone = false;
}

// Commands take effect before time moves on, and answers are flushed even for a step of 0 seconds.
// The socket is not read again between the ticks of one step.
void SimulatedStation::step(double seconds) {
    receiveAll();
    flush();
    if (std::isfinite(seconds) && seconds > 0.0) {
        m_pendingUs += std::llround(seconds * 1e6);
    }
    // The remainder is carried over so that no time is lost: two steps of 16.7 ms run 16 ticks,
    // then 17, and leave 400 µs.
    while (m_pendingUs >= kTickUs) {
        m_pendingUs -= kTickUs;
        tick();
    }
}

void SimulatedStation::receiveAll() {
    Peer from;
    std::string error;
    while (auto datagram = m_socket.receive(from, error)) {
        // Drawn for every datagram, so losses follow the seed whatever else happens.
        const double draw = static_cast<double>(m_incomingLoss()) / 4294967296.0;
        if ((isSilent() && !m_options.faults.silenceHears) || draw < m_options.faults.dropFraction) {
            continue;
        }
        // Replaced before the peer is used, so registration and answers agree on it. Clients
        // sharing one address then count as the same client.
        if (m_options.replyPort != 0) {
            from.port = m_options.replyPort;
        }
        handleDatagram(from, *datagram);
    }
    if (!error.empty()) {
        log(error);
    }
}

void SimulatedStation::handleDatagram(const Peer& from, const Bytes& datagram) {
    bool malformed = false;
    // Records ahead of a bad length field are still carried out; the message below concerns only
    // the rest.
    for (const Bytes& record : wire::splitRecords(datagram.data(), datagram.size(), malformed)) {
        handleCommand(from, Command::decode(record));
    }
    if (malformed) {
        log("ignored a datagram of " + std::to_string(datagram.size()) + " bytes from " + from.toString() +
            " from a bad length field on");
    }
}

void SimulatedStation::handleCommand(const Peer& from, const Command& command) {
    switch (command.kind) {
    case Command::Kind::Register:
        registerClient(from, command.flags);
        return;
    case Command::Kind::Drive:
    case Command::Kind::EmergencyStop: {
        LocoState& state = m_locos[command.locoAddress];
        state.speedStep = command.speedStep;
        state.forward = command.forward;
        if (command.locoAddress == kDrivenLocoAddress) {
            // halt comes before command, which then gives the train the step and direction stored
            // for this loco.
            if (command.kind == Command::Kind::EmergencyStop) {
                m_train.halt();
            }
            m_train.command(state.speedStep, state.forward);
        }
        m_outbox.addRecord(from, wire::locoInfo(command.locoAddress, state), false);
        return;
    }
    case Command::Kind::Function: {
        LocoState& state = m_locos[command.locoAddress];
        // The shifted 1 must be 64 bits wide, as shifting an int would fail for high function
        // numbers. Function 3 gives the mask 8.
        const std::uint64_t bit = std::uint64_t{1} << command.functionNumber;
        state.functions = command.functionOn ? (state.functions | bit) : (state.functions & ~bit);
        m_outbox.addRecord(from, wire::locoInfo(command.locoAddress, state), false);
        return;
    }
    case Command::Kind::DetectorRequest:
        addSnapshot(from, command.detectorAddress);
        return;
    case Command::Kind::HardwareInfoRequest:
        m_outbox.addRecord(from, wire::hardwareInfo(), false);
        return;
    case Command::Kind::Ignored:
        log("ignored a record from " + from.toString() + ": " + command.reason);
        return;
    }
}

// There is one client at a time, and a new one replaces the old. Registering again from the same
// peer only updates the flags, without another snapshot.
void SimulatedStation::registerClient(const Peer& from, std::uint32_t flags) {
    if ((flags & wire::kFlagDetectorReports) == 0) {
        // A client that no longer asks for detector reports gets nothing unsolicited.
        if (m_client == from) {
            m_client.reset();
            m_clientFlags = 0;
            m_lastReport.clear();
        }
        return;
    }
    const bool newClient = m_client != from;
    m_client = from;
    m_clientFlags = flags;
    if (newClient) {
        // A new client learns every detector's state at once, and the heartbeat has a report to repeat.
        m_lastReport.clear();
        addSnapshot(from, 0);
    }
}

// The order matters: the detectors are updated before the stop is handled, because the memory game
// needs to know whether the loco now stands on E.
void SimulatedStation::tick() {
    ++m_nowMs;
    const FaultSettings& faults = m_options.faults;
    if (!m_scheduledSilenceDone && faults.silentAfter >= 0.0 && m_nowMs >= toMs(faults.silentAfter)) {
        m_scheduledSilenceDone = true;
        goSilent(faults.silentFor);
    }
    m_train.advance(static_cast<double>(kTickUs) / 1e6, m_layout);
    updateDetectors();
    const bool moving = m_train.velocity() != 0.0;
    if (m_trainMoving && !moving) {
        m_memoryCards.locoStopped(m_train.position(), m_occupied[4]);
        m_bags.locoStopped(stationAtLoco());
    }
    m_trainMoving = moving;
    // Sampled every 10 ms: enough to see a second's change of speed.
    if (m_nowMs % 10 == 0) {
        m_wagonLoad.follow(time(), m_train.velocity(), m_train.position(),
                           Train::speedFor(Train::kTopSpeedStep, m_layout));
    }
    // Counts from the last report of any kind, so a fresh one at 1000 ms puts the repeat off to
    // 1150 ms. Transmitting ahead of flush queues the repeat before any change found in this tick,
    // so the newer state goes out last.
    if (m_client && !m_lastReport.empty() && m_nowMs - m_lastReportMs >= kHeartbeatMs) {
        m_lastReportMs = m_nowMs;
        m_outbox.transmit({*m_client, m_lastReport, true}, m_nowMs);
    }
    flush();
}

bool SimulatedStation::trackState(int index) const {
    switch (m_forced[index]) {
    case DetectorForce::Free:
        return false;
    case DetectorForce::Occupied:
        return true;
    case DetectorForce::Track:
        break;
    }
    return m_layout.covers(index, m_train.position());
}

// m_occupied is kept up to date without a client too, so a later snapshot is right. It is set
// before addDetectorReport, which reads the state from there.
void SimulatedStation::updateDetectors() {
    for (int i = 0; i < Layout::kDetectors; ++i) {
        const bool occupied = trackState(i);
        if (occupied != m_occupied[i]) {
            m_occupied[i] = occupied;
            if (m_client) {
                addDetectorReport(*m_client, i);
            }
        }
    }
}

void SimulatedStation::addDetectorReport(const Peer& to, int index) {
    const auto address = static_cast<std::uint16_t>(Layout::detectorAddress(index));
    if (m_options.reports == ReportKind::Address) {
        m_outbox.addRecord(to, wire::addressReport(address, m_occupied[index]), true);
    } else {
        const auto tag = static_cast<std::uint16_t>(m_layout.detectorTag(index));
        m_outbox.addRecord(to, wire::tagReport(tag, address, m_occupied[index]), true);
    }
}

void SimulatedStation::addSnapshot(const Peer& to, std::uint16_t detectorAddress) {
    for (int i = 0; i < Layout::kDetectors; ++i) {
        // A forced detector counts as known even when the layout has none at that place. Address 0
        // asks for all of them.
        const bool known = m_layout.detector(i).present || m_forced[i] != DetectorForce::Track;
        const bool asked = detectorAddress == 0 || detectorAddress == Layout::detectorAddress(i);
        if (known && asked) {
            addDetectorReport(to, i);
        }
    }
}

void SimulatedStation::flush() {
    for (Outbox::Datagram& datagram : m_outbox.takeDatagrams()) {
        // Remembered before transmit, which may lose the datagram, so the heartbeat can still
        // bring the report. Without packing each report overwrites the one before: after a
        // snapshot of A, B and C only C is repeated.
        if (datagram.report && m_client == datagram.peer) {
            m_lastReport = datagram.bytes;
            m_lastReportMs = m_nowMs;
        }
        m_outbox.transmit(std::move(datagram), m_nowMs);
    }
    // Silence is judged when a datagram falls due, not when it was queued, so a delayed one can
    // outlast a short silence.
    m_outbox.deliverDue(m_nowMs, [this](const Outbox::Datagram& datagram) {
        std::string error;
        // A silent station is as if unplugged: what it sends goes nowhere.
        if (isSilent()) {
            return;
        }
        if (m_socket.send(datagram.peer, datagram.bytes, error)) {
            if (m_client == datagram.peer) {
                ++m_sentToClient;
            }
        } else if (!error.empty()) {
            log(error);
        }
    });
}

void SimulatedStation::log(const std::string& message) const {
    if (m_logger) {
        m_logger(message);
    } else {
        std::cerr << "station: " << message << '\n';
    }
}

} // namespace station
