#pragma once

#include "station/Bytes.h"
#include "station/Peer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace station {

// Everything the station sends passes through here: records are gathered into datagrams
// (optionally packed), some are lost, the rest leave after the configured delay.
class Outbox {
public:
    struct Datagram {
        Peer peer;
        Bytes bytes;
        bool report = false; // holds track-detector reports only
    };
    using Sender = std::function<void(const Datagram&)>;

    explicit Outbox(std::uint32_t seed);

    void configure(double dropFraction, std::int64_t delayMs, bool pack);
    void addRecord(const Peer& peer, Bytes record, bool report);
    // The datagrams built from the records added since the last call, in order.
    std::vector<Datagram> takeDatagrams();
    // Queues a built datagram; it may be lost here.
    void transmit(Datagram datagram, std::int64_t nowMs);
    // Hands every datagram that is due by nowMs to send, oldest first.
    void deliverDue(std::int64_t nowMs, const Sender& send);

private:
    struct Record {
        Peer peer;
        Bytes bytes;
        bool report;
    };

    double m_dropFraction = 0.0;
    std::int64_t m_delayMs = 0;
    bool m_pack = false;
    std::mt19937 m_random;
    std::vector<Record> m_records;
    std::multimap<std::int64_t, Datagram> m_inFlight;
};

} // namespace station
