/*
 * Sends the game's commands to one of two station addresses and turns the station's answers into
 * state that update() reports. Every command passes through sendDatagram, which remembers it for
 * the keep-alive; stops and resends made by the link itself go straight to the connection and
 * leave that memory alone. The send lock guards the last datagram, drive and light; the receive
 * lock guards the records, timer and report queue. The receive thread fills that queue and sets
 * flags, and update() takes them out and posts notifications after unlocking.
 */
#include "link/Network.h"

#include "link/EmergencyStop.h"

#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

#include <arpa/inet.h>

#include <algorithm>
#include <iostream>
#include <thread>
#include <utility>

namespace {

// Writes the destination only on success, so a failed parse leaves the caller's value as it was.
bool toDestination(const std::string& address, int port, sockaddr_in& destination) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &result.sin_addr) != 1) {
        return false;
    }
    destination = result;
    return true;
}

// Compares address and port field by field, both in network byte order, since padding bytes in
// sockaddr_in carry no meaning.
bool sameEndpoint(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

} // namespace

Network& Network::Instance() {
    // The lambda runs once, so the emergency stop setting is in place before any caller receives
    // the link.
    static Network& instance = []() -> Network& {
        static Network link(LinkSettings::fromUserDefault());
        link.SetArmsEmergencyStop(true);
        return link;
    }();
    return instance;
}

Network::Network() : Network(LinkSettings{}) {}

Network::Network(const LinkSettings& settings)
    : m_wait([](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }) {
    // Stored settings that do not parse leave the built-in defaults in place.
    if (!Configure(settings)) {
        Configure(LinkSettings{});
    }
}

Network::~Network() {
    terminateNetworkConnection();
}

bool Network::Configure(const LinkSettings& settings) {
    // The link's threads read both destinations without a lock, so these must not change while
    // they run.
    if (m_open) {
        std::cerr << "link: station settings cannot change while the link is open" << std::endl;
        return false;
    }
    // Both addresses are parsed into locals first, so refused settings leave the current ones
    // complete. Local port 0 is accepted and lets the system pick a free one, while the station
    // port must be at least 1.
    sockaddr_in module{};
    sockaddr_in station{};
    if (!toDestination(settings.moduleAddress, settings.stationPort, module) ||
        !toDestination(settings.stationAddress, settings.stationPort, station) || settings.stationPort < 1 ||
        settings.stationPort > 65535 || settings.localPort < 0 || settings.localPort > 65535) {
        std::cerr << "link: ignoring station settings " << settings.moduleAddress << " / "
                  << settings.stationAddress << " port " << settings.stationPort << " local port "
                  << settings.localPort << ": not IPv4 addresses and ports" << std::endl;
        return false;
    }
    m_settings = settings;
    m_moduleDestination = module;
    m_stationDestination = station;
    return true;
}

void Network::SetWaitFunction(std::function<void(std::chrono::milliseconds)> wait) {
    m_wait = std::move(wait);
}

int Network::GetBoundPort() const {
    return m_connection ? m_connection->boundPort() : 0;
}

bool Network::WasLocalPortTaken() const {
    return m_connection && m_connection->portWasTaken();
}

std::size_t Network::GetQueuedReportCount() const {
    std::lock_guard<std::mutex> lock(m_receiveMutex);
    return m_reports.size();
}

void Network::initialiseNetworkConnection() {
    if (m_open) {
        return;
    }
    setUseStationAddress(false);
    // Cleared before the connection exists, because its receive thread can deliver an answer as
    // soon as it is constructed.
    m_answeredSinceOpen = false;
    m_wait(std::chrono::milliseconds(100));
    // The handlers use the connection passed to them rather than m_connection: the receive thread
    // already runs before make_unique returns, and reset() clears the pointer before the
    // destructor has joined the threads.
    m_connection = std::make_unique<LinkConnection>(
        m_settings.localPort,
        [this](const LinkConnection& connection, const std::uint8_t* bytes, std::size_t n,
               const sockaddr_in& sender) { onDatagram(connection, bytes, n, sender); },
        [this](const LinkConnection& connection) { keepAliveTick(connection); });
    if (m_armsEmergencyStop && m_connection->socket() >= 0) {
        EmergencyStop::Arm(m_connection->socket(), m_moduleDestination, m_stationDestination,
                           kLocoAddressHigh, kLocoAddressLow);
    }
    m_wait(std::chrono::milliseconds(100));
    SendStartSequence();
    m_wait(std::chrono::milliseconds(100));
    // Resets the remembered drive to speed 0 forward, so the resend after the first answer cannot
    // bring back a speed from an earlier session.
    SendSpeed(0, true);
    m_wait(std::chrono::milliseconds(10));
    // Starts last, so that no keep-alive mixes with the opening sequence.
    m_connection->startKeepAlive();
    m_open = true;
}

