#pragma once

class StoryData;

// Numbers in a freshly read line file that the game cannot play as they stand (a station 99 in a
// story line, a driving time of -1, a layout 99) are replaced by a value it can use, or their record
// is left out, each with one line on stderr naming the file, the element and what is used instead.
class LineValueCheck {
public:
    enum class Kind {
        // Story, more-info and free-driving lines are played as they are written.
        AsWritten,
        // Game lines may also name the placeholders their preparation replaces: start 99 and 100,
        // targets 99 and 101 to 103.
        GameLine
    };

    static void Apply(StoryData& line, Kind kind);
};
