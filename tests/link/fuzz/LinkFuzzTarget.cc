#include "engine/base/AutoreleasePool.h"
#include "link/DetectorData.h"
#include "link/Network.h"
#include "link/StationProtocol.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// Every record lies inside the datagram, in order and without overlap.
void checkRecords(const std::uint8_t* data, std::size_t size) {
    std::size_t end = 0;
    for (const StationProtocol::Record& record : StationProtocol::splitRecords(data, size)) {
        check(record.offset >= end && record.offset + record.length <= size);
        end = record.offset + record.length;
        const StationProtocol::DetectorReport report =
            StationProtocol::parseDetectorReport(data + record.offset, record.length);
        check(report.position >= RailroadTriggerPositionNone && report.position <= RailroadTriggerPositionE);
        check(report.rawTag >= 0 && report.rawTag <= 0xFFFF);
        check(report.rawTag == 0 || report.position == RailroadTriggerPositionNone);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkRecords(data, size);
    // One link for the whole run, so repeats and the last received datagram carry across inputs.
    static Network network;
    network.HandleReceiveData(data, size);
    check(network.GetQueuedReportCount() <= StationProtocol::kReceiveLimit / 4);
    while (network.GetQueuedReportCount() > 0) {
        network.update(0.0f);
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