void Network::terminateNetworkConnection() {
    if (!m_open) {
        return;
    }
    m_open = false;
    // Disarmed while the socket is still open: once closed, its descriptor number can be given to
    // another file or socket.
    if (m_armsEmergencyStop) {
        EmergencyStop::Disarm();
    }
    m_connection.reset();
}

void Network::SetUseModulIPAdress() {
    setUseStationAddress(false);
    // The destination is looked up at each send, so this start sequence already goes to the newly
    // chosen address.
    SendStartSequence();
}

void Network::SetUseTavorIPAdress() {
    setUseStationAddress(true);
    SendStartSequence();
}

void Network::setUseStationAddress(bool useStation) {
    m_useStationAddress = useStation;
    // The armed stop command has to follow the address in use, or it would go to the other
    // station.
    if (m_armsEmergencyStop) {
        EmergencyStop::SetUseStationAddress(useStation);
    }
}

void Network::SendStartSequence() {
    sendDatagram(StationProtocol::startSequence());
}

void Network::SendSpeed(int speed, bool forward) {
    {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        // Remembered even without a connection, so the first answer later sends the speed last
        // asked for. The lock ends before sendDatagram, which takes the same non-recursive mutex
        // and would deadlock.
        m_drive = DriveCommand{speed, forward};
    }
    if (m_armsEmergencyStop) {
        EmergencyStop::SetDirection(forward);
    }
    sendDatagram(StationProtocol::driveCommand(kLocoAddressHigh, kLocoAddressLow, speed, forward));
}

void Network::SendStop() {
    bool forward = true;
    {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        forward = m_drive.forward;
    }
    SendSpeed(0, forward);
}

void Network::turnFunctionOn(int n) {
    // Function 0 is the light and the only function whose state is remembered, so it is the only
    // one restored after a silence.
    if (n == 0) {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        m_light = true;
    }
    sendDatagram(StationProtocol::functionCommand(kLocoAddressHigh, kLocoAddressLow, n, true));
}

void Network::turnFunctionOff(int n) {
    if (n == 0) {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        m_light = false;
    }
    sendDatagram(StationProtocol::functionCommand(kLocoAddressHigh, kLocoAddressLow, n, false));
}

void Network::TurnLightOn() {
    turnFunctionOn(0);
}

void Network::TurnLightOff() {
    turnFunctionOff(0);
}

void Network::SendGetDetectorStates() {}

void Network::SendGetDetectorStatesRFID() {
    sendDatagram(StationProtocol::detectorRequest());
}

void Network::SendXPressData(const std::uint8_t* bytes, std::size_t n) {
    sendDatagram(StationProtocol::wrapBusMessage(bytes, n));
}

void Network::SendData(const std::uint8_t* bytes, std::size_t n) {
    sendDatagram(Datagram(bytes, bytes + n));
}

void Network::sendDatagram(const Datagram& datagram) {
    {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        // Stored before sending and also without a connection; this is the datagram the keep-alive
        // repeats.
        m_lastSent = datagram;
    }
    if (m_connection) {
        m_connection->send(datagram, destination());
    }
}

void Network::SendLastData() {
    if (m_connection) {
        repeatLastData(*m_connection);
    }
}

void Network::repeatLastData(const LinkConnection& connection) {
    Datagram last;
    {
        // Copies under the lock and sends outside it, so a slow send does not hold up the game's
        // next command.
        std::lock_guard<std::mutex> lock(m_sendMutex);
        last = m_lastSent;
    }
    connection.send(last, destination());
}

