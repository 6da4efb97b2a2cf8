/*
 * Holds one detector report and announces it to observers. The factories fill it from a tag, from
 * raw bytes or with defaults; postNotifications then looks the tag up through the resolver shared
 * by all reports and posts the result. The resolver therefore has to be installed before reports
 * are posted for tags to count.
 */
#include "link/DetectorData.h"

#include "engine/base/Value.h"
#include "engine/services/NotificationCenter.h"
#include "link/StationProtocol.h"

#include <utility>

namespace {

DetectorData::TagPositionResolver& tagPositionResolver() {
    // Built on first use, so installing a resolver does not depend on the initialisation order of
    // statics in other files.
    static DetectorData::TagPositionResolver resolver;
    return resolver;
}

// Indexed by position value, so the order must stay that of positions A to E.
const char* const kTriggerNotifications[] = {
    "NotificationRailroadTriggerAChanged", "NotificationRailroadTriggerBChanged",
    "NotificationRailroadTriggerCChanged", "NotificationRailroadTriggerDChanged",
    "NotificationRailroadTriggerEChanged",
};

} // namespace

void DetectorData::setTagPositionResolver(TagPositionResolver resolver) {
    tagPositionResolver() = std::move(resolver);
}

DetectorData::Owned DetectorData::create() {
    return Owned(new DetectorData());
}

DetectorData::Owned DetectorData::createWithTag(int rawTag) {
    return Owned(new DetectorData(rawTag));
}

DetectorData::Owned DetectorData::createFromBytes(const std::uint8_t* bytes, std::size_t n) {
    return Owned(new DetectorData(bytes, n));
}

DetectorData::DetectorData() = default;

DetectorData::DetectorData(int rawTag) : m_rawTag(rawTag) {}

DetectorData::DetectorData(const std::uint8_t* bytes, std::size_t n) {
    const StationProtocol::DetectorReport report = StationProtocol::parseDetectorReport(bytes, n);
    m_occupied = report.occupied;
    m_position = report.position;
    m_rawTag = report.rawTag;
}

void DetectorData::ApplyPositionAccordingToRFIDTag() {
    const TagPositionResolver& resolver = tagPositionResolver();
    if (!resolver) {
        return;
    }
    // A tag without a match keeps the position already set, for example the one parsed from the
    // bytes.
    if (const std::optional<RailroadTriggerPosition> position = resolver(m_rawTag)) {
        m_position = *position;
    }
}

void DetectorData::postNotifications() {
    // Must come first, as the range check below and observers that ask for the position need the
    // resolved value.
    ApplyPositionAccordingToRFIDTag();
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    center.postNotification("NotificationGetLocoNetDetector", this);
    // A position outside A to E has no entry in the table, so only the two general notifications
    // go out.
    if (m_position >= RailroadTriggerPositionA && m_position <= RailroadTriggerPositionE) {
        center.postNotification(kTriggerNotifications[m_position], engine::BoolValue::create(m_occupied));
    }
    center.postNotification("NOTIFICATION_CHANGE_LAST_DETECTOR_DATA", this);
}
