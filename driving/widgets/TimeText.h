#pragma once

#include <string>

// Times on screen: minutes, a colon and seconds, both truncated and written with two digits.
class TimeText {
public:
    static std::string MinutesSeconds(float seconds);
    // The endless time of a state without a limit.
    static const char* Endless() { return "\xE2\x88\x9E"; }
};