void Network::keepAliveTick(const LinkConnection& connection) {
    // After a reopening, m_connectedWithLoco may still be true from before, so m_answeredSinceOpen
    // must be set as well before the last command is repeated. In that state only the start
    // sequence goes out, without a stop.
    const bool connected = m_connectedWithLoco;
    if (connected && m_answeredSinceOpen) {
        repeatLastData(connection);
        return;
    }
    // Unanswered: the start sequence or an earlier answer may have been lost, or the station was
    // switched off, so register again; while silent the loco must not run on its last command.
    connection.send(StationProtocol::startSequence(), destination());
    if (!connected) {
        connection.send(stopCommand(), destination());
    }
}

// Leaves m_drive untouched: if the game asked for step 46 forward, this sends 0 forward and
// resendState can still restore 46.
Datagram Network::stopCommand() const {
    std::lock_guard<std::mutex> lock(m_sendMutex);
    return StationProtocol::driveCommand(kLocoAddressHigh, kLocoAddressLow, 0, m_drive.forward);
}

void Network::resendState(const LinkConnection& connection) {
    DriveCommand drive;
    std::optional<bool> light;
    {
        std::lock_guard<std::mutex> lock(m_sendMutex);
        drive = m_drive;
        light = m_light;
    }
    // Empty until the light is first switched; until then the station's own light state is left
    // alone.
    if (light) {
        connection.send(StationProtocol::functionCommand(kLocoAddressHigh, kLocoAddressLow, 0, *light),
                        destination());
    }
    connection.send(
        StationProtocol::driveCommand(kLocoAddressHigh, kLocoAddressLow, drive.speed, drive.forward),
        destination());
}

sockaddr_in Network::destination() const {
    return m_useStationAddress ? m_stationDestination : m_moduleDestination;
}

void Network::onDatagram(const LinkConnection& connection, const std::uint8_t* bytes, std::size_t n,
                         const sockaddr_in& sender) {
    // Only the station in use may change the link's state; anyone else on the network is ignored.
    if (!sameEndpoint(sender, destination())) {
        return;
    }
    HandleReceiveData(bytes, n);
    bool resend = false;
    {
        std::lock_guard<std::mutex> lock(m_receiveMutex);
        // Takes and clears the flag in one step under the lock, so one recovery causes one resend.
        // The sending itself happens after unlocking.
        std::swap(resend, m_resendPending);
    }
    if (resend) {
        resendState(connection);
    }
    // Counted last, also when no record was accepted. The release order pairs with the acquire in
    // GetAcceptedDatagramCount, so a thread that sees the new count also sees what the datagram
    // changed.
    m_acceptedDatagrams.fetch_add(1, std::memory_order_release);
}

void Network::HandleReceiveData(const std::uint8_t* bytes, std::size_t n) {
    const std::size_t limited = n < StationProtocol::kReceiveLimit ? n : StationProtocol::kReceiveLimit;
    const std::vector<StationProtocol::Record> records = StationProtocol::splitRecords(bytes, limited);
    std::lock_guard<std::mutex> lock(m_receiveMutex);
    // A station repeating a packed datagram byte for byte repeats every record in it; taken record by
    // record, each would differ from the one before and count as a new arrival.
    const bool packed = records.size() > 1;
    // A repeated packed datagram still proves the station is alive, so it refreshes the connection
    // but queues no report. With records A and B, the second copy would otherwise queue both
    // again.
    if (packed && m_lastPackedAccepted && m_lastPacked && m_lastPacked->size() == limited &&
        std::equal(bytes, bytes + limited, m_lastPacked->begin())) {
        refreshConnection();
        return;
    }
    bool read = false;
    bool accepted = false;
    for (const StationProtocol::Record& record : records) {
        const RecordOutcome outcome = handleRecord(bytes + record.offset, record.length);
        read = read || outcome != RecordOutcome::Ignored;
        accepted = accepted || outcome == RecordOutcome::Answer;
    }
    // A datagram holding nothing but loco information leaves m_lastPacked alone, so it does not
    // hide a repeat that follows it.
    if (!read) {
        return;
    }
    if (packed) {
        m_lastPacked = Datagram(bytes, bytes + limited);
        m_lastPackedAccepted = accepted;
    } else {
        // A single record that was read ends the run of repeats: the same packed datagram arriving
        // after it counts as new.
        m_lastPacked.reset();
    }
}

