#pragma once

#include "engine/base/Ref.h"
#include "link/RailroadTriggerPosition.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// One track-detector report: which action point, whether it is occupied, and the raw RFID tag of a
// tag report (0 for address reports).
class DetectorData : public engine::Ref {
public:
    // Maps a raw tag to the action point of the current story that carries it (the last match), or
    // nothing when no game is set up or no action point carries the tag. The game installs it at
    // start-up; the link knows no stories.
    using TagPositionResolver = std::function<std::optional<RailroadTriggerPosition>(int rawTag)>;
    static void setTagPositionResolver(TagPositionResolver resolver);

    // Releases the creator's reference, so a report an observer retained outlives its queue slot.
    struct Releaser {
        void operator()(DetectorData* data) const { data->release(); }
    };
    using Owned = std::unique_ptr<DetectorData, Releaser>;
    static Owned create();
    static Owned createWithTag(int rawTag);
    static Owned createFromBytes(const std::uint8_t* bytes, std::size_t n);

    DetectorData();
    explicit DetectorData(int rawTag);
    DetectorData(const std::uint8_t* bytes, std::size_t n);

    int GetRawRFIDTAG() const { return m_rawTag; }
    RailroadTriggerPosition GetPosition() const { return m_position; }
    void SetPosition(RailroadTriggerPosition position) { m_position = position; }
    bool IsOccupied() const { return m_occupied; }
    void SetOccupied(bool occupied) { m_occupied = occupied; }

    void ApplyPositionAccordingToRFIDTag();
    // Posts the report's three notifications in their fixed order (main thread only).
    void postNotifications();

private:
    bool m_occupied = false;
    RailroadTriggerPosition m_position = RailroadTriggerPositionNone;
    int m_rawTag = 0;
};
