#pragma once

// A detector position on the track: action points A to E, or none.
enum RailroadTriggerPosition : int {
    RailroadTriggerPositionNone = -1,
    RailroadTriggerPositionA = 0,
    RailroadTriggerPositionB = 1,
    RailroadTriggerPositionC = 2,
    RailroadTriggerPositionD = 3,
    RailroadTriggerPositionE = 4,
};