Network::RecordOutcome Network::handleRecord(const std::uint8_t* bytes, std::size_t n) {
    // Only an accepted record can be repeated, and only directly after itself, ignored records
    // aside. A report received three times in a row is queued once, yet refreshes the connection
    // each time; after a different record it is queued again.
    const bool repeat = m_answerAccepted && m_lastReceived && m_lastReceived->size() == n &&
                        std::equal(bytes, bytes + n, m_lastReceived->begin());
    if (!repeat) {
        // Loco information echoes our own command; it is ignored completely, so it cannot make the
        // station's next repeated report look new.
        const StationProtocol::Kind kind = StationProtocol::classify(bytes, n);
        if (kind == StationProtocol::Kind::LocoInformation) {
            return RecordOutcome::Ignored;
        }
        m_answerAccepted = false;
        // Kept even when the record is no answer, with m_answerAccepted false, so the next record
        // is classified afresh.
        m_lastReceived = Datagram(bytes, bytes + n);
        if (kind == StationProtocol::Kind::DetectorReport) {
            m_answerAccepted = true;
            m_reports.push_back(DetectorData::createFromBytes(bytes, n));
        } else if (kind == StationProtocol::Kind::HardwareInformation) {
            m_answerAccepted = true;
        }
        if (!m_answerAccepted) {
            return RecordOutcome::NoAnswer;
        }
    }
    refreshConnection();
    return RecordOutcome::Answer;
}

void Network::refreshConnection() {
    m_secondsSinceAnswer = 0.0f;
    // Both tests must run before the flags are set below. The first answer after a reopening with
    // m_connectedWithLoco still true asks for a resend but no back-on-track notification.
    if (!m_connectedWithLoco) {
        m_backOnTrackPending = true;
    }
    if (!m_connectedWithLoco || !m_answeredSinceOpen) {
        m_resendPending = true;
    }
    m_connectedWithLoco = true;
    m_answeredSinceOpen = true;
}

void Network::update(float dt) {
    bool answerMissing = false;
    bool silenceBegins = false;
    bool backOnTrack = false;
    DetectorData::Owned report;
    {
        std::lock_guard<std::mutex> lock(m_receiveMutex);
        m_secondsSinceAnswer += dt;
        if (m_secondsSinceAnswer >= kAnswerTimeout) {
            // Starting the count again makes the missing answer reported about every half second
            // of silence, while silenceBegins is true only for the first timeout after a
            // connection.
            m_secondsSinceAnswer = 0.0f;
            silenceBegins = m_connectedWithLoco;
            m_connectedWithLoco = false;
            answerMissing = true;
        }
        if (m_backOnTrackPending) {
            m_backOnTrackPending = false;
            backOnTrack = true;
        }
        if (!m_reports.empty()) {
            // Moved out under the lock and posted after it, so a listener may call clearBuffer or
            // other methods that take this lock. Three queued reports need three calls.
            report = std::move(m_reports.front());
            m_reports.pop_front();
        }
    }
    if (silenceBegins && m_connection) {
        // The game pauses now; the loco stops with it, not at the next keep-alive.
        m_connection->send(stopCommand(), destination());
    }
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    if (answerMissing &&
        !engine::UserDefault::getInstance().getBoolForKey("USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS", false)) {
        center.postNotification("NotificationNoKeepAliveEchoReceived");
    }
    if (backOnTrack) {
        center.postNotification("NotificationLocoBackOnTrack");
    }
    if (report) {
        report->postNotifications();
    }
}

void Network::clearBuffer() {
    // Declared before the lock and therefore destroyed after it is released, so the reports are
    // freed without holding up the receive thread.
    std::deque<DetectorData::Owned> dropped;
    std::lock_guard<std::mutex> lock(m_receiveMutex);
    dropped.swap(m_reports);
}
