#pragma once

#include "link/RailroadTriggerPosition.h"

// What the deduction game's stop step asks of its scene: whether the station's witnesses are
// shown, and to show those of an action point.
class CluedoStationOpener {
public:
    virtual ~CluedoStationOpener() = default;
    virtual bool IsStationVisible() const = 0;
    virtual void OpenStation(RailroadTriggerPosition position) = 0;
};
