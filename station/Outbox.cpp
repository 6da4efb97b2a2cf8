#include "station/Outbox.h"

#include "station/WireFormat.h"

namespace station {

Outbox::Outbox(std::uint32_t seed) : m_random(seed) {}

void Outbox::configure(double dropFraction, std::int64_t delayMs, bool pack) {
    m_dropFraction = dropFraction;
    m_delayMs = delayMs < 0 ? 0 : delayMs;
    m_pack = pack;
}

void Outbox::addRecord(const Peer& peer, Bytes record, bool report) {
    m_records.push_back({peer, std::move(record), report});
}

std::vector<Outbox::Datagram> Outbox::takeDatagrams() {
    std::vector<Datagram> datagrams;
    for (Record& record : m_records) {
        if (m_pack && record.report) {
            // Join the peer's latest datagram when that holds reports and the record still fits, so
            // the peer sees everything in the order it was produced.
            Datagram* open = nullptr;
            for (auto it = datagrams.rbegin(); it != datagrams.rend() && open == nullptr; ++it) {
                if (it->peer == record.peer) {
                    open = &*it;
                }
            }
            if (open != nullptr && open->report &&
                open->bytes.size() + record.bytes.size() <= wire::kLargestDatagram) {
                open->bytes.insert(open->bytes.end(), record.bytes.begin(), record.bytes.end());
                continue;
            }
        }
        datagrams.push_back({record.peer, std::move(record.bytes), record.report});
    }
    m_records.clear();
    return datagrams;
}

void Outbox::transmit(Datagram datagram, std::int64_t nowMs) {
    // The draw happens for every datagram, so a seed gives the same losses whatever the fraction.
    const double draw = static_cast<double>(m_random()) / 4294967296.0;
    if (draw < m_dropFraction) {
        return;
    }
    m_inFlight.emplace(nowMs + m_delayMs, std::move(datagram));
}

void Outbox::deliverDue(std::int64_t nowMs, const Sender& send) {
    while (!m_inFlight.empty() && m_inFlight.begin()->first <= nowMs) {
        const Datagram datagram = std::move(m_inFlight.begin()->second);
        m_inFlight.erase(m_inFlight.begin());
        send(datagram);
    }
}

} // namespace station
